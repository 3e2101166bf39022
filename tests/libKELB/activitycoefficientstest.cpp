#include <gtest/gtest.h>

#include "activitycoefficients.h"
#include "kelbsystems.h"

using namespace QORVET::KELB;
using kelb_tests::RealTypeTest;

template <typename KELBReal>
class ActivityCoefficientsTest : public RealTypeTest<KELBReal> {};
TYPED_TEST_SUITE(ActivityCoefficientsTest, kelb_tests::RealTypes, kelb_tests::RealTypeNames);

// Settled means a change of at most 1e-5 relative to the smaller magnitude, whichever is larger.
TYPED_TEST(ActivityCoefficientsTest, ConvergenceThreshold)
{
  using R = TypeParam;
  const R one(1);
  EXPECT_TRUE(hasIonicStrengthConverged(one, R(1 + 0.5e-5)));
  EXPECT_TRUE(hasIonicStrengthConverged(R(1 + 0.5e-5), one));
  EXPECT_FALSE(hasIonicStrengthConverged(one, R(1 + 2e-5)));
  EXPECT_FALSE(hasIonicStrengthConverged(R(1 + 2e-5), one));
  EXPECT_TRUE(hasIonicStrengthConverged(R(-0.8), R(0.8)));
}

// gamma_z by Debye-Hueckel at I = 0.01 mol/L: log10 gamma_1 = 0.001 - 0.050925 / 1.15.
TYPED_TEST(ActivityCoefficientsTest, DebyeHueckelByChargeMagnitude)
{
  using R = TypeParam;
  std::vector<R> gamma(4, R(0));
  calculateActivityCoefficients(R(0.01), gamma);
  const double log10Gamma1 = 0.001 - 0.050925 / 1.15;
  EXPECT_EQ(toDouble(gamma[0]), 1.0);
  for (int z = 1; z <= 3; ++z)
    EXPECT_NEAR(toDouble(gamma[z]), std::pow(10.0, z * z * log10Gamma1), 1e-14) << z;
}
