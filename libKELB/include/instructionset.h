#ifndef QORVET_KELB_INSTRUCTIONSET_H
#define QORVET_KELB_INSTRUCTIONSET_H

#include <cstdint>

namespace QORVET {
namespace KELB {

/*!
 * Instruction set whose kernels a solver uses for its vector arithmetic; chosen once per
 * solver from the processor's SIMD support. All instances solve the same equations with the
 * same limits; their results agree to rounding, not bit for bit.
 */
enum InstructionSet : int32_t {
  GENERIC = 0, /*!< scalar code, arrays aligned to 16 bytes */
  SSE2 = 1,    /*!< blocks of two doubles, arrays aligned to 16 bytes */
  AVX = 2,     /*!< blocks of four doubles, arrays aligned to 32 bytes */
  FMA3 = 3     /*!< the AVX blocks with fused multiply-add */
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_INSTRUCTIONSET_H
