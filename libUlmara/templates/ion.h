#ifndef QORVET_ULMARA_TEMPLATES_ION_H
#define QORVET_ULMARA_TEMPLATES_ION_H

#include <cstddef>
#include <vector>

#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace Ulmara {

/*!
 * A charged ionic form that carries no ligand (H+, OH- or a charged plain form of a
 * constituent): the species the Onsager-Fuoss theory treats. Complexes and neutral forms are
 * not ions in this sense.
 */
template <typename UlmaraReal>
struct Ion {
  const size_t ionicMobilityIndex;
  const size_t ionicConcentrationIndex;
  const int charge;               /*!< total charge of the form */
  const UlmaraReal limitMobility; /*!< magnitude, m^2/(V.s) (the form's limit mobility / 1e9) */
};

/*! The ions of \p chemSystem in the order of its ionic-form list; throws std::bad_alloc. */
template <typename UlmaraReal>
std::vector<Ion<UlmaraReal>> makeIons(const Tarvex::ChemicalSystem &chemSystem)
{
  const Tarvex::IonicFormVec &forms = *chemSystem.ionicForms;

  std::vector<Ion<UlmaraReal>> ions;
  ions.reserve(forms.size());
  for (size_t idx = 0; idx < forms.size(); idx++) {
    const Tarvex::IonicForm *iF = forms.elem(idx);
    if (iF->totalCharge == 0 || iF->ligand != nullptr)
      continue;
    // Interfaces carry mobilities in 1e-9 m^2/(V.s); the theory works in SI units.
    ions.push_back(Ion<UlmaraReal>{iF->ionicMobilityIndex, iF->ionicConcentrationIndex, iF->totalCharge,
                                   UlmaraReal(iF->limitMobility) / 1.0e9});
  }
  return ions;
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_ION_H
