#ifndef QORVET_KELB_VECMATH_VECMATH_H
#define QORVET_KELB_VECMATH_VECMATH_H

// Plain declarations only, so that generic code can own a VecMath: the block kernel is
// defined in the instruction set's own translation unit (vectorkernels_<set>.cpp) and takes
// its arguments through memory, never as vector registers.

#include <cstddef>
#include <limits>

#include <libKELB/instructionset.h>

#include "vecmath/vecmathcommon.h"
#include "vecmath/vectorwidth.h"

namespace QORVET {
namespace KELB {

/*! One value in every lane of a block of ISet, aligned for a block load. */
template <InstructionSet ISet>
struct alignas(alignmentFor(ISet)) Lanes {
  double lane[doubleBlockSizeFor(ISet)];
};

template <InstructionSet ISet>
constexpr Lanes<ISet> replicated(const double value) noexcept
{
  Lanes<ISet> lanes{};
  for (double &lane : lanes.lane)
    lane = value;
  return lanes;
}

/*!
 * 10^(-x) over blocks of doubles for a vector instruction set (SSE2, AVX, FMA3), after the
 * Cephes exp10 algorithm, with the coefficients held as ready vectors. Each Newton solver of
 * a vector instruction set owns one; the GENERIC one is empty. Read-only after construction,
 * so any number of threads may use one object.
 */
template <InstructionSet ISet>
class VecMath {
public:
  static constexpr size_t BLOCK_SIZE = doubleBlockSizeFor(ISet);
  static constexpr size_t ALIGNMENT_BYTES = alignmentFor(ISet);

  static constexpr Lanes<ISet> MINUS_ONE = replicated<ISet>(-1.0);
  static constexpr Lanes<ISet> HALF = replicated<ISet>(0.5);
  static constexpr Lanes<ISet> ONE = replicated<ISet>(1.0);
  static constexpr Lanes<ISet> TWO = replicated<ISet>(2.0);
  static constexpr Lanes<ISet> MAXL10 = replicated<ISet>(VecMathCommon::MAXL10);
  static constexpr Lanes<ISet> MINUS_MAXL10 = replicated<ISet>(-VecMathCommon::MAXL10);
  static constexpr Lanes<ISet> LOG210 = replicated<ISet>(VecMathCommon::LOG210);
  static constexpr Lanes<ISet> LG102A = replicated<ISet>(VecMathCommon::LG102A);
  static constexpr Lanes<ISet> LG102B = replicated<ISet>(VecMathCommon::LG102B);
  static constexpr Lanes<ISet> INFS = replicated<ISet>(std::numeric_limits<double>::infinity());

  /*! Fills the coefficient vectors. */
  VecMath() noexcept;

  VecMath(const VecMath &) = delete;
  VecMath &operator=(const VecMath &) = delete;

  /*!
   * y[k] = 10^(-x[k]) for the BLOCK_SIZE lanes of one block; \p x and \p y aligned to
   * ALIGNMENT_BYTES. When any lane lies beyond +-MAXL10 every lane of the block is +inf, also
   * where the true value would underflow. A NaN lane stays NaN.
   */
  void exp10m(const double *x, double *y) const noexcept;

  /*! 10^(-x) of one value, as VecMathCommon::exp10m_single. */
  static double exp10m_single(double x) noexcept;

  /*!
   * ALIGNMENT_BYTES more than \p size from the heap; the object starts at the first aligned
   * position after the start of the block, and the heap pointer is kept in the word below it.
   * Throws std::bad_alloc for a zero size or an exhausted heap.
   */
  static void *operator new(std::size_t size);
  static void operator delete(void *object) noexcept;

  /*! Numerator coefficients of the rational approximation, each replicated in every lane. */
  const Lanes<ISet> POne;
  const Lanes<ISet> PTwo;
  const Lanes<ISet> PThree;
  const Lanes<ISet> PFour;
  /*! Coefficients of its monic denominator. */
  const Lanes<ISet> QOne;
  const Lanes<ISet> QTwo;
  const Lanes<ISet> QThree;
};

/*! The scalar code needs no kernel state. */
template <>
class VecMath<GENERIC> {};

extern template class VecMath<SSE2>;
extern template class VecMath<AVX>;
extern template class VecMath<FMA3>;

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_VECMATH_H
