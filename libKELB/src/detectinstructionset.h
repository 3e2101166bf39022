#ifndef QORVET_KELB_DETECTINSTRUCTIONSET_H
#define QORVET_KELB_DETECTINSTRUCTIONSET_H

#include <libKELB/instructionset.h>
#include <libQORVETShared/cpufeatures.h>

namespace QORVET {
namespace KELB {

/*!
 * The widest instruction set whose kernels \p simd supports: FMA3 needs FMA3, AVX2, AVX,
 * SSE4.2, SSE4.1 and SSSE3; AVX needs AVX, SSE4.2, SSE4.1 and SSSE3; then SSE2; else GENERIC.
 */
InstructionSet instructionSetFor(const CPUSIMD &simd) noexcept;

/*! instructionSetFor() of this processor. */
InstructionSet detectInstructionSet() noexcept;

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DETECTINSTRUCTIONSET_H
