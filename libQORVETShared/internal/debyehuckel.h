#ifndef QORVET_INTERNAL_DEBYEHUCKEL_H
#define QORVET_INTERNAL_DEBYEHUCKEL_H

#include <libQORVETShared/internal/vmath.h>

namespace QORVET {
namespace PhChConsts {

/*!
 * log10 of the Debye-Hueckel activity coefficient of charge \p charge at ionic strength
 * \p is (mol/L): 0.1 z^2 I - 0.50925 z^2 sqrt(I) / (1 + 1.5 sqrt(I)). The solver and the pH
 * functions evaluate this same expression in their own real type.
 */
template <typename R>
R log10ActivityCoefficient(const R &is, const int charge)
{
  const R s = VMath::sqrt(is);
  const R q = R(charge) * charge; // in R: z^2 of a 32-bit charge overflows int
  return is * (q * 0.1) - s * (q * 0.50925) / (s * 1.5 + 1.0);
}

} // namespace PhChConsts
} // namespace QORVET

#endif // QORVET_INTERNAL_DEBYEHUCKEL_H
