#ifndef ZONALYX_CONSTITUENTINPUT_H
#define ZONALYX_CONSTITUENTINPUT_H

// Filling a constituent dialog as a user would leave it, and reading the boxes it caused.

#include "editchargeswidget.h"
#include "editconstituentdialog.h"
#include "gdmchargeinterval.h"
#include "modalboxanswerer.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStringList>

#include <vector>

namespace testing_support {

/*! What a user typed; the pKa values run from the lowest step up, as the data model takes them. */
struct ConstituentInput {
  QString name;
  int chargeLow;
  int chargeHigh;
  std::vector<double> pKas;
  std::vector<double> mobilities;
  QString customCoefficient; // null: the preset stays
};

inline void fill(EditConstituentDialog &dialog, const ConstituentInput &input)
{
  dialog.findChild<QLineEdit *>("qle_name")->setText(input.name);

  // The base charge has no pKa of its own; the others take the values in order.
  const int32_t base = gdm::ChargeInterval(input.chargeLow, input.chargeHigh).baseCharge();
  std::map<int32_t, double> pKas;
  std::map<int32_t, double> mobilities;
  auto pKa = input.pKas.cbegin();
  auto mobility = input.mobilities.cbegin();
  for (int32_t charge = input.chargeLow; charge <= input.chargeHigh; ++charge) {
    if (charge != base && pKa != input.pKas.cend())
      pKas[charge] = *pKa++;
    if (mobility != input.mobilities.cend())
      mobilities[charge] = *mobility++;
  }
  auto *charges = dialog.findChild<EditChargesWidget *>();
  charges->model().loadCharges(pKas, mobilities, input.chargeLow, input.chargeHigh);
  charges->updateChargeButtons();

  if (!input.customCoefficient.isNull()) {
    auto *presets = dialog.findChild<QComboBox *>("qcbox_viscosityCoefficient");
    presets->setCurrentIndex(presets->count() - 1);
    dialog.findChild<QLineEdit *>("qle_customCoefficient")->setText(input.customCoefficient);
  }
}

/*! Each box as "title|text". */
inline QStringList described(const QVector<ModalBoxAnswerer::Box> &boxes)
{
  QStringList described;
  for (const ModalBoxAnswerer::Box &box : boxes)
    described << box.title + '|' + box.text;
  return described;
}

/*! Presses OK on the next \p count boxes, and on one more, so that an unexpected box is recorded
 *  instead of waiting for ever. */
inline void answerBoxes(ModalBoxAnswerer &answerer, const int count)
{
  for (int box = 0; box <= count; ++box)
    answerer.answerNext(QDialogButtonBox::Ok);
}

} // namespace testing_support

#endif // ZONALYX_CONSTITUENTINPUT_H
