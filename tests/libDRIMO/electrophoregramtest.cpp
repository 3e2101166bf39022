#include <gtest/gtest.h>

#include <libQORVETShared/owned.h>

#include "handmaderesults.h"
#include "plotter/electrophoregram.h"

using namespace QORVET::DRIMO;
using QORVET::Owned;
using QORVET::Vec;
using testing_support::HandMadeResults;

namespace {

Owned<Vec<EFGPair>> plotOnThreads(const HandMadeResults &tree, const double plotToTime, const size_t threadCount)
{
  Vec<EFGPair> *efg = nullptr;
  EXPECT_EQ(makeElectrophoregram(efg, tree.results(), 20000.0, 0.5, 0.4, 50.0, 1e-3, EFGResponseType::Conductivity,
                                 nullptr, plotToTime, threadCount),
            OK);
  return Owned<Vec<EFGPair>>(efg);
}

} // namespace

// Each pass writes disjoint slices and the zones are added one pass after the other, so every
// sample sees the same operations in the same order however the time axis is split.
TEST(ElectrophoregramThreads, TraceDoesNotDependOnTheNumberOfThreads)
{
  // Three overlapping zones near 200 s, one with a dispersion term of each sign.
  const HandMadeResults tree({0.0159, 4.76, 10.0}, {
                                                       {0.0, 1.0, 0.0, {0.0170, 4.80, 11.0}, true},
                                                       {0.2, 1.5, -0.3, {0.0165, 4.90, 10.5}, true},
                                                       {-0.2, 1.2, 0.4, {0.0140, 4.70, 9.5}, true},
                                                   });
  // 201.325 s: 8053 samples, a prime, so the slices are uneven; 0.1 s: fewer samples than threads.
  for (const double plotToTime : {0.0, 201.325, 0.1}) {
    const Owned<Vec<EFGPair>> single = plotOnThreads(tree, plotToTime, 1);
    ASSERT_NE(single, nullptr);
    for (const size_t threadCount : {2u, 3u, 7u, 16u, 64u}) {
      SCOPED_TRACE(::testing::Message() << plotToTime << " s on " << threadCount << " threads");
      const Owned<Vec<EFGPair>> many = plotOnThreads(tree, plotToTime, threadCount);
      ASSERT_NE(many, nullptr);
      ASSERT_EQ(many->size(), single->size());
      for (size_t idx = 0; idx < single->size(); idx++) {
        ASSERT_EQ(many->at(idx).time, single->at(idx).time) << "sample " << idx;
        ASSERT_EQ(many->at(idx).value, single->at(idx).value) << "sample " << idx;
      }
    }
  }
}
