/*
 * Holds a busy dialog open on the flag m_inProgress, set at construction and cleared only by
 * onOperationCompleted().
 */
#include "operationinprogressdialog.h"
#include "ui_operationinprogressdialog.h"

OperationInProgressDialog::OperationInProgressDialog(const QString &windowTitle, QWidget *parent)
    : QDialog(parent), ui(std::make_unique<Ui::OperationInProgressDialog>()), m_inProgress(true)
{
  ui->setupUi(this);
  setWindowTitle(windowTitle);
  ui->qprbar_inProgress->setRange(0, 0); // no known end: a busy indicator
}

OperationInProgressDialog::~OperationInProgressDialog() = default;

int OperationInProgressDialog::exec()
{
  // The accept() of the completion is already past, so an event loop started now would wait for
  // the user.
  if (!m_inProgress)
    return QDialog::Accepted;
  return QDialog::exec();
}

void OperationInProgressDialog::reject()
{
  if (!m_inProgress)
    QDialog::reject();
}

void OperationInProgressDialog::onOperationCompleted()
{
  m_inProgress = false;
  accept();
}
