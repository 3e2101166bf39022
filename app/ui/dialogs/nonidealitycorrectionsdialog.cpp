/*
 * Keeps a copy of the check boxes beside the live ones, so that a cancelled opening can be undone.
 * exec takes the copy, onAccept renews it and reject writes it back through restoreState. Ticking
 * the viscosity box raises a question at once, before OK, and a refusal unticks it.
 */
#include "nonidealitycorrectionsdialog.h"
#include "ui_nonidealitycorrectionsdialog.h"

#include "questionbox.h"

#include <QSignalBlocker>

NonidealityCorrectionsDialog::NonidealityCorrectionsDialog(QWidget *parent)
    : QDialog(parent), m_ui(std::make_unique<Ui::NonidealityCorrectionsDialog>())
{
  m_ui->setupUi(this);
  m_keptState = state();

  // Connected after setupUi, so a box ticked by the form itself does not raise the question.
  connect(m_ui->qcb_viscosity, &QCheckBox::stateChanged, this,
          &NonidealityCorrectionsDialog::onViscosityCorrectionToggled);
  connect(m_ui->buttonBox, &QDialogButtonBox::accepted, this, &NonidealityCorrectionsDialog::onAccept);
  connect(m_ui->buttonBox, &QDialogButtonBox::rejected, this, &NonidealityCorrectionsDialog::reject);
}

NonidealityCorrectionsDialog::~NonidealityCorrectionsDialog() = default;

NonidealityCorrectionsDialog::State NonidealityCorrectionsDialog::state() const
{
  return {m_ui->qcb_debyeHuckel->isChecked(), m_ui->qcb_onsagerFuoss->isChecked(), m_ui->qcb_viscosity->isChecked()};
}

void NonidealityCorrectionsDialog::restoreState(const State &state)
{
  m_ui->qcb_debyeHuckel->setChecked(state.debyeHuckel);
  m_ui->qcb_onsagerFuoss->setChecked(state.onsagerFuoss);
  // Only a box the user ticks is confirmed.
  const QSignalBlocker blocker(m_ui->qcb_viscosity);
  m_ui->qcb_viscosity->setChecked(state.viscosity);
}

int NonidealityCorrectionsDialog::exec()
{
  m_keptState = state();
  return QDialog::exec();
}

void NonidealityCorrectionsDialog::reject()
{
  restoreState(m_keptState);
  QDialog::reject();
}

void NonidealityCorrectionsDialog::onAccept()
{
  // Renewed so that a later reject without a new exec returns to the accepted boxes.
  m_keptState = state();
  accept();
}

void NonidealityCorrectionsDialog::onViscosityCorrectionToggled(int state)
{
  // The setChecked(false) below re-enters this slot with Qt::Unchecked and ends here, so a refusal
  // asks only once.
  if (state != Qt::Checked)
    return;

  const bool enable = answeredYes(
      QMessageBox::Warning, tr("Confirm action"),
      tr("Current implementation of viscosity correction is very approximative and unlikely to yield better results "
         "unless you are familiar with its specifics and scope of validity.\n\n"
         "Are you sure you want to enable viscosity corrrection?"),
      QString(), QMessageBox::NoButton, this);
  if (!enable)
    m_ui->qcb_viscosity->setChecked(false);
}
