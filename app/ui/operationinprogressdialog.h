#ifndef ZONALYX_OPERATIONINPROGRESSDIALOG_H
#define ZONALYX_OPERATIONINPROGRESSDIALOG_H

#include <QDialog>

#include <memory>

namespace Ui {
class OperationInProgressDialog;
}

// The modal busy dialog of an operation that runs on another thread. It cannot be closed by the
// user; onOperationCompleted() closes it, also when it comes before exec().
class OperationInProgressDialog : public QDialog {
  Q_OBJECT

public:
  explicit OperationInProgressDialog(const QString &windowTitle, QWidget *parent = nullptr);
  ~OperationInProgressDialog() override;

  // Accepted at once when the operation has already completed.
  int exec() override;
  // Ignored while the operation runs.
  void reject() override;

public slots:
  void onOperationCompleted();

private:
  const std::unique_ptr<Ui::OperationInProgressDialog> ui;
  bool m_inProgress;
};

#endif // ZONALYX_OPERATIONINPROGRESSDIALOG_H
