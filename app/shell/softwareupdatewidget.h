/*
 * Declares the panel that setResult refills after a check, with private helpers for the texts.
 */
#ifndef SOFTWAREUPDATEWIDGET_H
#define SOFTWAREUPDATEWIDGET_H

#include <memory>

#include <QWidget>

class SoftwareUpdateResult;

namespace Ui {
class SoftwareUpdateWidget;
}

/*! Shows the outcome of one update check beside the installed version. */
class SoftwareUpdateWidget : public QWidget {
  Q_OBJECT

public:
  explicit SoftwareUpdateWidget(QWidget *parent = nullptr);
  ~SoftwareUpdateWidget() override;

  void setResult(const SoftwareUpdateResult &result);

private:
  void showUpdate(const SoftwareUpdateResult &result);
  void showFailure(const QString &summary, const QString &errorText);
  QString severityText(int severity) const;

  // The form class is only declared above, so the destructor's body must stand where that class is
  // complete.
  std::unique_ptr<Ui::SoftwareUpdateWidget> m_ui;
};

#endif // SOFTWAREUPDATEWIDGET_H
