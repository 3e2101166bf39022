/*
 * Replaces global new and delete with malloc and free, plus a countdown that makes one chosen
 * allocation fail. The throwing and nothrow forms of new both go through allocate, so they draw on
 * the same count. failAllocation arms the countdown; stopFailingAllocations ends it and tells
 * whether it ran out.
 */
#include "failingallocator.h"

#include <atomic>
#include <cstdlib>
#include <new>
#include <stdexcept>

namespace {

using testing_support::AllocationFailure;

constexpr long DISARMED = -1;
// Allocations still to pass before the one that fails; libraries allocate on threads of their own.
std::atomic<long> g_allocationsUntilFailure{DISARMED};
std::atomic<bool> g_failed{false};
AllocationFailure g_failure = AllocationFailure::OutOfMemory; // set while disarmed

bool allocationShallFail() noexcept
{
  long remaining = g_allocationsUntilFailure.load();
  while (remaining != DISARMED) {
    // A count of 2 lets two allocations pass (2 to 1, 1 to 0); the third finds 0, disarms and
    // fails. A failed exchange reloads remaining, so just one thread can take the 0.
    const long next = remaining > 0 ? remaining - 1 : DISARMED;
    if (g_allocationsUntilFailure.compare_exchange_weak(remaining, next)) {
      if (remaining > 0)
        return false;
      g_failed = true;
      return true;
    }
  }
  return false;
}

void *allocate(const std::size_t size) noexcept
{
  // malloc(0) may return null, which would look like a failure, so size 0 asks for one byte.
  return allocationShallFail() ? nullptr : std::malloc(size == 0 ? 1 : size);
}

void *allocateOrThrow(const std::size_t size)
{
  void *memory = allocate(size);
  if (memory != nullptr)
    return memory;
  // A forced failure has already disarmed the count, so building the exception's message is not
  // refused in turn.
  if (g_failure == AllocationFailure::SizeLimit)
    throw std::length_error("allocation made to fail by the test");
  throw std::bad_alloc();
}

} // namespace

namespace testing_support {

void failAllocation(const size_t n, const AllocationFailure failure) noexcept
{
  g_allocationsUntilFailure = DISARMED;
  g_failed = false;
  g_failure = failure;
  // Armed last, so an allocation that sees the new count also sees the cleared flag and the chosen
  // failure.
  g_allocationsUntilFailure = static_cast<long>(n);
}

bool stopFailingAllocations() noexcept
{
  g_allocationsUntilFailure = DISARMED;
  return g_failed;
}

} // namespace testing_support

void *operator new(std::size_t size) { return allocateOrThrow(size); }
void *operator new[](std::size_t size) { return allocateOrThrow(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void *operator new[](std::size_t size, const std::nothrow_t &) noexcept { return allocate(size); }
void operator delete(void *memory) noexcept { std::free(memory); }
void operator delete[](void *memory) noexcept { std::free(memory); }
void operator delete(void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete[](void *memory, std::size_t) noexcept { std::free(memory); }
void operator delete(void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
void operator delete[](void *memory, const std::nothrow_t &) noexcept { std::free(memory); }
