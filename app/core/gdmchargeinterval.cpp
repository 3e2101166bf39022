/*
 * Keeps an inclusive range of charges, where low(), high() and baseCharge() go through
 * requireBounds() first, while empty(), contains() and chargeCount() also answer for an empty
 * interval.
 */
#include "gdmchargeinterval.h"

#include "gdmexceptions.h"

namespace gdm {

ChargeInterval::ChargeInterval(const int32_t low, const int32_t high) noexcept : m_low(low), m_high(high) {}

int32_t ChargeInterval::low() const
{
  requireBounds();
  return m_low;
}

int32_t ChargeInterval::high() const
{
  requireBounds();
  return m_high;
}

bool ChargeInterval::empty() const noexcept { return m_high < m_low; }

bool ChargeInterval::contains(const ChargeInterval &inner) const noexcept
{
  if (inner.empty())
    return true;
  if (empty())
    return false;
  return m_low <= inner.m_low && inner.m_high <= m_high;
}

// Widened before the subtraction, so the full range from -2147483648 to 2147483647 gives
// 4294967296 without overflow.
int64_t ChargeInterval::chargeCount() const noexcept { return int64_t{m_high} - int64_t{m_low} + 1; }

int32_t ChargeInterval::baseCharge() const
{
  requireBounds();
  // -3 to -1 gives -1, 2 to 5 gives 2, and -2 to 3 spans zero and gives 0.
  if (m_high < 0)
    return m_high;
  if (m_low > 0)
    return m_low;
  return 0;
}

void ChargeInterval::requireBounds() const
{
  if (empty())
    throw LogicError("Trying to read bound of an empty interval");
}

} // namespace gdm
