#include "plotter/slicedpass.h"

#include <algorithm>

namespace QORVET {
namespace DRIMO {

std::vector<SampleSlice> makeSampleSlices(const size_t sampleCount, const size_t threadCount)
{
  std::vector<SampleSlice> slices;
  const size_t workers = std::max<size_t>(threadCount, 1);
  const size_t sliceSize = sampleCount / workers + (sampleCount % workers != 0 ? 1 : 0);
  for (size_t begin = 0; begin < sampleCount; begin += sliceSize)
    slices.push_back({begin, std::min(begin + sliceSize, sampleCount)});
  return slices;
}

size_t hardwareThreadCount() noexcept { return std::max<size_t>(std::thread::hardware_concurrency(), 1); }

namespace internal {

void joinAll(std::vector<std::thread> &workers) noexcept
{
  // Cannot fail here: every worker is joinable and none of them is this thread.
  for (std::thread &worker : workers)
    worker.join();
}

} // namespace internal

} // namespace DRIMO
} // namespace QORVET
