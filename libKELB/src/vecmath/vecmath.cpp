/*
 * Fills the coefficient vectors of the block exponential and gives their owner aligned heap
 * storage. The constructor copies each scalar coefficient into every lane of a block. Allocation
 * and release form a pair, linked by the malloc pointer kept just below the object.
 */
#include "vecmath/vecmath.h"

#include <cstdint>
#include <cstdlib>
#include <new>

namespace QORVET {
namespace KELB {

template <InstructionSet ISet>
VecMath<ISet>::VecMath() noexcept
    : POne(replicated<ISet>(VecMathCommon::PExp10[0])),
      PTwo(replicated<ISet>(VecMathCommon::PExp10[1])),
      PThree(replicated<ISet>(VecMathCommon::PExp10[2])),
      PFour(replicated<ISet>(VecMathCommon::PExp10[3])),
      QOne(replicated<ISet>(VecMathCommon::QExp10[0])),
      QTwo(replicated<ISet>(VecMathCommon::QExp10[1])),
      QThree(replicated<ISet>(VecMathCommon::QExp10[2]))
{
}

template <InstructionSet ISet>
double VecMath<ISet>::exp10m_single(const double x) noexcept
{
  return VecMathCommon::exp10m_single(x);
}

template <InstructionSet ISet>
void *VecMath<ISet>::operator new(const std::size_t size)
{
  static_assert(ALIGNMENT_BYTES >= sizeof(void *), "the heap pointer is kept below the object");
  // The second test keeps the padded size below from wrapping round to a small allocation.
  if (size == 0 || size > SIZE_MAX - ALIGNMENT_BYTES)
    throw std::bad_alloc();
  void *block = std::malloc(size + ALIGNMENT_BYTES);
  if (block == nullptr)
    throw std::bad_alloc();
  // At least one alignment unit past the start, so the word below the object is in the block.
  const auto start = reinterpret_cast<std::uintptr_t>(block);
  // The mask needs a power-of-two alignment. With 32, a block at 0x1010 gives 0x1030, masked to
  // 0x1020.
  const std::uintptr_t aligned = (start + ALIGNMENT_BYTES) & ~static_cast<std::uintptr_t>(ALIGNMENT_BYTES - 1);
  void **object = reinterpret_cast<void **>(aligned);
  object[-1] = block;
  return object;
}

template <InstructionSet ISet>
void VecMath<ISet>::operator delete(void *object) noexcept
{
  // free() must get the address malloc returned, not the object's; null has no word below it to
  // read.
  if (object != nullptr)
    std::free(static_cast<void **>(object)[-1]);
}

// exp10m has no definition visible here, so these instantiations leave it to the kernel units.
template class VecMath<SSE2>;
template class VecMath<AVX>;
template class VecMath<FMA3>;

} // namespace KELB
} // namespace QORVET
