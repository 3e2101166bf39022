/*
 * Shows an update result by handing it to the embedded result widget, and passes a click on the
 * checkbox on as a signal rather than storing the setting itself.
 */
#include "autoupdatecheckdialog.h"

#include "softwareupdateresult.h"
#include "ui_autoupdatecheckdialog.h"

AutoUpdateCheckDialog::AutoUpdateCheckDialog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::AutoUpdateCheckDialog>())
{
  m_ui->setupUi(this);
  m_ui->qcb_checkOnStartup->hide();

  connect(m_ui->qcb_checkOnStartup, &QCheckBox::clicked, this, &AutoUpdateCheckDialog::onCheckOnStartupClicked);
  connect(m_ui->qpb_close, &QPushButton::clicked, this, &AutoUpdateCheckDialog::onCloseClicked);
}

// Defined here because unique_ptr needs the complete Ui type to delete it.
AutoUpdateCheckDialog::~AutoUpdateCheckDialog() = default;

void AutoUpdateCheckDialog::setResult(const SoftwareUpdateResult &result) { m_ui->qw_result->setResult(result); }

void AutoUpdateCheckDialog::onCheckOnStartupClicked() { emit setAutoUpdate(m_ui->qcb_checkOnStartup->isChecked()); }

void AutoUpdateCheckDialog::onCloseClicked() { close(); }
