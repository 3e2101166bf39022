#ifndef QORVET_KELB_VECMATH_VECTORKERNELDEFINITIONS_H
#define QORVET_KELB_VECMATH_VECTORKERNELDEFINITIONS_H

// Definitions of the vector kernels, written once over the lane operations. Included only by
// the kernel units vectorkernels_<set>.cpp, each compiled for its instruction set and
// instantiating the templates for it alone. Nothing here may be used by generic code: every
// function is a template over the instruction set, so no instance compiled with wider
// instructions can stand in for a generic one at link time; for the same reason these
// bodies call no inline function that is not such a template.

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "vecmath/exp10steps.h"
#include "vecmath/scalarops.h"
#include "vecmath/simdops.h"
#include "vecmath/vecmath.h"
#include "vecmath/vectorkernels.h"

namespace QORVET {
namespace KELB {
namespace simd {

template <InstructionSet ISet>
std::uintptr_t misalignment(const double *p) noexcept
{
  constexpr std::uintptr_t alignment = alignmentFor(ISet);
  return reinterpret_cast<std::uintptr_t>(p) % alignment;
}

template <InstructionSet ISet>
bool isAligned(const double *p) noexcept
{
  return misalignment<ISet>(p) == 0;
}

/*! Elements from \p p to the next position aligned for the instruction set (0 when aligned). */
template <InstructionSet ISet>
size_t elementsToAlignment(const double *p) noexcept
{
  constexpr std::uintptr_t alignment = alignmentFor(ISet);
  return static_cast<size_t>((alignment - misalignment<ISet>(p)) % alignment / sizeof(double));
}

/*! \p n rounded down to a whole number of blocks. */
template <InstructionSet ISet>
size_t blockedLength(const size_t n) noexcept
{
  constexpr size_t lanes = SimdOps<ISet>::LANES;
  return n - n % lanes;
}

/*!
 * step(k) for k = 0 .. count - 1 in order, count below the block width: a bound the compiler
 * sees, so a head or a tail stays a few scalar steps instead of a loop of its own.
 */
template <InstructionSet ISet, typename Step>
void forFewerThanABlock(const size_t count, Step step) noexcept
{
  constexpr size_t lanes = SimdOps<ISet>::LANES;
  for (size_t k = 0; k + 1 < lanes; ++k) {
    if (k == count)
      return;
    step(k);
  }
}

/*!
 * One element or one block of the free-form concentrations of a constituent: c = cA Ts / X
 * and dc = cA (X dTsdV - dX Ts) / X^2. SSE2 divides as the scalar code does; AVX and FMA3
 * multiply by the reciprocals formed once per constituent.
 */
template <InstructionSet ISet, typename Ops>
struct DistributionStep {
  using V = typename Ops::V;

  DistributionStep(const V cA, const V X, const V dX, const V invX, const V invX2) noexcept
      : m_cA(cA), m_X(X), m_dX(dX), m_invX(invX), m_invX2(invX2)
  {
  }

