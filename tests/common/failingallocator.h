#ifndef ZLX_TESTS_FAILINGALLOCATOR_H
#define ZLX_TESTS_FAILINGALLOCATOR_H

// The test program replaces the global allocation functions, which the libraries it loads then
// use as well, so that one chosen allocation can be made to fail.

#include <cstddef>

#include "failureinturn.h"

namespace testing_support {

/*! Makes allocation number \p n (counted from 0) from now on fail, once. */
void failAllocation(const size_t n) noexcept;

/*! Stops a pending failure; true when the chosen allocation did fail. */
bool stopFailingAllocations() noexcept;

/*!
 * Runs \p run with the first, second, ... allocation failing, until a run no longer reaches the
 * failing allocation, and hands each outcome to \p check with a flag that tells whether an
 * allocation failed in that run. Returns the number of runs with a failed allocation.
 */
template <typename Run, typename Check> size_t failEachAllocationInTurn(Run run, Check check)
{
  return failEachInTurn(failAllocation, stopFailingAllocations, run, check);
}

} // namespace testing_support

#endif // ZLX_TESTS_FAILINGALLOCATOR_H
