#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "vecmath/vecmath.h"
#include "vectorinstructionsets.h"

using namespace QORVET::KELB;
using namespace kelb_tests;

namespace {

const double INF = std::numeric_limits<double>::infinity();
const double NaN = std::numeric_limits<double>::quiet_NaN();

} // namespace

template <typename Tag>
class VecMathTest : public VectorInstructionSetTest<Tag> {
protected:
  using Math = VecMath<Tag::value>;
  using Allocator = typename VectorInstructionSetTest<Tag>::Allocator;
  static constexpr size_t B = Math::BLOCK_SIZE;

  /*! exp10m of one block whose lanes are \p x (shorter lists repeat their last value). */
  std::vector<double> block(const std::vector<double> &x) const
  {
    const auto in = Allocator::allocate(B);
    const auto out = Allocator::allocate(B);
    for (size_t k = 0; k < B; ++k)
      in[k] = x[std::min(k, x.size() - 1)];
    m_math->exp10m(in.get(), out.get());
    return std::vector<double>(out.get(), out.get() + B);
  }

  const std::unique_ptr<Math> m_math = std::make_unique<Math>();
};
TYPED_TEST_SUITE(VecMathTest, VectorInstructionSets, InstructionSetNames);

// Every lane is within one unit in the last place of 10^(-x), where a result exists; the
// Cephes bound of the whole range is two.
TYPED_TEST(VecMathTest, BlockLanes)
{
  const struct {
    const char *what;
    std::vector<double> x;
    int64_t ulps;
  } table[] = {
      {"0 in every lane", {0.0}, 0},
      {"2 in every lane", {2.0}, 1},
      {"mixed signs", {-1.0, 2.0, 0.5, -3.25}, 1},
      {"-308, near the largest double", {-308.0}, 2},
      {"the largest argument in range, MAXL10", {308.2547155599167, 1.0}, 1},
      {"subnormal results", {308.0, 307.9, 308.25, 307.7}, 1},
  };
  for (const auto &row : table) {
    const std::vector<double> y = this->block(row.x);
    for (size_t k = 0; k < TestFixture::B; ++k) {
      const double x = row.x[std::min(k, row.x.size() - 1)];
      EXPECT_LE(ulpDistance(y[k], exactExp10m(x)), row.ulps) << row.what << ", lane " << k << ", x " << x;
    }
  }
  EXPECT_EQ(this->block({0.0})[0], 1.0);
  EXPECT_NEAR(this->block({-308.0})[0], 1e308, 1e293);
}

// One argument beyond +-MAXL10 makes the whole block +inf, whether the true value would
// overflow or underflow; a NaN lane stays NaN and leaves the others alone.
TYPED_TEST(VecMathTest, OutOfRangeAndNaNLanes)
{
  constexpr size_t B = TestFixture::B;
  for (const double outside : {309.0, -309.0, INF, -INF}) {
    for (size_t lane = 0; lane < B; ++lane) {
      std::vector<double> x(B, 1.0);
      x[lane] = outside;
      for (const double y : this->block(x))
        EXPECT_EQ(y, INF) << "argument " << outside << " in lane " << lane;
    }
  }

  for (size_t lane = 0; lane < B; ++lane) {
    std::vector<double> x(B, 2.0);
    x[lane] = NaN;
    const std::vector<double> y = this->block(x);
    for (size_t k = 0; k < B; ++k) {
      if (k == lane)
        EXPECT_TRUE(std::isnan(y[k])) << "NaN in lane " << lane;
      else
        EXPECT_LE(ulpDistance(y[k], 0.01), 1) << "lane " << k << " beside a NaN";
    }
  }
}

