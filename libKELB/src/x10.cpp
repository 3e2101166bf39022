#include "x10.h"

#include <algorithm>

namespace QORVET {
namespace KELB {

// MPFR forms the powers and logarithms of base 10 with a new ln 10 every time, by an AGM that
// costs as much as the rest of the function. Here ln 10 is kept per thread, the function is
// evaluated GUARD_BITS beyond the target precision, and the result is taken only when its error
// bound proves that it rounds as the exact value does (Ziv's test, mpfr_can_round); otherwise
// MPFR's own function decides. Both are then the correctly rounded value, which is unique, so
// every result equals MPFR's bit for bit.

namespace {

constexpr mpfr_prec_t GUARD_BITS = 40;

/*! Powers of 10 whose exponent is 2^20 or more in magnitude are left to MPFR. */
constexpr mpfr_exp_t LARGEST_FAST_EXPONENT = 20;

/*! ln 10 rounded to nearest at \p bits, computed once per thread and precision in a row. */
const MPReal &ln10At(const mpfr_prec_t bits)
{
  thread_local MPReal ln10(0, MPFR_PREC_MIN);
  if (ln10.getPrecision() != bits) {
    mpfr_set_prec(ln10.mpfr_ptr(), bits);
    mpfr_log_ui(ln10.mpfr_ptr(), 10, MPFR_RNDN);
  }
  return ln10;
}

/*!
 * Rounds \p approximation into \p result (whose precision is the target's) in \p rnd when
 * |approximation - exact| <= 2^(EXP(approximation) - err) proves how the exact value rounds;
 * false otherwise. The test rounds toward zero one bit beyond the target for rounding to nearest,
 * so that its breakpoints include the midpoints; an exact value that is representable at the
 * target precision is such a breakpoint too, and is left to MPFR.
 */
bool roundProven(MPReal &result, const MPReal &approximation, const mpfr_exp_t err, const mpfr_rnd_t rnd)
{
  const mpfr_prec_t target = result.getPrecision() + (rnd == MPFR_RNDN ? 1 : 0);
  if (!mpfr_regular_p(approximation.mpfr_srcptr()) ||
      !mpfr_can_round(approximation.mpfr_srcptr(), err, MPFR_RNDN, MPFR_RNDZ, target))
    return false;
  mpfr_set(result.mpfr_ptr(), approximation.mpfr_srcptr(), rnd);
  return true;
}

/*!
 * 10^x into \p result when the error bound proves its rounding. With w working bits and RNDN
 * throughout, L = ln 10 rounded, u = x L rounded and v = e^u rounded:
 * |u - x ln 10| <= |x| |L - ln 10| + 2^(EXP(u) - w - 1) < 2^(EXP(u) + 1 - w) =: eta, since
 * |L - ln 10| <= 2^(1 - w) and |x| < 2^(EXP(u) - 1) (L > 2.3); so v = 10^x (1 + r) with
 * |r| <= 2 eta + 2^-w + 2 eta 2^-w < 2^(max(EXP(u), 0) + 3 - w), and
 * |v - 10^x| < 2^(EXP(v) + max(EXP(u), 0) + 4 - w).
 */
bool exp10Proven(MPReal &result, const MPReal &x, const mpfr_rnd_t rnd)
{
  // An integer power may be exact.
  if (!mpfr_regular_p(x.mpfr_srcptr()) || mpfr_integer_p(x.mpfr_srcptr()) ||
      mpfr_get_exp(x.mpfr_srcptr()) > LARGEST_FAST_EXPONENT)
    return false;

  const mpfr_prec_t w = result.getPrecision() + GUARD_BITS;
  MPReal u(0, w);
  mpfr_mul(u.mpfr_ptr(), x.mpfr_srcptr(), ln10At(w).mpfr_srcptr(), MPFR_RNDN);
  MPReal v(0, w);
  mpfr_exp(v.mpfr_ptr(), u.mpfr_srcptr(), MPFR_RNDN);
  // A value at an end of the exponent range may be what an underflow or overflow left, which the
  // error bound does not cover.
  if (!mpfr_regular_p(v.mpfr_srcptr()))
    return false;
  const mpfr_exp_t vExponent = mpfr_get_exp(v.mpfr_srcptr());
  if (vExponent <= mpfr_get_emin() || vExponent >= mpfr_get_emax())
    return false;
  const mpfr_exp_t err = w - std::max<mpfr_exp_t>(mpfr_get_exp(u.mpfr_srcptr()), 0) - 4;
  return roundProven(result, v, err, rnd);
}

/*!
 * log10(x) into \p result when the error bound proves its rounding. With w working bits and
 * RNDN throughout: l = ln x (1 + d1), L = ln 10 (1 + d2), q = (l / L)(1 + d3), |di| <= 2^-w, so
 * q = log10(x) (1 + r) with |r| <= 2^(2 - w) and |q - log10(x)| < 2^(EXP(q) + 3 - w).
 */
bool log10Proven(MPReal &result, const MPReal &x, const mpfr_rnd_t rnd)
{
  // log10(1) = 0 is exact, and so is the logarithm of every other power of 10; the rounding
  // test refuses those.
  if (!mpfr_regular_p(x.mpfr_srcptr()) || mpfr_sgn(x.mpfr_srcptr()) < 0)
    return false;

  const mpfr_prec_t w = result.getPrecision() + GUARD_BITS;
  MPReal q(0, w);
  mpfr_log(q.mpfr_ptr(), x.mpfr_srcptr(), MPFR_RNDN);
  mpfr_div(q.mpfr_ptr(), q.mpfr_srcptr(), ln10At(w).mpfr_srcptr(), MPFR_RNDN);
  return roundProven(result, q, w - 3, rnd);
}

} // namespace

MPReal X10(const MPReal &t)
{
  const mpfr_rnd_t rnd = MPReal::get_default_rnd();
  const MPReal x = -t;
  MPReal result(0, t.getPrecision());
  if (!exp10Proven(result, x, rnd))
    mpfr_ui_pow(result.mpfr_ptr(), 10, x.mpfr_srcptr(), rnd);
  return result;
}

MPReal minusLog10(const MPReal &c)
{
  const mpfr_rnd_t rnd = MPReal::get_default_rnd();
  MPReal result(0, c.getPrecision());
  if (!log10Proven(result, c, rnd))
    mpfr_log10(result.mpfr_ptr(), c.mpfr_srcptr(), rnd);
  return -result;
}

} // namespace KELB
} // namespace QORVET
