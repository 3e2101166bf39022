#ifndef ZLX_TESTS_HEAPCOUNTER_H
#define ZLX_TESTS_HEAPCOUNTER_H

// Counts the heap allocations of the whole process while a HeapCount lives: malloc and its
// relatives are replaced by forwarders to the C library that count. The same forwarders can make
// one chosen allocation fail, which reaches the C allocations of the libraries as well as
// operator new. The replacements are definitions, so exactly one source file of an executable
// includes this header. AddressSanitizer replaces the same functions itself; under it nothing is
// replaced, nothing is counted, no allocation fails and HEAP_COUNTING is false.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

#include "failureinturn.h"

namespace testing_support {

namespace heap_counter {
constexpr long DISARMED = -1;

inline std::atomic<bool> counting{false};
inline std::atomic<size_t> allocations{0};
inline std::atomic<long> allocationsUntilFailure{DISARMED};
inline std::atomic<bool> failed{false};

inline void note() noexcept
{
  if (counting.load(std::memory_order_relaxed))
    allocations.fetch_add(1, std::memory_order_relaxed);
}

/*! Counts one allocation towards an armed failure; true when this one is to fail. */
inline bool shallFail() noexcept
{
  long left = allocationsUntilFailure.load(std::memory_order_relaxed);
  while (left != DISARMED) {
    const long next = left > 0 ? left - 1 : DISARMED;
    if (allocationsUntilFailure.compare_exchange_weak(left, next, std::memory_order_relaxed)) {
      if (left > 0)
        return false;
      failed = true;
      return true;
    }
  }
  return false;
}
} // namespace heap_counter

/*! Makes heap allocation number \p n (counted from 0, on any thread) from now on fail, once. */
inline void failHeapAllocation(const size_t n) noexcept
{
  heap_counter::failed = false;
  heap_counter::allocationsUntilFailure = static_cast<long>(n);
}

/*! Stops a pending failure; true when the chosen allocation did fail. */
inline bool stopFailingHeapAllocations() noexcept
{
  heap_counter::allocationsUntilFailure = heap_counter::DISARMED;
  return heap_counter::failed;
}

/*!
 * Runs \p run with the first, second, ... heap allocation failing, as failEachInTurn describes.
 * Without HEAP_COUNTING it is one run in which nothing fails.
 */
template <typename Run, typename Check> size_t failEachHeapAllocationInTurn(Run run, Check check)
{
  return failEachInTurn(failHeapAllocation, stopFailingHeapAllocations, run, check);
}

/*! Heap allocations made by any thread while the object lives. */
class HeapCount {
public:
  HeapCount() noexcept
  {
    heap_counter::allocations = 0;
    heap_counter::counting = true;
  }
  ~HeapCount() { heap_counter::counting = false; }
  HeapCount(const HeapCount &) = delete;
  HeapCount &operator=(const HeapCount &) = delete;

  size_t allocations() const noexcept { return heap_counter::allocations.load(); }
};

} // namespace testing_support

#if defined(__SANITIZE_ADDRESS__)

namespace testing_support {
constexpr bool HEAP_COUNTING = false;
} // namespace testing_support

#else

namespace testing_support {
constexpr bool HEAP_COUNTING = true;

namespace heap_counter {
/*! Counts an allocation; true, with errno at ENOMEM as the C library leaves it, when it is to fail. */
inline bool refuse() noexcept
{
  note();
  if (!shallFail())
    return false;
  errno = ENOMEM;
  return true;
}
} // namespace heap_counter
} // namespace testing_support

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void *__libc_memalign(size_t alignment, size_t size);

void *malloc(size_t size) noexcept { return testing_support::heap_counter::refuse() ? nullptr : __libc_malloc(size); }

void *calloc(size_t count, size_t size) noexcept
{
  return testing_support::heap_counter::refuse() ? nullptr : __libc_calloc(count, size);
}

// A refused realloc keeps the block, like a failed one.
void *realloc(void *block, size_t size) noexcept
{
  return testing_support::heap_counter::refuse() ? nullptr : __libc_realloc(block, size);
}

void *memalign(size_t alignment, size_t size) noexcept
{
  return testing_support::heap_counter::refuse() ? nullptr : __libc_memalign(alignment, size);
}

void *aligned_alloc(size_t alignment, size_t size) noexcept
{
  return testing_support::heap_counter::refuse() ? nullptr : __libc_memalign(alignment, size);
}

int posix_memalign(void **block, size_t alignment, size_t size) noexcept
{
  void *allocated = testing_support::heap_counter::refuse() ? nullptr : __libc_memalign(alignment, size);
  if (allocated == nullptr)
    return ENOMEM;
  *block = allocated;
  return 0;
}
} // extern "C"

#endif

#endif // ZLX_TESTS_HEAPCOUNTER_H
