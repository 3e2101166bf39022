/*
 * Checks how samples are divided among workers and that a pass over the slices reaches each sample
 * once. makeSampleSlices() yields half-open ranges, which runSlicedPass() hands to a callback. The
 * table fixes the exact borders, and the second test counts visits through a real pass.
 */
#include <gtest/gtest.h>

#include <vector>

#include "plotter/slicedpass.h"

using namespace QORVET::DRIMO;

namespace {

struct SliceCase {
  size_t sampleCount;
  size_t threadCount;
  std::vector<std::pair<size_t, size_t>> slices;
};

} // namespace

TEST(SlicedPass, ContiguousSlicesThatStopAtTheLastSample)
{
  const SliceCase cases[] = {
      // ceil(13 / 8) = 2 samples each: seven slices, the eighth worker would start beyond the end.
      {13, 8, {{0, 2}, {2, 4}, {4, 6}, {6, 8}, {8, 10}, {10, 12}, {12, 13}}},
      {10, 3, {{0, 4}, {4, 8}, {8, 10}}},
      {12, 4, {{0, 3}, {3, 6}, {6, 9}, {9, 12}}},
      {5, 8, {{0, 1}, {1, 2}, {2, 3}, {3, 4}, {4, 5}}},
      {7, 1, {{0, 7}}},
      {7, 0, {{0, 7}}}, // no thread count still means one worker
      {0, 4, {}},
  };
  for (const SliceCase &c : cases) {
    SCOPED_TRACE(::testing::Message() << c.sampleCount << " samples, " << c.threadCount << " threads");
    const std::vector<SampleSlice> slices = makeSampleSlices(c.sampleCount, c.threadCount);
    // An assertion, because the loop below indexes both lists and must not run past the shorter
    // one.
    ASSERT_EQ(slices.size(), c.slices.size());
    for (size_t idx = 0; idx < slices.size(); idx++) {
      EXPECT_EQ(slices[idx].begin, c.slices[idx].first) << "slice " << idx;
      EXPECT_EQ(slices[idx].end, c.slices[idx].second) << "slice " << idx;
    }
  }
}

TEST(SlicedPass, EverySampleIsWorkedOnOnce)
{
  std::vector<int> visits(1001, 0);
  const std::vector<SampleSlice> slices = makeSampleSlices(visits.size(), 7);
  int *counts = visits.data();
  // 1001 samples for 7 workers give slices of 143. The counters are plain ints without a lock,
  // which works only because slices never overlap.
  ASSERT_EQ(runSlicedPass(slices,
                          [counts](const SampleSlice &slice) {
                            for (size_t idx = slice.begin; idx < slice.end; idx++)
                              counts[idx]++;
                          }),
            OK);
  for (size_t idx = 0; idx < visits.size(); idx++)
    ASSERT_EQ(visits[idx], 1) << "sample " << idx;
}

// The count differs between machines, so only the lower bound can be tested.
TEST(SlicedPass, AtLeastOneHardwareThread) { EXPECT_GE(hardwareThreadCount(), 1u); }
