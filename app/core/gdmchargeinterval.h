#ifndef ZLX_GDMCHARGEINTERVAL_H
#define ZLX_GDMCHARGEINTERVAL_H

#include <cstdint>

namespace gdm {

/*!
 * The charges of a constituent from low to high, both inclusive; empty when high < low.
 * Counts are 64-bit because both extreme 32-bit charges are legal bounds.
 */
class ChargeInterval {
public:
  ChargeInterval(const int32_t low, const int32_t high) noexcept;

  /*! Lowest charge; raises LogicError for an empty interval. */
  int32_t low() const;
  /*! Highest charge; raises LogicError for an empty interval. */
  int32_t high() const;

  bool empty() const noexcept;
  /*! An empty inner interval lies in anything, nothing lies in an empty interval. */
  bool contains(const ChargeInterval &inner) const noexcept;
  /*! high - low + 1, zero or less for an empty interval. */
  int64_t chargeCount() const noexcept;
  /*! The charge nearest to zero; raises LogicError for an empty interval. */
  int32_t baseCharge() const;

private:
  void requireBounds() const;

  int32_t m_low;
  int32_t m_high;
};

} // namespace gdm

#endif // ZLX_GDMCHARGEINTERVAL_H
