/*
 * Labels the button with the action fixed at construction and the charge last set; before the
 * first setCharge() it has no text.
 */
#include "modifyconstituentchargepushbutton.h"

ModifyConstituentChargePushButton::ModifyConstituentChargePushButton(const Mode mode, QWidget *parent)
    : QPushButton(parent), m_mode(mode)
{
}

void ModifyConstituentChargePushButton::setCharge(const qint64 charge)
{
  const QString action = m_mode == Mode::ADD ? tr("Add") : tr("Remove");
  setText(action + QStringLiteral(" (%1)").arg(charge));
}
