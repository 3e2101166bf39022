#ifndef QORVET_KELB_VECMATH_VECTORWIDTH_H
#define QORVET_KELB_VECMATH_VECTORWIDTH_H

// Block width and alignment of each instruction set's kernels. Plain constants only: the
// kernel translation units of the vector instruction sets include this too.

#include <cstddef>
#include <type_traits>

#include <libKELB/instructionset.h>

namespace QORVET {
namespace KELB {

/*! Byte alignment the block loads of an instruction set's kernels assume. */
constexpr size_t alignmentFor(const InstructionSet iset) noexcept { return (iset == AVX || iset == FMA3) ? 32 : 16; }

/*! Doubles in one vector block: two for SSE2 (and the unused blocks of GENERIC), four for AVX and FMA3. */
constexpr size_t doubleBlockSizeFor(const InstructionSet iset) noexcept { return (iset == AVX || iset == FMA3) ? 4 : 2; }

/*! Block size of an instance: multiple-precision reals are never blocked. */
template <typename KELBReal, InstructionSet ISet>
constexpr size_t blockSizeOf = std::is_same_v<KELBReal, double> ? doubleBlockSizeFor(ISet) : 0;

/*! \p n rounded down to a multiple of \p blockSize; 0 for a block size of 0. */
constexpr size_t nBlock(const size_t n, const size_t blockSize) noexcept
{
  return blockSize == 0 ? 0 : n - n % blockSize;
}

/*! Whether an instance runs the vector kernels (double with SSE2, AVX or FMA3). */
template <typename KELBReal, InstructionSet ISet>
constexpr bool hasVectorKernels = std::is_same_v<KELBReal, double> && ISet != GENERIC;

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_VECTORWIDTH_H
