#include "vecmath/vecmathcommon.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <limits>

#include "vecmath/exp10steps.h"
#include "vecmath/scalarops.h"

namespace QORVET {
namespace KELB {

namespace {

constexpr uint64_t EXPONENT_MASK = 0x7ff0000000000000ULL;
constexpr int EXPONENT_SHIFT = 52;
constexpr uint64_t NON_FINITE_FIELD = 0x7ff;
/*! Exponent field of a mantissa in [0.5, 1). */
constexpr uint64_t HALF_FIELD = 0x3fe;
/*! Bits of a mantissa; a shift further down leaves nothing of a subnormal. */
constexpr int MANTISSA_DIGITS = 53;

uint64_t bitsOf(const double x) noexcept
{
  uint64_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  return bits;
}

double fromBits(const uint64_t bits) noexcept
{
  double x;
  std::memcpy(&x, &bits, sizeof x);
  return x;
}

int exponentField(const double x) noexcept { return static_cast<int>((bitsOf(x) & EXPONENT_MASK) >> EXPONENT_SHIFT); }

double withExponentField(const double x, const int field) noexcept
{
  return fromBits((bitsOf(x) & ~EXPONENT_MASK) | (static_cast<uint64_t>(field) << EXPONENT_SHIFT));
}

constexpr simd::Exp10Constants<simd::ScalarOps<GENERIC>> SCALAR_CONSTANTS = {
    0.5,
    1.0,
    2.0,
    VecMathCommon::LOG210,
    VecMathCommon::LG102A,
    VecMathCommon::LG102B,
    {VecMathCommon::PExp10[0], VecMathCommon::PExp10[1], VecMathCommon::PExp10[2], VecMathCommon::PExp10[3]},
    {VecMathCommon::QExp10[0], VecMathCommon::QExp10[1], VecMathCommon::QExp10[2]}};

} // namespace

double VecMathCommon::exp10m_single(const double x) noexcept
{
  if (x != x)
    return x;
  const double w = -x;
  if (w > MAXL10 || w < -MAXL10)
    return std::numeric_limits<double>::infinity();
  return simd::exp10InRange<simd::ScalarOps<GENERIC>>(w, SCALAR_CONSTANTS);
}

double VecMathCommon::cephes_frexp(double x, int &e) noexcept
{
  int field = exponentField(x);
  e = 0;
  if (field == NON_FINITE_FIELD || x == 0)
    return x;

  int doublings = 0;
  while (field == 0) {
    x *= 2;
    ++doublings;
    field = exponentField(x);
  }
  e = field - doublings - static_cast<int>(HALF_FIELD);
  return withExponentField(x, HALF_FIELD);
}

double VecMathCommon::cephes_ldexp(double x, int n) noexcept
{
  int field = exponentField(x);
  if (field == NON_FINITE_FIELD)
    return x;

  // A subnormal argument moves one step at a time until it is normal or n is used up.
  while (field == 0) {
    if (x == 0)
      return x;
    if (n > 0) {
      x *= 2;
      --n;
    }
    if (n < 0) {
      if (n < -MANTISSA_DIGITS)
        return 0.0;
      x /= 2;
      ++n;
    }
    if (n == 0)
      return x;
    field = exponentField(x);
  }

  const int e = field + n;
  assert(e < static_cast<int>(NON_FINITE_FIELD) && "the callers keep x 2^n below the overflow limit");
  if (e >= 1)
    return withExponentField(x, e);
  if (e < -MANTISSA_DIGITS)
    return 0.0;
  // A subnormal result: one rounding only, by multiplying the mantissa scaled to the smallest
  // normal exponent with the remaining power of two.
  return withExponentField(x, 1) * cephes_ldexp(1.0, e - 1);
}

} // namespace KELB
} // namespace QORVET
