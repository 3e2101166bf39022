#include "derivatives/perturbedconductivity.h"

#include <cstdlib>
#include <vector>

#include <libQORVETShared/internal/vmath.h>
#include <libQORVETShared/owned.h>
#include <libTarvex/calculatedproperties.h>
#include <libUlmara/templates/computationcontextimpl.h>
#include <libUlmara/templates/conductivity.h>
#include <libUlmara/templates/onsagerfuosscorrection.h>
#include <libUlmara/templates/viscositycorrection.h>

#include "derivatives/perturbedsolve.h"

namespace QORVET {
namespace KELB {

namespace {

/*! A calculated-properties record of the chemical system, released with the scope. */
class ScopedCalculatedProperties {
public:
  ScopedCalculatedProperties() noexcept = default;
  ~ScopedCalculatedProperties() { Tarvex::releaseCalculatedProperties(record); }
  ScopedCalculatedProperties(const ScopedCalculatedProperties &) = delete;
  ScopedCalculatedProperties &operator=(const ScopedCalculatedProperties &) = delete;

  Tarvex::CalculatedProperties record{};
};

using MPComputationContext = Ulmara::ComputationContextImpl<MPReal>;

/*!
 * Ionic mobilities (1e-9 m^2/(V.s)) of every ionic form of the solution held by \p ctx, corrected
 * as correctMobilities() corrects them, but kept at full precision: the two solves of a
 * derivative lie 2H apart, so their mobilities differ far below one unit in the last place of a
 * double, and rounding them (or the ionic strength the Onsager-Fuoss correction reads) would
 * turn that difference into nothing or into a whole unit. The viscosity factor takes the
 * unperturbed analytical concentrations and is the same for both solves, so its rounded result
 * loses nothing.
 */
std::vector<MPReal> correctedMobilities(const MPComputationContext &ctx, const MPReal &ionicStrength,
                                        const NonidealityCorrections corrections,
                                        const RealVec *analyticalConcentrations, Tarvex::CalculatedProperties &props)
{
  if (nonidealityCorrectionIsSet(corrections, CORR_VISCOSITY))
    Ulmara::correctViscosity<MPReal>(ctx.chemSystem, *analyticalConcentrations, props);

  const RealVec &limitOrViscous = *props.ionicMobilities;
  std::vector<MPReal> mobilities(limitOrViscous.cdata(), limitOrViscous.cdata() + limitOrViscous.size());
  if (nonidealityCorrectionIsSet(corrections, CORR_ONSAGER_FUOSS)) {
    Ulmara::OnsagerFuossPack<MPReal> pack(ctx.ions.size(), false);
    const std::vector<MPReal> corrected =
        Ulmara::internal::onsagerFuossMobilities<MPReal>(ctx.ions, ctx.concentrations(props), ionicStrength, pack);
    for (size_t idx = 0; idx < ctx.ions.size(); ++idx) {
      const Ulmara::Ion<MPReal> &ion = ctx.ions[idx];
      if (Ulmara::internal::haveSameSign(corrected[idx], ion.limitMobility))
        mobilities[ion.ionicMobilityIndex] = corrected[idx];
    }
  }
  return mobilities;
}

/*! kappa = sum over charged forms of c_i |z_i| |u_i / 1e9| F, S/m; c in mmol/L = mol/m^3. */
MPReal conductivity(const Tarvex::ChemicalSystem &chemSystem, const SolverVector<MPReal> &concentrations,
                    const std::vector<MPReal> &mobilities)
{
  const Tarvex::IonicFormVec &forms = *chemSystem.ionicForms;
  MPReal kappa(0);
  for (size_t idx = 0; idx < forms.size(); ++idx) {
    const Tarvex::IonicForm &form = *forms.elem(idx);
    if (form.totalCharge == 0)
      continue;
    kappa += concentrations[static_cast<Eigen::Index>(form.ionicConcentrationIndex)] * std::abs(form.totalCharge) *
             VMath::abs(mobilities[form.ionicMobilityIndex] / 1.0e9) * Ulmara::FARADAY_CONSTANT;
  }
  return kappa;
}

} // namespace

RetCode solveWithConductivity(const DerivatorInputs &in, const SolverVector<MPReal> &perturbed,
                              const NonidealityCorrections corrections, const Tarvex::ChemicalSystem &chemSystem,
                              const RealVec *analyticalConcentrations, SolverVector<MPReal> &concentrations,
                              MPReal &conductivityOut)
{
  if (nonidealityCorrectionIsSet(corrections, CORR_VISCOSITY) && analyticalConcentrations == nullptr)
    return E_INVALID_ARGUMENT;

  // Preset to the limit mobilities, which the corrections start from.
  ScopedCalculatedProperties props;
  RetCode tRet = Tarvex::initializeCalculatedProperties(props.record, chemSystem);
  if (tRet != OK)
    return tRet;

  SolverVector<MPReal> solved;
  MPReal ionicStrength = in.startIonicStrength;
  tRet = solveRaw(in.system, solved, ionicStrength, perturbed, in.estimate, FIRST_DERIVATIVE_ITERATIONS);
  if (tRet != OK)
    return tRet;

  const Owned<MPComputationContext> ulmara(new MPComputationContext(
      chemSystem, Ulmara::ComputationContext::NONE, std::vector<MPReal>(solved.data(), solved.data() + solved.size())));
  const std::vector<MPReal> mobilities =
      correctedMobilities(*ulmara, ionicStrength, corrections, analyticalConcentrations, props.record);
  conductivityOut = conductivity(chemSystem, solved, mobilities);
  concentrations = std::move(solved);
  return OK;
}

} // namespace KELB
} // namespace QORVET
