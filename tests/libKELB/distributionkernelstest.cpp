#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "vecmath/distributionkernels.h"
#include "vectorinstructionsets.h"

using namespace QORVET::KELB;
using namespace kelb_tests;

namespace {

const double GUARD = -7.0;

} // namespace

template <typename Tag>
class DistributionKernelsTest : public VectorInstructionSetTest<Tag> {};
TYPED_TEST_SUITE(DistributionKernelsTest, VectorInstructionSets, InstructionSetNames);

// Constituents of 1 to 9 forms written from every offset within an aligned block, so that the
// scalar head, the blocks and the tail all occur; compared with the formula in long double.
// Nothing outside the constituent's own elements is written.
TYPED_TEST(DistributionKernelsTest, HeadBlocksAndTail)
{
  constexpr InstructionSet ISET = TestFixture::ISET;
  constexpr double eps = std::numeric_limits<double>::epsilon();
  const double cA = 12.5;
  const double u = 0.37;

  for (size_t len = 1; len <= 9; ++len) {
    // Relative abundances Ts[j] = a_j u^j and their derivatives j a_j u^(j-1), as an acid's.
    std::vector<double> Ts(len);
    std::vector<double> dTsdV(len);
    double X = 0;
    double dX = 0;
    for (size_t j = 0; j < len; ++j) {
      const double a = std::pow(10.0, 0.7 * static_cast<double>(j));
      Ts[j] = a * std::pow(u, static_cast<double>(j));
      dTsdV[j] = j == 0 ? 0.0 : static_cast<double>(j) * a * std::pow(u, static_cast<double>(j) - 1);
      X += Ts[j];
      dX += dTsdV[j];
    }

    for (size_t offset = 0; offset < 4; ++offset) {
      const size_t size = offset + len + 4;
      const auto c = TestFixture::Allocator::allocate(size);
      const auto dc = TestFixture::Allocator::allocate(size);
      for (size_t i = 0; i < size; ++i)
        c[i] = dc[i] = GUARD;
      DistributionKernels<double, ISET>::withDerivative(cA, Ts.data(), dTsdV.data(), X, dX, len, c.get() + offset,
                                                        dc.get() + offset);

      const std::string what = "len " + std::to_string(len) + ", offset " + std::to_string(offset);
      for (size_t i = 0; i < size; ++i) {
        if (i < offset || i >= offset + len) {
          EXPECT_EQ(c[i], GUARD) << what << ", element " << i;
          EXPECT_EQ(dc[i], GUARD) << what << ", element " << i;
          continue;
        }
        const size_t j = i - offset;
        const long double LX = X;
        const long double expectedC = cA * static_cast<long double>(Ts[j]) / LX;
        const long double terms = LX * dTsdV[j] + static_cast<long double>(dX) * Ts[j];
        const long double expectedDc = cA * (LX * dTsdV[j] - static_cast<long double>(dX) * Ts[j]) / LX / LX;
        EXPECT_NEAR(c[i], expectedC, 3 * eps * expectedC) << what << ", element " << i;
        EXPECT_NEAR(dc[i], expectedDc, 4 * eps * cA * terms / LX / LX) << what << ", element " << i;
      }
    }
  }
}
