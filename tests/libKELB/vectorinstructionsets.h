#ifndef ZLX_TESTS_KELB_VECTORINSTRUCTIONSETS_H
#define ZLX_TESTS_KELB_VECTORINSTRUCTIONSETS_H

// Typed tests over the vector instruction sets, each skipped on a processor without it, and
// the measures that compare their kernels with the scalar code and with exact values.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "alignedallocator.h"
#include "kelbreal.h"
#include "processorinstructionsets.h"

namespace kelb_tests {

template <QORVET::KELB::InstructionSet ISet>
struct InstructionSetTag {
  static constexpr QORVET::KELB::InstructionSet value = ISet;
};

using VectorInstructionSets =
    ::testing::Types<InstructionSetTag<QORVET::KELB::SSE2>, InstructionSetTag<QORVET::KELB::AVX>,
                     InstructionSetTag<QORVET::KELB::FMA3>>;

struct InstructionSetNames {
  template <typename Tag>
  static std::string GetName(int)
  {
    return nameOf(Tag::value);
  }
};

/*! Runs only where this processor has the instruction set of \p Tag. */
template <typename Tag>
class VectorInstructionSetTest : public ::testing::Test {
protected:
  static constexpr QORVET::KELB::InstructionSet ISET = Tag::value;
  using Allocator = QORVET::KELB::AlignedAllocator<double, ISET>;

  void SetUp() override
  {
    if (!runsOnThisProcessor(ISET))
      GTEST_SKIP() << "this processor lacks the instruction set";
  }
};

/*! Distance of two finite doubles of equal sign in units in the last place. */
inline int64_t ulpDistance(const double a, const double b)
{
  int64_t ia;
  int64_t ib;
  std::memcpy(&ia, &a, sizeof ia);
  std::memcpy(&ib, &b, sizeof ib);
  return ia > ib ? ia - ib : ib - ia;
}

/*! 10^(-x) rounded to the nearest double from a 200-bit computation. */
inline double exactExp10m(const double x)
{
  const QORVET::KELB::MPReal ten(10, 200);
  return mpfr::pow(ten, -QORVET::KELB::MPReal(x, 200)).toDouble(MPFR_RNDN);
}

} // namespace kelb_tests

#endif // ZLX_TESTS_KELB_VECTORINSTRUCTIONSETS_H
