#ifndef ZLX_CRASHHANDLERDIALOG_H
#define ZLX_CRASHHANDLERDIALOG_H

#include <QDialog>
#include <QUrl>

#include <memory>

namespace Ui {
class CrashHandlerDialog;
}

/*! Shows a crash report and lets the user mail it to the developers. */
class CrashHandlerDialog : public QDialog {
  Q_OBJECT

public:
  /*! previousCrash: the report is one the previous run saved, not a crash of this run. */
  explicit CrashHandlerDialog(bool previousCrash);
  ~CrashHandlerDialog() override;

  /*! Shows the report and prepares the mail to the developers who receive crash reports. */
  void setBacktrace(const QString &backtrace);

private slots:
  void onOkClicked();
  void onReportToDevelopersClicked();

private:
  std::unique_ptr<Ui::CrashHandlerDialog> ui;
  QUrl m_mailLink;
};

#endif // ZLX_CRASHHANDLERDIALOG_H
