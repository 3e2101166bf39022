#ifndef QORVET_KELB_DERIVATIVES_CROSSDERIVATIVES_H
#define QORVET_KELB_DERIVATIVES_CROSSDERIVATIVES_H

#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/chemicalsystem.h>

#include "derivatives/derivatorinputs.h"

namespace QORVET {
namespace KELB {

/*! Newton-Raphson updates per pass allowed to the solves of second and mixed derivatives. */
constexpr size_t CROSS_DERIVATIVE_ITERATIONS = 1000;

/*!
 * Second derivatives d2c_i/dc_J2 = (c_i(c_J - h) - 2 c_i(c_J) + c_i(c_J + h)) / h^2 (per mmol/L)
 * of every ionic form into \p derivatives, from three solves (centre, low, high).
 */
RetCode calculateSecondConcentrationDerivatives(RealVec &derivatives, const DerivatorInputs &in,
                                                const Tarvex::Constituent *perturbed);

/*!
 * Mixed derivatives d2c_i/dc_J dc_K = (c_i(+h,+h) + c_i(-h,-h) - c_i(+h,-h) - c_i(-h,+h)) / (4 h^2)
 * (per mmol/L) of every ionic form into \p derivatives, from four solves.
 */
RetCode calculateMixedConcentrationDerivatives(RealVec &derivatives, const DerivatorInputs &in,
                                               const Tarvex::Constituent *perturbedJ,
                                               const Tarvex::Constituent *perturbedK);

/*!
 * The second derivatives when \p perturbedJ and \p perturbedK are the same constituent (equal
 * names), otherwise the mixed ones. Every solve starts from the common estimate and ionic strength
 * of \p in; \p derivatives is written only when all of them succeed, otherwise the first failing
 * solve's code is returned and the rest are skipped. E_INVALID_ARGUMENT for a constituent outside
 * the system.
 */
RetCode crossConcentrationDerivatives(RealVec &derivatives, const DerivatorInputs &in,
                                      const Tarvex::Constituent *perturbedJ,
                                      const Tarvex::Constituent *perturbedK);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_CROSSDERIVATIVES_H
