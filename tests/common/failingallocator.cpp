#include "failingallocator.h"

#include <cstdlib>
#include <new>

namespace {

constexpr long DISARMED = -1;
long g_allocationsUntilFailure = DISARMED; // the tests run on one thread
bool g_failed = false;

bool allocationShallFail() noexcept
{
  if (g_allocationsUntilFailure == DISARMED)
    return false;
  if (g_allocationsUntilFailure-- > 0)
    return false;
  g_allocationsUntilFailure = DISARMED;
  g_failed = true;
  return true;
}

void *allocate(const std::size_t size) noexcept
{
  return allocationShallFail() ? nullptr : std::malloc(size == 0 ? 1 : size);
}

void *allocateOrThrow(const std::size_t size)
{
  void *memory = allocate(size);
  if (memory == nullptr)
    throw std::bad_alloc();
  return memory;
}

} // namespace

namespace testing_support {

void failAllocation(const size_t n) noexcept
{
  g_failed = false;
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
