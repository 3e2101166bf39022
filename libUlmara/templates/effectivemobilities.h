#ifndef QORVET_ULMARA_TEMPLATES_EFFECTIVEMOBILITIES_H
#define QORVET_ULMARA_TEMPLATES_EFFECTIVEMOBILITIES_H

#include <cstddef>

#include <libQORVETShared/retcode.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>
#include <libUlmara/templates/computationcontextimpl.h>
#include <libUlmara/templates/transfermultiplier.h>

namespace QORVET {
namespace Ulmara {

/*!
 * Effective mobility (1e-9 m^2/(V.s), signed) of every constituent, written to
 * calcProps.effectiveMobilities: sum over the constituent's own ionic forms of
 * m * sign(z) * u * c, divided by its analytical concentration cA (mmol/L); 0 when cA is exactly 0.
 * m is the transfer multiplier, so a ligand counts every unit a complex of its list carries.
 * A constituent that is neither nucleus nor ligand, or a failing multiplier, ends the call with
 * E_BAD_INPUT; values written before it stay.
 */
template <typename UlmaraReal>
RetCode computeEffectiveMobilities(const ComputationContextImpl<UlmaraReal> &ctx,
                                   const RealVec &analyticalConcentrations, Tarvex::CalculatedProperties &calcProps)
{
  const auto concentrations = ctx.concentrations(calcProps);
  const Tarvex::ConstituentVec &constituents = *ctx.chemSystem.constituents;
  const RealVec &mobilities = *calcProps.ionicMobilities;
  RealVec &effectiveMobilities = *calcProps.effectiveMobilities;

  for (size_t cIdx = 0; cIdx < constituents.size(); cIdx++) {
    const Tarvex::Constituent *c = constituents.elem(cIdx);
    const QORVETReal cA = analyticalConcentrations.elem(c->analyticalConcentrationIndex);
    if (cA == 0.0) {
      effectiveMobilities[c->effectiveMobilityIndex] = 0.0;
      continue;
    }
    if (c->ctype != Tarvex::NUCLEUS && c->ctype != Tarvex::LIGAND)
      return E_BAD_INPUT;

    UlmaraReal weightedSum(0);
    const Tarvex::IonicFormVec &forms = *c->ionicForms;
    for (size_t fIdx = 0; fIdx < forms.size(); fIdx++) {
      const Tarvex::IonicForm *iF = forms.elem(fIdx);
      int xfrMult = 0;
      const RetCode tRet = transferMultiplier(c, iF, xfrMult);
      if (tRet != OK)
        return tRet;

      const int sign = (iF->totalCharge > 0) - (iF->totalCharge < 0);
      weightedSum += UlmaraReal(mobilities.elem(iF->ionicMobilityIndex)) * (xfrMult * sign) *
                     concentrations[iF->ionicConcentrationIndex];
    }
    effectiveMobilities[c->effectiveMobilityIndex] = static_cast<QORVETReal>(weightedSum / cA);
  }
  return OK;
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_EFFECTIVEMOBILITIES_H
