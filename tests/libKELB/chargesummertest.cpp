#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "chargesummer.h"
#include "vectorinstructionsets.h"

using namespace QORVET::KELB;
using namespace kelb_tests;

namespace {

/*! Charge ranges of the constituents after H+ and OH-. */
using ChargeRanges = std::vector<std::pair<int32_t, int32_t>>;

struct SummerCase {
  const char *what;
  ChargeRanges constituents;
};

// Estimator arrays of 3 to 12 elements: no block at all, whole blocks, and tails of 1 to 3.
const SummerCase SUMMER_CASES[] = {
    {"one neutral form", {{0, 0}}},
    {"a monoprotic acid", {{-1, 0}}},
    {"an acid and a cation", {{-1, 0}, {1, 1}}},
    {"a triprotic acid", {{-3, 0}}},
    {"a diprotic acid and a diacidic base", {{-2, 0}, {1, 2}}},
    {"eight forms", {{-3, 0}, {1, 2}}},
    {"an ampholyte and a base", {{-2, 2}, {0, 1}}},
    {"ten forms", {{-2, 2}, {-1, 1}}},
    {"eleven forms", {{-2, 2}, {-1, 1}, {3, 3}}},
    {"twelve forms", {{-3, 3}, {-1, 1}}},
};

} // namespace

template <typename Tag>
class ChargeSummerTest : public VectorInstructionSetTest<Tag> {};
TYPED_TEST_SUITE(ChargeSummerTest, VectorInstructionSets, InstructionSetNames);

// Every value a distinct power of two and every charge a small integer: each sum is exact in
// any order, so a block, lane or tail element that is lost, doubled or weighted wrongly shows.
TYPED_TEST(ChargeSummerTest, SumsEveryElementOnce)
{
  constexpr InstructionSet ISET = TestFixture::ISET;
  for (const SummerCase &row : SUMMER_CASES) {
    std::vector<TotalEquilibrium<double, ISET, false>> equilibria;
    std::vector<int32_t> charges = {1, -1};
    for (const auto &[low, high] : row.constituents) {
      equilibria.emplace_back(low, high, std::vector<double>(static_cast<size_t>(high - low), 5.0), 0);
      for (int32_t z = low; z <= high; ++z)
        charges.push_back(z);
    }
    const size_t N = charges.size();
    ASSERT_EQ(estimatorArrayLength(equilibria), N);
    const ChargeSummer<double, ISET, false> summer(N, equilibria);

    const auto c = TestFixture::Allocator::allocate(N);
    const auto dc = TestFixture::Allocator::allocate(N);
    double z = 0;
    double dZ = 0;
    double zSquared = 0;
    for (size_t i = 0; i < N; ++i) {
      c[i] = std::ldexp(1.0, static_cast<int>(i) - 4);
      dc[i] = -std::ldexp(1.0, -static_cast<int>(i));
      z += charges[i] * c[i];
      dZ += charges[i] * dc[i];
      zSquared += charges[i] * charges[i] * c[i];
    }

    const std::string what = std::string(row.what) + ", N " + std::to_string(N);
    EXPECT_EQ(summer.calc(c.get()), z) << what;
    double zOnePass = 0;
    double dZOnePass = 0;
    summer.calcWithdZ(c.get(), dc.get(), zOnePass, dZOnePass);
    EXPECT_EQ(zOnePass, z) << what;
    EXPECT_EQ(dZOnePass, dZ) << what;
    EXPECT_EQ(summer.calculateIonicStrength(c.get()), 0.0005 * zSquared) << what;
  }
}
