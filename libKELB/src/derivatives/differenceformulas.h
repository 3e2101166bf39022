#ifndef QORVET_KELB_DERIVATIVES_DIFFERENCEFORMULAS_H
#define QORVET_KELB_DERIVATIVES_DIFFERENCEFORMULAS_H

// Central differences of second order over solved concentration vectors. The differences and
// the division are formed in the precision of the operands; only the result is rounded.

#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*! (high - low) / (2 h): the first derivative from the values at c - h and c + h. */
inline double firstDerivativeCalculator2O(const MPReal &low, const MPReal &high, const MPReal &h)
{
  return toDouble((high - low) / (h * 2));
}

/*! (low - 2 center + high) / h^2: the second derivative from the values at c - h, c and c + h. */
inline double secondDerivativeCalculator2O(const MPReal &low, const MPReal &center, const MPReal &high,
                                           const MPReal &h)
{
  return toDouble((low - center * 2 + high) / (h * h));
}

/*!
 * ((HjHk + LjLk) - (HjLk + LjHk)) / (4 hj hk): the mixed derivative from the values at the four
 * corners (c_j -+ hj, c_k -+ hk); L is the low and H the high side of each step.
 */
inline double mixedDerivativeCalculator2O(const MPReal &LjLk, const MPReal &LjHk, const MPReal &HjHk,
                                          const MPReal &HjLk, const MPReal &hj, const MPReal &hk)
{
  return toDouble(((HjHk + LjLk) - (HjLk + LjHk)) / (hj * hk * 4));
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_DIFFERENCEFORMULAS_H
