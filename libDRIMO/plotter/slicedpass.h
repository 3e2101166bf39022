#ifndef QORVET_DRIMO_PLOTTER_SLICEDPASS_H
#define QORVET_DRIMO_PLOTTER_SLICEDPASS_H

// One pass over the samples of a trace, spread over worker threads that each take a contiguous
// slice of the time axis. The slices are disjoint, so the workers need no lock.

#include <cstddef>
#include <thread>
#include <vector>

#include <libDRIMO/drimoretcode.h>

#include "internal/failurecodes.h"

namespace QORVET {
namespace DRIMO {

/*! Samples [begin, end) of a trace. */
struct SampleSlice {
  size_t begin;
  size_t end;
};

/*!
 * Slices of \p sampleCount samples for \p threadCount workers (at least 1): each of ceil(N / n)
 * samples in order, the last one shorter; only slices that hold samples, so none reaches beyond
 * the last sample and an empty trace has none. Throws std::bad_alloc.
 */
std::vector<SampleSlice> makeSampleSlices(const size_t sampleCount, const size_t threadCount);

/*! Number of hardware threads, at least 1. */
size_t hardwareThreadCount() noexcept;

namespace internal {

void joinAll(std::vector<std::thread> &workers) noexcept;

} // namespace internal

/*!
 * Runs \p work (callable as work(const SampleSlice &), not throwing) on one thread per slice
 * and returns when all have finished. E_NO_MEMORY when the thread records cannot be allocated,
 * E_INTERNAL_ERROR when a thread cannot be started; either after the workers already started
 * have finished.
 */
template <typename Work> RetCode runSlicedPass(const std::vector<SampleSlice> &slices, const Work &work) noexcept
{
  std::vector<std::thread> workers;
  RetCode tRet = OK;
  try {
    workers.reserve(slices.size());
    for (const SampleSlice &slice : slices)
      workers.emplace_back([&work, slice] { work(slice); });
  } catch (...) {
    tRet = failureCode<RetCode>();
  }
  internal::joinAll(workers);
  return tRet;
}

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_PLOTTER_SLICEDPASS_H
