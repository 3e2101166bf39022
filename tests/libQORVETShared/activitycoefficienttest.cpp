/*
 * Checks activityCoefficient and its negative decimal logarithm, pActivityCoefficient, against
 * values worked out outside the library. The first test covers ordinary ionic strengths, the
 * second the limits where the result is exactly 1 or NaN, and the third charges so large that only
 * the logarithm is still a usable number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include <libQORVETShared/activitycoefficient.h>

using namespace QORVET::PhChConsts;

// log10 gamma = 0.1 z^2 I - 0.50925 z^2 sqrt(I) / (1 + 1.5 sqrt(I)), evaluated by hand:
// I = 0.01, z = 1: 0.001 - 0.050925 / 1.15 = -0.0432826086957.
TEST(ActivityCoefficient, HandDerivedValues)
{
  const struct {
    double is;
    int charge;
    double gamma;
  } table[] = {
    {0.001, 1, 0.965440210369},
    {0.01, 1, 0.905143404732},
    {0.01, 2, 0.671227228153},
    {0.1, 1, 0.795741981747},
  };
  for (const auto &row : table) {
    // Only z^2 enters the formula, so the negated charge must give the same value: I = 0.01 and z
    // = 2 or -2 give 10^(-4 * 0.0432826) = 0.671227.
    EXPECT_NEAR(activityCoefficient(row.is, row.charge), row.gamma, 1e-12) << row.is << " " << row.charge;
    EXPECT_NEAR(activityCoefficient(row.is, -row.charge), row.gamma, 1e-12);
    EXPECT_NEAR(pActivityCoefficient(row.is, row.charge), -std::log10(row.gamma), 1e-12);
  }
  EXPECT_NEAR(pActivityCoefficient(0.01, 1), 0.0432826086957, 1e-12);
}

TEST(ActivityCoefficient, IdealLimits)
{
  // With I = 0 or z = 0 both terms vanish, hence exact comparison instead of a tolerance.
  for (const int charge : {-3, -1, 0, 1, 2}) {
    EXPECT_EQ(activityCoefficient(0.0, charge), 1.0);
    EXPECT_EQ(pActivityCoefficient(0.0, charge), 0.0);
  }
  for (const double is : {0.0, 0.01, 0.5})
    EXPECT_EQ(activityCoefficient(is, 0), 1.0);
  EXPECT_TRUE(std::isnan(activityCoefficient(-0.01, 1)));
}

// Charges whose squares leave 32 bits: z^2 is 3.6e9, (2^31 - 1)^2 = 4611686014132420609 and
// 2^62, and -log10 gamma at I = 0.01 is z^2 times 0.050925 / 1.15 - 0.001 = 0.0432826086956522.
TEST(ActivityCoefficient, ChargesBeyondThirtyTwoBitSquares)
{
  const struct {
    int32_t charge;
    double pGamma;
  } table[] = {
    {60000, 155817391.304348},
    {-60000, 155817391.304348},
    {INT32_MAX, 1.99605801176905e17},
    {INT32_MIN, 1.99605801362802e17},
  };
  for (const auto &row : table) {
    // The ratio is compared because values up to 2e17 leave no room for an absolute tolerance.
    EXPECT_NEAR(pActivityCoefficient(0.01, row.charge) / row.pGamma, 1.0, 1e-13) << row.charge;
    // 10^-155817391 lies far below the smallest double and underflows to zero.
    EXPECT_EQ(activityCoefficient(0.01, row.charge), 0.0) << row.charge;
  }
}
