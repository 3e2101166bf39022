/*
 * Maps the processor's SIMD flags to a kernel set, testing the widest first; with AVX2 but no
 * FMA3, for instance, the choice falls to AVX.
 */
#include "detectinstructionset.h"

namespace QORVET {
namespace KELB {

InstructionSet instructionSetFor(const CPUSIMD &simd) noexcept
{
  const bool avxBase = simd.AVX && simd.SSE42 && simd.SSE41 && simd.SSSE3;
  if (avxBase && simd.FMA3 && simd.AVX2)
    return FMA3;
  if (avxBase)
    return AVX;
  return simd.SSE2 ? SSE2 : GENERIC;
}

InstructionSet detectInstructionSet() noexcept { return instructionSetFor(cpuSupportedSIMD()); }

} // namespace KELB
} // namespace QORVET
