#ifndef QORVET_TARVEX_CHARGELIMIT_H
#define QORVET_TARVEX_CHARGELIMIT_H

#include <cstdint>

namespace QORVET {
namespace Tarvex {

/*!
 * Largest charge magnitude of a form: the solver and the activity coefficients tabulate z^2 as
 * a 32-bit integer, and 46340^2 is the largest square that fits.
 */
constexpr int64_t MAX_CHARGE_MAGNITUDE = 46340;

/*! Whether \p charge is within +-MAX_CHARGE_MAGNITUDE. */
constexpr bool isTabulatedCharge(const int64_t charge) noexcept
{
  return charge >= -MAX_CHARGE_MAGNITUDE && charge <= MAX_CHARGE_MAGNITUDE;
}

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_CHARGELIMIT_H
