#ifndef QORVET_INTERNAL_VMATH_H
#define QORVET_INTERNAL_VMATH_H

// Real-number functions written once for every real type of the system. Argument-dependent
// lookup picks the multiple-precision overloads for mpfr::mpreal and the standard ones for
// double.

#include <cmath>

namespace QORVET {
namespace VMath {

template <typename R>
R abs(const R &arg)
{
  using std::abs;
  return abs(arg);
}

template <typename R>
bool isinf(const R &arg)
{
  using std::isinf;
  return isinf(arg);
}

template <typename R>
bool isnan(const R &arg)
{
  using std::isnan;
  return isnan(arg);
}

template <typename R>
R log10(const R &arg)
{
  using std::log10;
  return log10(arg);
}

template <typename R>
R pow(const R &base, const R &exponent)
{
  using std::pow;
  return pow(base, exponent);
}

template <typename R>
R sqrt(const R &arg)
{
  using std::sqrt;
  return sqrt(arg);
}

} // namespace VMath
} // namespace QORVET

#endif // QORVET_INTERNAL_VMATH_H
