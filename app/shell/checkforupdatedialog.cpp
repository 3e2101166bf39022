/*
 * Runs a manual update check by signal: a click shows the progress label and emits checkForUpdate,
 * and onCheckComplete hides the label and shows the outcome. The start-up checkbox is read from
 * the settings at construction and written back on each click.
 */
#include "checkforupdatedialog.h"

#include <QCloseEvent>

#include "autoupdateenabled.h"
#include "softwareupdateresult.h"
#include "ui_checkforupdatedialog.h"

CheckForUpdateDialog::CheckForUpdateDialog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::CheckForUpdateDialog>())
{
  m_ui->setupUi(this);
  m_ui->ql_inProgress->hide();

  connect(m_ui->qcb_checkOnStartup, &QCheckBox::clicked, this, &CheckForUpdateDialog::onCheckOnStartupClicked);
  connect(m_ui->qpb_check, &QPushButton::clicked, this, &CheckForUpdateDialog::onCheckNowClicked);
  connect(m_ui->qpb_close, &QPushButton::clicked, this, &CheckForUpdateDialog::onCloseClicked);

  // setChecked() does not emit clicked, so loading the setting does not write it back.
  m_ui->qcb_checkOnStartup->setChecked(readAutoUpdateEnabled() > 0);
}

CheckForUpdateDialog::~CheckForUpdateDialog() = default;

void CheckForUpdateDialog::onCheckComplete(const SoftwareUpdateResult &result)
{
  m_ui->ql_inProgress->hide();
  m_ui->qw_result->setResult(result);
}

void CheckForUpdateDialog::closeEvent(QCloseEvent *event)
{
  // The close button gets here too, through close().
  emit closed();
  QDialog::closeEvent(event);
}

void CheckForUpdateDialog::onCheckNowClicked()
{
  m_ui->ql_inProgress->show();
  emit checkForUpdate();
}

void CheckForUpdateDialog::onCheckOnStartupClicked() { writeAutoUpdateEnabled(m_ui->qcb_checkOnStartup->isChecked()); }

void CheckForUpdateDialog::onCloseClicked() { close(); }
