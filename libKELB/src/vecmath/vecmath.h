#ifndef QORVET_KELB_VECMATH_VECMATH_H
#define QORVET_KELB_VECMATH_VECMATH_H

#include "instructionset.h"

namespace QORVET {
namespace KELB {

/*!
 * Per-instruction-set kernel object of 10^(-x) over blocks of doubles, owned by each Newton
 * solver. An instruction set has kernels once its VecMath is defined; the scalar code needs
 * no state.
 */
template <InstructionSet ISet>
class VecMath;

template <>
class VecMath<GENERIC> {};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_VECMATH_H
