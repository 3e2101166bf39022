#ifndef ZLX_TESTS_HEAPCOUNTER_H
#define ZLX_TESTS_HEAPCOUNTER_H

// Counts the heap allocations of the whole process while a HeapCount lives: malloc and its
// relatives are replaced by forwarders to the C library that count. The replacements are
// definitions, so exactly one source file of an executable includes this header.
// AddressSanitizer replaces the same functions itself; under it nothing is replaced, nothing
// is counted and HEAP_COUNTING is false.

#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>

namespace testing_support {

namespace heap_counter {
inline std::atomic<bool> counting{false};
inline std::atomic<size_t> allocations{0};

inline void note() noexcept
{
  if (counting.load(std::memory_order_relaxed))
    allocations.fetch_add(1, std::memory_order_relaxed);
}
} // namespace heap_counter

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
} // namespace testing_support

extern "C" {
void *__libc_malloc(size_t size);
void *__libc_calloc(size_t count, size_t size);
void *__libc_realloc(void *block, size_t size);
void *__libc_memalign(size_t alignment, size_t size);

void *malloc(size_t size) noexcept
{
  testing_support::heap_counter::note();
  return __libc_malloc(size);
}

void *calloc(size_t count, size_t size) noexcept
{
  testing_support::heap_counter::note();
  return __libc_calloc(count, size);
}

void *realloc(void *block, size_t size) noexcept
{
  testing_support::heap_counter::note();
  return __libc_realloc(block, size);
}

void *memalign(size_t alignment, size_t size) noexcept
{
  testing_support::heap_counter::note();
  return __libc_memalign(alignment, size);
}

void *aligned_alloc(size_t alignment, size_t size) noexcept
{
  testing_support::heap_counter::note();
  return __libc_memalign(alignment, size);
}

int posix_memalign(void **block, size_t alignment, size_t size) noexcept
{
  testing_support::heap_counter::note();
  void *allocated = __libc_memalign(alignment, size);
  if (allocated == nullptr)
    return ENOMEM;
  *block = allocated;
  return 0;
}
} // extern "C"

#endif

#endif // ZLX_TESTS_HEAPCOUNTER_H