  void operator()(const V Ts, const V dTsdV, V &c, V &dc) const noexcept
  {
    const V numerator = Ops::mulSub(m_X, dTsdV, Ops::mul(m_dX, Ts));
    if constexpr (ISet == SSE2) {
      c = Ops::div(Ops::mul(m_cA, Ts), m_X);
      dc = Ops::div(Ops::div(Ops::mul(m_cA, numerator), m_X), m_X);
    } else {
      c = Ops::mul(Ops::mul(m_cA, Ts), m_invX);
      dc = Ops::mul(Ops::mul(m_cA, numerator), m_invX2);
    }
  }

private:
  const V m_cA;
  const V m_X;
  const V m_dX;
  const V m_invX;
  const V m_invX2;
};

} // namespace simd

template <InstructionSet ISet>
void VecMath<ISet>::exp10m(const double *x, double *y) const noexcept
{
  using Ops = simd::SimdOps<ISet>;
  using V = typename Ops::V;
  static_assert(Ops::LANES == BLOCK_SIZE, "one block is one vector");
  assert(simd::isAligned<ISet>(x) && simd::isAligned<ISet>(y));

  const V w = Ops::mul(Ops::load(x), Ops::load(MINUS_ONE.lane));
  if (Ops::anyOutside(w, Ops::load(MAXL10.lane), Ops::load(MINUS_MAXL10.lane))) {
    Ops::store(y, Ops::load(INFS.lane));
    return;
  }

  const simd::Exp10Constants<Ops> k = {
      Ops::load(HALF.lane),
      Ops::load(ONE.lane),
      Ops::load(TWO.lane),
      Ops::load(LOG210.lane),
      Ops::load(LG102A.lane),
      Ops::load(LG102B.lane),
      {Ops::load(POne.lane), Ops::load(PTwo.lane), Ops::load(PThree.lane), Ops::load(PFour.lane)},
      {Ops::load(QOne.lane), Ops::load(QTwo.lane), Ops::load(QThree.lane)}};
  Ops::store(y, simd::exp10InRange<Ops>(w, k));
}

template <InstructionSet ISet>
double VectorKernels<ISet>::weightedSum(const double *w, const double *x, const size_t n) noexcept
{
  using Ops = simd::SimdOps<ISet>;
  using Scalar = simd::ScalarOps<ISet>;
  assert(simd::isAligned<ISet>(w) && simd::isAligned<ISet>(x));

  const size_t blocked = simd::blockedLength<ISet>(n);
  typename Ops::V accumulator = Ops::zero();
  for (size_t i = 0; i < blocked; i += Ops::LANES)
    accumulator = Ops::mulAdd(Ops::load(w + i), Ops::load(x + i), accumulator);

  double sum = Ops::sumLanes(accumulator);
  simd::forFewerThanABlock<ISet>(n - blocked, [&](const size_t k) {
    sum = Scalar::mulAdd(w[blocked + k], x[blocked + k], sum);
  });
  return sum;
}

template <InstructionSet ISet>
void VectorKernels<ISet>::weightedSum2(const double *w, const double *x, const double *y, const size_t n, double &sx,
                                       double &sy) noexcept
{
  using Ops = simd::SimdOps<ISet>;
  using Scalar = simd::ScalarOps<ISet>;
  assert(simd::isAligned<ISet>(w) && simd::isAligned<ISet>(x) && simd::isAligned<ISet>(y));

  const size_t blocked = simd::blockedLength<ISet>(n);
  typename Ops::V accumulatorX = Ops::zero();
  typename Ops::V accumulatorY = Ops::zero();
  for (size_t i = 0; i < blocked; i += Ops::LANES) {
    const typename Ops::V weights = Ops::load(w + i);
    accumulatorX = Ops::mulAdd(weights, Ops::load(x + i), accumulatorX);
    accumulatorY = Ops::mulAdd(weights, Ops::load(y + i), accumulatorY);
  }

  sx = Ops::sumLanes(accumulatorX);
  sy = Ops::sumLanes(accumulatorY);
  simd::forFewerThanABlock<ISet>(n - blocked, [&](const size_t k) {
    const size_t i = blocked + k;
    sx = Scalar::mulAdd(w[i], x[i], sx);
    sy = Scalar::mulAdd(w[i], y[i], sy);
  });
}

template <InstructionSet ISet>
void VectorKernels<ISet>::distributionWithDerivative(const double cA, const double *Ts, const double *dTsdV,
                                                     const double X, const double dX, const size_t len, double *c,
                                                     double *dc) noexcept
{
  using Ops = simd::SimdOps<ISet>;
  using Scalar = simd::ScalarOps<ISet>;
  assert(simd::misalignment<ISet>(c) == simd::misalignment<ISet>(dc));

  const double invX = 1.0 / X;
  const double invX2 = invX * invX;
  const simd::DistributionStep<ISet, Scalar> scalarStep(cA, X, dX, invX, invX2);
  const simd::DistributionStep<ISet, Ops> blockStep(Ops::broadcast(cA), Ops::broadcast(X), Ops::broadcast(dX),
                                                    Ops::broadcast(invX), Ops::broadcast(invX2));

  const auto scalarAt = [&](const size_t j) { scalarStep(Ts[j], dTsdV[j], c[j], dc[j]); };

  // Scalar steps up to the first aligned element of c, blocks, and the rest one by one.
  const size_t toAlignment = simd::elementsToAlignment<ISet>(c);
  const size_t head = toAlignment < len ? toAlignment : len;
  simd::forFewerThanABlock<ISet>(head, scalarAt);
  size_t j = head;
  for (; j + Ops::LANES <= len; j += Ops::LANES) {
    typename Ops::V cBlock;
    typename Ops::V dcBlock;
    blockStep(Ops::loadu(Ts + j), Ops::loadu(dTsdV + j), cBlock, dcBlock);
    Ops::store(c + j, cBlock);
    Ops::store(dc + j, dcBlock);
  }
  const size_t blocksEnd = j;
  simd::forFewerThanABlock<ISet>(len - blocksEnd, [&](const size_t k) { scalarAt(blocksEnd + k); });
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_VECTORKERNELDEFINITIONS_H
