/*
 * Computes a buffer response by relating the charge that a concentration step brings to the pH
 * shift it causes. The charge comes in doubles from the distribution already solved, while the pH
 * shift comes from two new high-precision solves on either side of the working point. Both solves
 * take the same start, so their difference reflects the step and not the starting point. The
 * caller's result is written last, after every stage has succeeded.
 */
#include "derivatives/phresponse.h"

#include <libQORVETShared/internal/vmath.h>
#include <libUlmara/templates/ph.h>

#include "derivatives/derivator.h"
#include "derivatives/derivatorskin.h"
#include "derivatives/perturbedconductivity.h"
#include "derivatives/perturbedsolve.h"

namespace QORVET {
namespace KELB {

namespace {

/*!
 * pH = 3 - log10(gamma1 c(H+)) of the system solved at \p analytical from the common start;
 * gamma1 at the solved ionic strength rounded to a double, or 1 without \p debyeHuckel.
 */
RetCode solvepH(const DerivatorInputs &in, const SolverVector<MPReal> &analytical, const bool debyeHuckel,
                MPReal &pH)
{
  SolverVector<MPReal> solved;
  // A local copy, because solveRaw overwrites it with the final ionic strength; the second solve
  // must again start from the value in the inputs.
  MPReal ionicStrength = in.startIonicStrength;
  const RetCode tRet = solveRaw(in.system, solved, ionicStrength, analytical, in.estimate, FIRST_DERIVATIVE_ITERATIONS);
  if (tRet != OK)
    return tRet;
  // Variable 0 is the H+ concentration in mmol/L, hence the 3 in the formula: 1e-4 mmol/L with
  // gamma1 = 1 gives 3 + 4 = 7.
  pH = Ulmara::computepH<MPReal>(solved[0], MPReal(toDouble(ionicStrength)), debyeHuckel);
  return OK;
}

/*! dq = sum z x 2H, mmol/L: the charge that a step of H of the constituent either way adds. */
double chargeChange(const std::vector<ContributingForm> &forms, const double H)
{
  // Forms with z = 0, x = 0.4 and z = -1, x = 0.6 at H = 0.01 give -0.6 x 0.02 = -0.012. The sign
  // is kept here and dropped by the caller.
  double sum = 0.0;
  for (const ContributingForm &form : forms)
    sum += form.z * form.x * (2.0 * H);
  return sum;
}

} // namespace

std::vector<ContributingForm> contributingForms(const Tarvex::Constituent &constituent,
                                                const Tarvex::CalculatedProperties &calcProps, const double cA)
{
  const Tarvex::IonicFormVec &forms = *constituent.ionicForms;
  std::vector<ContributingForm> contributing;
  contributing.reserve(forms.size());
  for (size_t idx = 0; idx < forms.size(); ++idx) {
    const Tarvex::IonicForm *form = forms.elem(idx);
    const Tarvex::IonicForm *base = form;
    // Climbs the whole chain, since a complex may be built on another complex; only the charge is
    // taken from the root, the concentration stays that of the form itself.
    while (base->ancestor != nullptr)
      base = base->ancestor;
    contributing.push_back({base->totalCharge, calcProps.ionicConcentrations->elem(form->ionicConcentrationIndex) / cA});
  }
  return contributing;
}

RetCode calculatepHResponse(QORVETReal &response, const QORVETReal &H, const NonidealityCorrections corrections,
                            const Tarvex::ChemicalSystem &chemSystem, const Tarvex::CalculatedProperties &calcProps,
                            const RealVec *analyticalConcentrations, const Tarvex::Constituent &perturbed)
{
  const size_t N = chemSystem.ionicForms->size();
  // contributingForms() indexes this vector by each form's concentration index, so its size is
  // checked before the shares are read.
  if (calcProps.ionicConcentrations == nullptr || calcProps.ionicConcentrations->size() != N)
    return E_INVALID_ARGUMENT;

  const double cA = analyticalConcentrations->elem(perturbed.analyticalConcentrationIndex);
  // Uses the shares of the unperturbed solution for the full width 2H, the same width that
  // separates the two solves below.
  const double dq = chargeChange(contributingForms(perturbed, calcProps, cA), H);

  DerivatorHolder derivator;
  RetCode tRet = derivator.make(chemSystem, corrections);
  if (tRet != OK)
    return tRet;

  const bool debyeHuckel = nonidealityCorrectionIsSet(corrections, CORR_DEBYE_HUCKEL);
  // Filled inside the lambda and passed on only after the final check, so response keeps its old
  // value on any failure.
  double beta = 0.0;
  tRet = derivatorSkin(nullptr, H, derivator.get(), chemSystem, analyticalConcentrations, calcProps.ionicStrength,
                       [&](const DerivatorInputs &in) {
                         Eigen::Index j;
                         if (!perturbedIndex(&perturbed, in, j))
                           return E_INVALID_ARGUMENT;

                         SolverVector<MPReal> shifted = in.analyticalConcentrations;
                         MPReal pHLow;
                         MPReal pHHigh;
                         shifted[j] -= in.h;
                         RetCode solved = solvepH(in, shifted, debyeHuckel, pHLow);
                         if (solved != OK)
                           return solved;
                         shifted[j] += in.h * 2;
                         solved = solvepH(in, shifted, debyeHuckel, pHHigh);
                         if (solved != OK)
                           return solved;

                         // A step too small to move the pH at this precision says nothing of the
                         // buffering; the quotient would be infinite or NaN.
                         const MPReal dpH = VMath::abs(pHHigh - pHLow);
                         if (dpH == 0)
                           return E_BUFFER_CAPACITY_UNSOLVABLE;
                         // With dq = -0.012 and a pH shift of 0.002 this gives 6 mmol/L per pH;
                         // the absolute value makes acids and bases alike yield a non-negative
                         // result.
                         beta = toDouble(VMath::abs(dq / dpH));
                         return OK;
                       });
  if (tRet != OK)
    return tRet;

  response = beta;
  return OK;
}

} // namespace KELB
} // namespace QORVET
