#ifndef CHECKFORUPDATEDIALOG_H
#define CHECKFORUPDATEDIALOG_H

#include <memory>

#include <QDialog>

class SoftwareUpdateResult;

namespace Ui {
class CheckForUpdateDialog;
}

/*! Checks for an update on demand and switches the check at start-up. */
class CheckForUpdateDialog : public QDialog {
  Q_OBJECT

public:
  explicit CheckForUpdateDialog(QWidget *parent = nullptr);
  ~CheckForUpdateDialog() override;

public slots:
  void onCheckComplete(const SoftwareUpdateResult &result);

signals:
  /*! The user asks for a check; the outcome comes back through onCheckComplete. */
  void checkForUpdate();
  void closed();

protected:
  void closeEvent(QCloseEvent *event) override;

private slots:
  void onCheckNowClicked();
  void onCheckOnStartupClicked();
  void onCloseClicked();

private:
  std::unique_ptr<Ui::CheckForUpdateDialog> m_ui;
};

#endif // CHECKFORUPDATEDIALOG_H
