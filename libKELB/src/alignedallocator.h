#ifndef QORVET_KELB_ALIGNEDALLOCATOR_H
#define QORVET_KELB_ALIGNEDALLOCATOR_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>

#include <libKELB/instructionset.h>

#include "kelbreal.h"
#include "vecmath/vectorwidth.h"

namespace QORVET {
namespace KELB {

/*! Frees an array of AlignedAllocator: the raw block of doubles, the constructed mpreals. */
template <typename KELBReal>
struct RawArrayDeleter {
  void operator()(KELBReal *array) const noexcept
  {
    if constexpr (std::is_same_v<KELBReal, double>)
      std::free(array);
    else
      delete[] array;
  }
};

/*! Sole owner of an array made by AlignedAllocator. */
template <typename KELBReal>
using RawArrayPtr = std::unique_ptr<KELBReal[], RawArrayDeleter<KELBReal>>;

/*!
 * Work arrays of the solver, aligned for the kernels of ISet. Doubles are a zeroed raw block;
 * multiple-precision reals are constructed as zeros at the calling thread's default precision.
 * A failed allocation throws std::bad_alloc.
 */
template <typename KELBReal, InstructionSet ISet>
struct AlignedAllocator {
  static constexpr size_t Alignment = alignmentFor(ISet);

  static RawArrayPtr<KELBReal> allocate(const size_t count)
  {
    if constexpr (std::is_same_v<KELBReal, double>) {
      if (count > (SIZE_MAX - Alignment) / sizeof(double))
        throw std::bad_alloc();
      // aligned_alloc wants a whole number of alignment units, and at least one.
      const size_t bytes = ((count * sizeof(double)) / Alignment + 1) * Alignment;
      auto *block = static_cast<double *>(std::aligned_alloc(Alignment, bytes));
      if (block == nullptr)
        throw std::bad_alloc();
      std::memset(block, 0, bytes);
      return RawArrayPtr<KELBReal>(block);
    } else {
      return RawArrayPtr<KELBReal>(new KELBReal[count]);
    }
  }
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_ALIGNEDALLOCATOR_H
