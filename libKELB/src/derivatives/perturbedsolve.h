#ifndef QORVET_KELB_DERIVATIVES_PERTURBEDSOLVE_H
#define QORVET_KELB_DERIVATIVES_PERTURBEDSOLVE_H

#include <cstddef>

#include <libQORVETShared/retcode.h>

#include "derivatives/derivatorsystem.h"
#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*!
 * Bisection estimate of the system at \p analyticalConcentrations (mmol/L) spread onto every
 * variable: \p estimate receives concentrationCount concentrations (mmol/L), \p ionicStrength
 * the estimate's ionic strength (mol/L). Runs at the calling thread's default precision.
 * OK, or a failure thrown.
 */
RetCode estimateDistributionSafeInternal(const DerivatorSystem &system,
                                         const SolverVector<MPReal> &analyticalConcentrations, MPReal *estimate,
                                         MPReal &ionicStrength);

/*!
 * One Newton-Raphson solve in a work state of its own, from the start concentrations
 * \p estimate and the start ionic strength \p ionicStrength (mol/L), with at most
 * \p maxIterations updates per pass. On OK \p result holds every variable's concentration
 * (mmol/L) at full precision and \p ionicStrength the final ionic strength; on failure both keep
 * what they held. The thread's MPFR caches are freed afterwards on every path.
 * The Newton-Raphson codes or E_INVALID_ARGUMENT (Debye-Hueckel with a start ionic strength <= 0).
 */
RetCode solveRaw(const DerivatorSystem &system, SolverVector<MPReal> &result, MPReal &ionicStrength,
                 const SolverVector<MPReal> &analyticalConcentrations, const MPReal *estimate,
                 const size_t maxIterations);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_PERTURBEDSOLVE_H
