/*
 * Builds ionic forms that carry no ligand, both constituent forms and solvent ions. Both makers
 * fill the fields through uncomplexedForm and pass them to newIonicForm, which returns an owned
 * form.
 */
#include "ionicform.h"

#include <limits>

#include "failure.h"

namespace QORVET {
namespace Tarvex {

namespace {

// The lowest int32_t marks an absent charge, since 0 is a real one.
constexpr int32_t NO_CHARGE = std::numeric_limits<int32_t>::min();
// NaN compares unequal even to itself, so test for it with isnan, not ==.
constexpr QORVETReal NO_CONSTANT = std::numeric_limits<QORVETReal>::quiet_NaN();

/*! A form that is not a complex: no ligand, no ancestor, no complexation constant. */
IonicForm uncomplexedForm(const Constituent *nucleus, const int32_t nucleusCharge, const int32_t totalCharge,
                          const QORVETReal limitMobility, const IonicFormType type)
{
  return {nucleus, nullptr, nucleusCharge, limitMobility, totalCharge, nullptr, NO_CHARGE,
          0,       nullptr, NO_CONSTANT,   nullptr,       0,           0,       type};
}

} // namespace

OwnedIonicForm newIonicForm(const IonicForm &fields)
{
  OwnedIonicForm form(new IonicForm(fields));
  // The copied fields may point to another form's name and ligand list; clearing both keeps two
  // forms from freeing the same objects.
  form->name = nullptr;
  form->containedLigandIFs = nullptr;
  return form;
}

std::string chargeTag(const int32_t charge) { return "(" + std::to_string(charge) + ")"; }

OwnedIonicForm makeIonicForm(const Constituent &constituent, const int32_t charge, const QORVETReal limitMobility)
{
  OwnedIonicForm form = newIonicForm(uncomplexedForm(&constituent, charge, charge, limitMobility, CONSTITUENT));
  // The form is already owned here, so a throw while naming it frees it. Charge -1 of constituent
  // X gives "X(-1)".
  form->name = allocated(createFixedString((constituent.name->c_str() + chargeTag(charge)).c_str()));
  return form;
}

OwnedIonicForm makeSolventIon(const IonicFormType type, const int32_t charge, const QORVETReal limitMobility)
{
  return newIonicForm(uncomplexedForm(nullptr, NO_CHARGE, charge, limitMobility, type));
}

} // namespace Tarvex
} // namespace QORVET
