#ifndef QORVET_KELB_DERIVATIVES_PERTURBEDSOLVE_H
#define QORVET_KELB_DERIVATIVES_PERTURBEDSOLVE_H

#include <cstddef>
#include <vector>

#include <libQORVETShared/retcode.h>

#include "derivatives/derivatorsystem.h"
#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*!
 * Bisection estimate of the system at \p analyticalConcentrations (mmol/L) spread onto every
 * variable: concentrationCount concentrations (mmol/L). The perturbed solves start from the
 * caller's ionic strength, so the estimate's own is dropped. Runs at the calling thread's
 * default precision. A failure is thrown.
 */
std::vector<MPReal> estimateDistributionSafeInternal(const DerivatorSystem &system,
                                                     const SolverVector<MPReal> &analyticalConcentrations);

/*!
 * The start of every solve around \p analyticalConcentrations: the estimate of
 * estimateDistributionSafeInternal() as the logarithms a solve takes, at the calling thread's
 * default precision. A failure is thrown.
 */
UnperturbedEstimate::Logarithms estimateSolveStart(const DerivatorSystem &system,
                                                   const SolverVector<MPReal> &analyticalConcentrations);

/*!
 * One Newton-Raphson solve in a work state of its own, from \p startLogarithms (those of
 * estimateSolveStart()) and the start ionic strength \p ionicStrength (mol/L), with at most
 * \p maxIterations updates per pass. On OK \p result holds every variable's concentration
 * (mmol/L) at full precision and \p ionicStrength the final ionic strength; on failure both keep
 * what they held. The thread's MPFR caches are kept: it runs inside derivatorSkin(), which frees
 * them when the derivative call ends.
 * The Newton-Raphson codes or E_INVALID_ARGUMENT (Debye-Hueckel with a start ionic strength <= 0).
 */
RetCode solveRaw(const DerivatorSystem &system, SolverVector<MPReal> &result, MPReal &ionicStrength,
                 const SolverVector<MPReal> &analyticalConcentrations, const MPReal *startLogarithms,
                 const size_t maxIterations);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_PERTURBEDSOLVE_H
