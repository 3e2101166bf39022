/*
 * Checks the library's wrappers for classification and basic arithmetic on doubles, including
 * infinity, NaN and a domain error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <libQORVETShared/realfunctions.h>

using namespace QORVET;

TEST(RealFunctions, ClassifyInfinityAndNaN)
{
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double largest = std::numeric_limits<double>::max();

  // The largest finite double is the closest neighbour of infinity and must still count as finite.
  EXPECT_FALSE(Eisinf(largest));
  EXPECT_TRUE(Eisinf(inf));
  EXPECT_TRUE(Eisinf(-inf));
  EXPECT_FALSE(Eisinf(nan));
  EXPECT_TRUE(Eisnan(nan));
  EXPECT_FALSE(Eisnan(inf));
  EXPECT_FALSE(Eisnan(0.0));
}

TEST(RealFunctions, Arithmetic)
{
  EXPECT_EQ(Eabs(-2.5), 2.5);
  EXPECT_EQ(Elog10(1000.0), 3.0);
  EXPECT_EQ(Epow(10.0, -3.0), 1e-3);
  EXPECT_EQ(Esqrt(2.25), 1.5);
  // NaN compares unequal even to itself, so EXPECT_EQ could not check this result.
  EXPECT_TRUE(std::isnan(Esqrt(-1.0)));
  EXPECT_EQ(QORVETRealToDouble(0.1), 0.1);
}
