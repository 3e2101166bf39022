/*
 * Declares a dialog that receives its result through setResult and reports the checkbox through a
 * signal, leaving storage to the receiver.
 */
#ifndef AUTOUPDATECHECKDIALOG_H
#define AUTOUPDATECHECKDIALOG_H

#include <memory>

#include <QDialog>

class SoftwareUpdateResult;

namespace Ui {
class AutoUpdateCheckDialog;
}

/*! Announces an update that the check at start-up found. */
class AutoUpdateCheckDialog : public QDialog {
  Q_OBJECT

public:
  explicit AutoUpdateCheckDialog(QWidget *parent = nullptr);
  ~AutoUpdateCheckDialog() override;

  void setResult(const SoftwareUpdateResult &result);

signals:
  // Carries the checkbox's state as it is after the click.
  void setAutoUpdate(bool enabled);

private slots:
  void onCheckOnStartupClicked();
  void onCloseClicked();

private:
  std::unique_ptr<Ui::AutoUpdateCheckDialog> m_ui;
};

#endif // AUTOUPDATECHECKDIALOG_H
