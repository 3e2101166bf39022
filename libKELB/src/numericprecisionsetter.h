#ifndef QORVET_KELB_NUMERICPRECISIONSETTER_H
#define QORVET_KELB_NUMERICPRECISIONSETTER_H

#include <cstdint>

#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*!
 * Scope guard around every high-precision computation: while it lives, every mpreal made on
 * the calling thread has 665 bits; on destruction the thread's previous default precision is
 * restored, on every path out of the scope. MPFR keeps the default precision per thread, so
 * other threads are not affected. Does nothing for double.
 */
template <typename KELBReal>
class NumericPrecisionSetter {
public:
  // User-provided, so a guard that nobody reads is not reported as unused.
  NumericPrecisionSetter() noexcept {}
  NumericPrecisionSetter(const NumericPrecisionSetter &) = delete;
  NumericPrecisionSetter &operator=(const NumericPrecisionSetter &) = delete;
};

template <>
class NumericPrecisionSetter<MPReal> {
public:
  static constexpr int32_t BITS_OF_PREC = 665;

  NumericPrecisionSetter() noexcept : m_currentPrecision(static_cast<int32_t>(MPReal::get_default_prec()))
  {
    if (m_currentPrecision != BITS_OF_PREC)
      MPReal::set_default_prec(BITS_OF_PREC);
  }

  ~NumericPrecisionSetter() noexcept { MPReal::set_default_prec(m_currentPrecision); }

  NumericPrecisionSetter(const NumericPrecisionSetter &) = delete;
  NumericPrecisionSetter &operator=(const NumericPrecisionSetter &) = delete;

private:
  const int32_t m_currentPrecision;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_NUMERICPRECISIONSETTER_H
