#include <gtest/gtest.h>

#include <cmath>

#include "plotter/hvlr.h"

using QORVET::DRIMO::calculateHVLR;

namespace {

// A zone of D = 1e-9 m^2/s from a 1 mm injection that the electroosmotic flow alone (2 mm/s)
// carries to a detector 0.4 m from the inlet, where it arrives at 200 s.
constexpr double L_DETECTOR = 0.4;
constexpr double V_EOF = 0.002;
constexpr double D = 1e-9;
constexpr double W = 1e-3;

double distanceTerm(const double t) { return L_DETECTOR - V_EOF * t; }

struct HVLRCase {
  const char *what;
  double t;
  double x;
  double v;
  double emdTerm;
  double expected;
  double relativeTolerance;
};

} // namespace

// Expected values: the closed form (erfc b - erfc a) / (erfc b - erfc a + e^g1 erfc c1 +
// e^g2 erfc c2) evaluated in 80-digit arithmetic.
TEST(HVLR, MatchesTheClosedFormOnAndOffThePeak)
{
  const HVLRCase cases[] = {
      {"at the arrival, erf(w / (4 sqrt(D t)))", 200.0, distanceTerm(200.0), 0.0, 0.0, 0.57080469955965079705, 1e-13},
      {"half a second early", 199.5, distanceTerm(199.5), 0.0, 0.0, 0.2055266677912083531, 1e-13},
      {"positive dispersion, late", 200.5, distanceTerm(200.5), 0.0, 2e-6, 0.1627255146476805391, 1e-13},
      {"negative dispersion, late", 200.5, distanceTerm(200.5), 0.0, -2e-6, 0.26640526270332408492, 1e-13},
      {"a zone of its own velocity", 133.0, distanceTerm(133.0), 1e-3, 1e-6, 0.18398282437257828094, 1e-13},
      {"10 s after the zone passed", 210.0, distanceTerm(210.0), 0.0, 0.0, 3.3590469625474801493e-199, 1e-11},
      // ln erfc from its asymptotic series, which stops before the term 37 / (24 z^6), 5e-9 here.
      {"far front, both erfc below the range of double", 190.0, 0.023, 0.0, 0.0, 5.58135195102910886e-292, 1e-8},
  };
  for (const HVLRCase &c : cases) {
    const double value = calculateHVLR(c.t, c.x, D, c.v, c.emdTerm, W);
    EXPECT_NEAR(value / c.expected, 1.0, c.relativeTolerance) << c.what << ": " << value;
  }
}

TEST(HVLR, NoPeakWhereThereIsNothingToSee)
{
  EXPECT_EQ(calculateHVLR(0.0, L_DETECTOR, D, 0.0, 0.0, W), 0.0);
  EXPECT_EQ(calculateHVLR(-0.025, distanceTerm(-0.025), D, 0.0, 2e-6, W), 0.0);
  // Too narrow an injection to resolve.
  EXPECT_EQ(calculateHVLR(200.0, distanceTerm(200.0), D, 0.0, 0.0, 1e-20), 0.0);
  // The closed form gives 1.1e-323 here, a denormal the exponential is not taken for.
  EXPECT_EQ(calculateHVLR(190.0, 0.0242, D, 0.0, 0.0, W), 0.0);
  EXPECT_EQ(calculateHVLR(100.0, distanceTerm(100.0), D, 0.0, 0.0, W), 0.0);
}