// Over the whole range every lane stays within two units in the last place of the exact value.
// SSE2 and AVX make the scalar companion's operations in its order, so they equal it; FMA3
// rounds its fused pairs once and may land on the other side of the exact value.
TYPED_TEST(VecMathTest, AgreesWithTheScalarCompanionOverTheRange)
{
  constexpr size_t B = TestFixture::B;
  constexpr int STEPS = 40000;
  const auto in = TestFixture::Allocator::allocate(B);
  const auto out = TestFixture::Allocator::allocate(B);
  int64_t worstExact = 0;
  int64_t worstScalar = 0;
  for (int step = 0; step < STEPS; step += static_cast<int>(B)) {
    for (size_t k = 0; k < B; ++k)
      in[k] = -308.25 + 616.5 * (step + static_cast<int>(k)) / STEPS + 1e-3 * static_cast<double>(k);
    this->m_math->exp10m(in.get(), out.get());
    for (size_t k = 0; k < B; ++k) {
      worstExact = std::max(worstExact, ulpDistance(out[k], exactExp10m(in[k])));
      worstScalar = std::max(worstScalar, ulpDistance(out[k], TestFixture::Math::exp10m_single(in[k])));
    }
  }
  EXPECT_LE(worstExact, 2);
  EXPECT_LE(worstScalar, TestFixture::ISET == FMA3 ? 2 : 0);
}

TYPED_TEST(VecMathTest, OwnAllocationIsAligned)
{
  using Math = typename TestFixture::Math;
  std::vector<std::unique_ptr<Math>> objects;
  for (int i = 0; i < 8; ++i) {
    objects.push_back(std::make_unique<Math>());
    EXPECT_EQ(reinterpret_cast<uintptr_t>(objects.back().get()) % Math::ALIGNMENT_BYTES, 0u);
    for (const double coefficient : objects.back()->POne.lane)
      EXPECT_EQ(coefficient, VecMathCommon::PExp10[0]);
    for (const double coefficient : objects.back()->QThree.lane)
      EXPECT_EQ(coefficient, VecMathCommon::QExp10[2]);
  }
}

TEST(VecMathCommon, Exp10mSingle)
{
  const struct {
    double x;
    double expected;
    int64_t ulps;
  } table[] = {
      {0.0, 1.0, 0},
      {-0.0, 1.0, 0},
      {2.0, 0.01, 1},
      {-2.0, 100.0, 0},
      {-308.2547155599167, exactExp10m(-308.2547155599167), 1},
      {308.2547155599167, exactExp10m(308.2547155599167), 1},
      {-309.0, INF, 0},
      {309.0, INF, 0},
      {400.0, INF, 0},
  };
  for (const auto &row : table)
    EXPECT_LE(ulpDistance(VecMathCommon::exp10m_single(row.x), row.expected), row.ulps) << "x " << row.x;
  EXPECT_TRUE(std::isnan(VecMathCommon::exp10m_single(NaN)));
}

// Checked against the library's frexp and ldexp, and by hand where Cephes rounds a subnormal
// argument step by step.
TEST(VecMathCommon, FrexpAndLdexp)
{
  const double smallest = std::numeric_limits<double>::denorm_min();
  for (const double x : {12.0, -0.1875, 1.0, 0.75, DBL_MAX, DBL_MIN, smallest, 3 * smallest, -5 * smallest}) {
    int e = 0;
    int expectedE = 0;
    const double m = VecMathCommon::cephes_frexp(x, e);
    EXPECT_EQ(m, std::frexp(x, &expectedE)) << "frexp of " << x;
    EXPECT_EQ(e, expectedE) << "frexp of " << x;
  }
  for (const double x : {0.0, INF, -INF}) {
    int e = 1;
    EXPECT_EQ(VecMathCommon::cephes_frexp(x, e), x);
    EXPECT_EQ(e, 0);
  }
  int e = 1;
  EXPECT_TRUE(std::isnan(VecMathCommon::cephes_frexp(NaN, e)));

  const struct {
    double x;
    int n;
    double expected;
  } table[] = {
      {1.5, 3, 12.0},
      {-0.75, -2, -0.1875},
      {0.0, 100, 0.0},
      {1.0, 1023, std::ldexp(1.0, 1023)},
      {DBL_MIN, -1, DBL_MIN / 2},
      {1.0, -1074, smallest},
      {1.0, -1076, 0.0},
      {1.5, -1074, 2 * smallest},
      {smallest, 1074, 1.0},
      {3 * smallest, 2, 12 * smallest},
      {3 * smallest, -1, 2 * smallest},
      {smallest, -60, 0.0},
      {INF, -5, INF},
      {-INF, 3, -INF},
  };
  for (const auto &row : table)
    EXPECT_EQ(VecMathCommon::cephes_ldexp(row.x, row.n), row.expected) << row.x << " * 2^" << row.n;
  EXPECT_TRUE(std::isnan(VecMathCommon::cephes_ldexp(NaN, INT_MIN)));
}
