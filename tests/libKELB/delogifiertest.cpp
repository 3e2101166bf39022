#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "vecmath/delogifier.h"
#include "vectorinstructionsets.h"

using namespace QORVET::KELB;
using namespace kelb_tests;

namespace {

const double INF = std::numeric_limits<double>::infinity();
/*! Written beyond the N elements of the output to catch a block that runs past them. */
const double GUARD = -7.0;

} // namespace

template <typename Tag>
class DelogifierTest : public VectorInstructionSetTest<Tag> {
protected:
  static constexpr InstructionSet ISET = Tag::value;
  static constexpr size_t B = VecMath<ISET>::BLOCK_SIZE;
  using Allocator = typename VectorInstructionSetTest<Tag>::Allocator;

  /*! 10^(-x) of every element through the delogifier of N = x.size(). */
  std::vector<double> delogify(const std::vector<double> &x) const
  {
    const size_t N = x.size();
    const auto src = Allocator::allocate(N + B);
    const auto dst = Allocator::allocate(N + B);
    for (size_t i = 0; i < N + B; ++i) {
      src[i] = i < N ? x[i] : 1.0;
      dst[i] = GUARD;
    }
    const VectorizedDelogifier<double, ISET> delogifier(m_math, N);
    delogifier(dst.get(), src.get());
    for (size_t i = N; i < N + B; ++i)
      EXPECT_EQ(dst[i], GUARD) << "element " << i << " beyond N = " << N;
    return std::vector<double>(dst.get(), dst.get() + N);
  }

  const VecMath<ISET> m_math;
};
TYPED_TEST_SUITE(DelogifierTest, VectorInstructionSets, InstructionSetNames);

// Lengths that leave 0 to 3 elements after the blocks; blocks agree with the scalar companion
// to a unit in the last place, the tail equals it, and both agree with the generic exp.
TYPED_TEST(DelogifierTest, BlocksAndTail)
{
  constexpr size_t B = TestFixture::B;
  for (size_t N = 1; N <= 2 * 4 + 3; ++N) {
    std::vector<double> x(N);
    for (size_t i = 0; i < N; ++i)
      x[i] = -300.0 + 57.3 * static_cast<double>(i);
    const std::vector<double> c = this->delogify(x);
    for (size_t i = 0; i < N; ++i) {
      const bool inTail = i >= N - N % B;
      const double single = VecMath<TestFixture::ISET>::exp10m_single(x[i]);
      if (inTail)
        EXPECT_EQ(c[i], single) << "N " << N << ", tail element " << i;
      else
        EXPECT_LE(ulpDistance(c[i], single), 1) << "N " << N << ", block element " << i;
      EXPECT_NEAR(c[i], X10(x[i]), 1e-12 * X10(x[i])) << "N " << N << ", element " << i;
    }
  }
}

// An argument beyond +-MAXL10 makes its block +inf, or itself alone in the tail; the generic
// instance underflows 10^(-400) to 0 instead.
TYPED_TEST(DelogifierTest, OutOfRangeArguments)
{
  constexpr size_t B = TestFixture::B;
  const size_t N = 2 * B + 1;
  for (const size_t outside : {size_t{0}, B + 1, 2 * B}) {
    std::vector<double> x(N, 1.0);
    x[outside] = 400.0;
    const std::vector<double> c = this->delogify(x);
    for (size_t i = 0; i < N; ++i) {
      const bool hit = i == outside || (outside < 2 * B && i / B == outside / B);
      if (hit)
        EXPECT_EQ(c[i], INF) << "400 at " << outside << ", element " << i;
      else
        EXPECT_LE(ulpDistance(c[i], 0.1), 1) << "400 at " << outside << ", element " << i;
    }
  }

  const VecMath<GENERIC> generic;
  const VectorizedDelogifier<double, GENERIC> scalar(generic, 1);
  const double x = 400.0;
  double c = GUARD;
  scalar(&c, &x);
  EXPECT_EQ(c, 0.0);
}
