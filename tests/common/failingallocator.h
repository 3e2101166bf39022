#ifndef ZLX_TESTS_FAILINGALLOCATOR_H
#define ZLX_TESTS_FAILINGALLOCATOR_H

// The test program replaces the global allocation functions, which the libraries it loads then
// use as well, so that one chosen allocation can be made to fail.

#include <cstddef>
#include <ostream>

#include "failureinturn.h"

namespace testing_support {

/*! What a failing allocation raises. */
enum class AllocationFailure {
  OutOfMemory, /*!< std::bad_alloc: memory runs out */
  SizeLimit    /*!< std::length_error, which a container raises for a size beyond its limit */
};

/*! The name of \p failure in the names of parameterised tests. */
inline void PrintTo(const AllocationFailure failure, std::ostream *os)
{
  *os << (failure == AllocationFailure::OutOfMemory ? "OutOfMemory" : "SizeLimit");
}

/*!
 * Makes allocation number \p n (counted from 0, over all threads) from now on fail once with
 * \p failure; an allocation that may not throw returns null instead.
 */
void failAllocation(const size_t n, const AllocationFailure failure = AllocationFailure::OutOfMemory) noexcept;

/*! Stops a pending failure; true when the chosen allocation did fail. */
bool stopFailingAllocations() noexcept;

/*!
 * Runs \p run with the first, second, ... allocation failing with \p failure, until a run no
 * longer reaches the failing allocation, and hands each outcome to \p check with a flag that
 * tells whether an allocation failed in that run. Returns the number of runs with a failed
 * allocation. A \p stride above 1 fails only every stride-th allocation (0, stride, ...), for
 * operations that allocate too often to try each.
 */
template <typename Run, typename Check>
size_t failEachAllocationInTurn(Run run, Check check, const AllocationFailure failure = AllocationFailure::OutOfMemory,
                                const size_t stride = 1)
{
  const auto arm = [failure](const size_t n) { failAllocation(n, failure); };
  return failEachInTurn(arm, stopFailingAllocations, run, check, stride);
}

} // namespace testing_support

#endif // ZLX_TESTS_FAILINGALLOCATOR_H
