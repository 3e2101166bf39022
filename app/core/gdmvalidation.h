#ifndef ZLX_GDMVALIDATION_H
#define ZLX_GDMVALIDATION_H

// Checks shared by the constructors and mutators of the data model.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "gdmexceptions.h"

namespace gdm {
namespace validation {

/*! Raises InvalidArgument with \p message when \p refused. */
inline void refuseIf(const bool refused, const char *message)
{
  if (refused)
    throw InvalidArgument(message);
}

/*!
 * A form of charge zero does not migrate and every other form does: raises InvalidArgument with
 * \p zeroChargeMessage or \p otherChargeMessage when \p mobility breaks that rule.
 */
inline void refuseUnfitMobility(const int64_t charge, const double mobility, const char *zeroChargeMessage,
                                const char *otherChargeMessage)
{
  if (charge == 0)
    refuseIf(mobility != 0.0, zeroChargeMessage);
  else
    refuseIf(mobility <= 0.0, otherChargeMessage);
}

/*! NaN passes every comparison and infinity every positivity check, so finiteness is checked apart. */
inline bool allFinite(const std::vector<double> &values) noexcept
{
  return std::all_of(values.cbegin(), values.cend(), [](const double v) { return std::isfinite(v); });
}

} // namespace validation
} // namespace gdm

#endif // ZLX_GDMVALIDATION_H
