// The multiple-precision powers and logarithms of base 10 that turn the solver's variables into
// concentrations and back: each must be MPFR's correctly rounded value to the last bit, at every
// precision and in every rounding mode, also where the value is exact or out of range.

#include <gtest/gtest.h>

#include <gmp.h>

#include <string>
#include <vector>

#include "kelbreal.h"
#include "x10.h"

namespace kelb_tests {
namespace {

using QORVET::KELB::MPReal;

/*! Restores the thread's default rounding mode when the scope ends. */
class RoundingMode {
public:
  explicit RoundingMode(const mpfr_rnd_t mode) : m_previous(MPReal::get_default_rnd())
  {
    MPReal::set_default_rnd(mode);
  }
  ~RoundingMode() { MPReal::set_default_rnd(m_previous); }
  RoundingMode(const RoundingMode &) = delete;
  RoundingMode &operator=(const RoundingMode &) = delete;

private:
  const mpfr_rnd_t m_previous;
};

/*! Seeded random numbers, so that every run checks the same arguments. */
class RandomArguments {
public:
  RandomArguments()
  {
    gmp_randinit_default(m_state);
    gmp_randseed_ui(m_state, 20260101);
  }
  ~RandomArguments() { gmp_randclear(m_state); }
  RandomArguments(const RandomArguments &) = delete;
  RandomArguments &operator=(const RandomArguments &) = delete;

  /*! A value with random bits at \p bits precision, uniform in [low, high). */
  MPReal uniform(const mpfr_prec_t bits, const double low, const double high)
  {
    MPReal u(0, bits);
    mpfr_urandomb(u.mpfr_ptr(), m_state);
    return u * (high - low) + low;
  }

  /*! A positive value with random bits whose binary exponent is uniform in [low, high). */
  MPReal positive(const mpfr_prec_t bits, const long low, const long high)
  {
    MPReal m = uniform(bits, 0.5, 1.0);
    const long e = low + static_cast<long>(gmp_urandomm_ui(m_state, static_cast<unsigned long>(high - low)));
    mpfr_mul_2si(m.mpfr_ptr(), m.mpfr_srcptr(), e, MPFR_RNDN);
    return m;
  }

private:
  gmp_randstate_t m_state;
};

MPReal at(const mpfr_prec_t bits, const char *value) { return MPReal(value, bits); }

/*! Same value, sign and precision; NaN matches NaN. */
::testing::AssertionResult sameBits(const MPReal &found, const MPReal &expected)
{
  const bool bothNaN = mpfr_nan_p(found.mpfr_srcptr()) && mpfr_nan_p(expected.mpfr_srcptr());
  if (found.getPrecision() == expected.getPrecision() &&
      (bothNaN || (mpfr_equal_p(found.mpfr_srcptr(), expected.mpfr_srcptr()) &&
                   mpfr_signbit(found.mpfr_srcptr()) == mpfr_signbit(expected.mpfr_srcptr()))))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << found.toString("%Ra") << " (" << found.getPrecision() << " bits) instead of "
                                       << expected.toString("%Ra") << " (" << expected.getPrecision() << " bits)";
}

/*! Exponents of 10 at \p bits: random ones of every size the solver meets, and the edge cases. */
std::vector<MPReal> exponentsAt(const mpfr_prec_t bits, RandomArguments &random)
{
  std::vector<MPReal> t;
  for (int n = 0; n < 300; n++)
    t.push_back(random.uniform(bits, -30.0, 30.0));
  for (int n = 0; n < 60; n++) {
    t.push_back(random.uniform(bits, -400.0, 400.0));
    t.push_back(random.positive(bits, -300, 0));
    t.push_back(-random.positive(bits, -300, 0));
    t.push_back(random.uniform(bits, -1e6, 1e6));
  }
  // Integers, whose powers may be exact; halves; the ends of the exponent range and beyond it.
  for (const char *v : {"0", "-0", "1", "-1", "-2", "3", "-300", "300", "0.5", "-2.5", "1e-300", "-1e-300", "1e9",
                        "-1e9", "1e30", "-1e30", "@inf@", "-@inf@", "@nan@"})
    t.push_back(at(bits, v));
  return t;
}

/*! Positive concentrations over the whole range, powers of 10, and what no concentration is. */
std::vector<MPReal> concentrationsAt(const mpfr_prec_t bits, RandomArguments &random)
{
  std::vector<MPReal> c;
  for (int n = 0; n < 300; n++)
    c.push_back(random.positive(bits, -1100, 40));
  for (int n = 0; n < 60; n++)
    c.push_back(random.uniform(bits, 0.9, 1.1));
  for (const char *v : {"1", "10", "100", "1e20", "0.1", "1e-13", "2", "0", "-0", "-1", "@inf@", "@nan@"})
    c.push_back(at(bits, v));
  return c;
}

TEST(X10, EqualsMPFRToTheLastBit)
{
  RandomArguments random;
  for (const mpfr_prec_t bits : {53, 100, 665, 1000}) {
    const std::vector<MPReal> exponents = exponentsAt(bits, random);
    const std::vector<MPReal> concentrations = concentrationsAt(bits, random);
    for (const mpfr_rnd_t mode : {MPFR_RNDN, MPFR_RNDZ, MPFR_RNDU, MPFR_RNDD}) {
      const RoundingMode rounding(mode);
      const std::string where = std::to_string(bits) + " bits, " + mpfr_print_rnd_mode(mode);

      for (const MPReal &t : exponents) {
        MPReal expected(0, bits);
        mpfr_pow(expected.mpfr_ptr(), MPReal(10, bits).mpfr_srcptr(), (-t).mpfr_srcptr(), mode);
        EXPECT_TRUE(sameBits(QORVET::KELB::X10(t), expected)) << "10^-(" << t.toString("%Ra") << "), " << where;
      }
      for (const MPReal &c : concentrations) {
        MPReal expected(0, bits);
        mpfr_log10(expected.mpfr_ptr(), c.mpfr_srcptr(), mode);
        EXPECT_TRUE(sameBits(QORVET::KELB::minusLog10(c), -expected))
            << "-log10(" << c.toString("%Ra") << "), " << where;
      }
    }
  }
}

} // namespace
} // namespace kelb_tests
