#ifndef QORVET_ULMARA_TEMPLATES_CONDUCTIVITY_H
#define QORVET_ULMARA_TEMPLATES_CONDUCTIVITY_H

#include <cstddef>
#include <cstdlib>

#include <libQORVETShared/internal/physicalconstants.h>
#include <libQORVETShared/internal/vmath.h>
#include <libTarvex/calculatedproperties.h>
#include <libUlmara/templates/computationcontextimpl.h>

namespace QORVET {
namespace Ulmara {

/*! Faraday constant, C/mol. */
constexpr double FARADAY_CONSTANT = PhysicalConstants::FARADAY.value;

/*!
 * Conductivity (S/m) of the solution: sum over the charged ionic forms i of
 * |u_i| * |z_i| * c_i * F, with u_i the ionic mobility of calcProps in m^2/(V.s) and c_i the
 * ionic concentration in mmol/L = mol/m^3. Complexes count like any other charged form.
 */
template <typename UlmaraReal>
UlmaraReal computeConductivity(const ComputationContextImpl<UlmaraReal> &ctx,
                               const Tarvex::CalculatedProperties &calcProps)
{
  const auto concentrations = ctx.concentrations(calcProps);
  const Tarvex::IonicFormVec &forms = *ctx.chemSystem.ionicForms;
  const RealVec &mobilities = *calcProps.ionicMobilities;

  UlmaraReal kappa(0);
  for (size_t idx = 0; idx < concentrations.size(); idx++) {
    const int charge = forms.elem(idx)->totalCharge;
    if (charge == 0)
      continue;
    const UlmaraReal mobility = VMath::abs(UlmaraReal(mobilities.elem(idx)) / 1.0e9);
    kappa += mobility * (std::abs(charge) * concentrations[idx]) * FARADAY_CONSTANT;
  }
  return kappa;
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_CONDUCTIVITY_H
