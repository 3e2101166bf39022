#ifndef QORVET_KELB_VECMATH_SIMDOPS_H
#define QORVET_KELB_VECMATH_SIMDOPS_H

#include "instructionset.h"

namespace QORVET {
namespace KELB {
namespace simd {

/*!
 * The lane operations of one vector instruction set: its vector type V of LANES doubles,
 * aligned and unaligned loads, arithmetic with the multiply-add pairs (fused for FMA3), and
 * the few steps of 10^(-x) that need the lanes. Specialised in simdops_sse2.h and
 * simdops_avx.h, which only that instruction set's kernel units may include.
 */
template <InstructionSet ISet>
struct SimdOps;

} // namespace simd
} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_SIMDOPS_H
