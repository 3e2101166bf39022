#ifndef QORVET_KELB_X10_H
#define QORVET_KELB_X10_H

#include <cmath>

#include <libQORVETShared/internal/physicalconstants.h>

#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*! 10^(-t): a concentration in mmol/L from its negative decadic logarithm. */
inline double X10(const double t) { return std::exp(-t * PhysicalConstants::LN10.value); }

/*! 10^(-t) at the precision of \p t. */
inline MPReal X10(const MPReal &t) { return mpfr::pow(MPReal(10, t.getPrecision()), -t); }

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_X10_H
