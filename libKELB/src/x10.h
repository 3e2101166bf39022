#ifndef QORVET_KELB_X10_H
#define QORVET_KELB_X10_H

#include <cmath>

#include <libQORVETShared/internal/physicalconstants.h>

#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*! 10^(-t): a concentration in mmol/L from its negative decadic logarithm. */
inline double X10(const double t) { return std::exp(-t * PhysicalConstants::LN10.value); }

/*!
 * 10^(-t) at the precision of \p t, correctly rounded in the thread's rounding mode: the value
 * of mpfr_pow(10, -t).
 */
MPReal X10(const MPReal &t);

/*! -log10(c): the negative decadic logarithm of a concentration \p c, the inverse of X10. */
inline double minusLog10(const double c) { return -std::log10(c); }

/*!
 * -log10(c) at the precision of \p c, correctly rounded in the thread's rounding mode: the value
 * of -mpfr_log10(c).
 */
MPReal minusLog10(const MPReal &c);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_X10_H
