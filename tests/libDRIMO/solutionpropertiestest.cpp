/*
 * Checks the SolutionProperties value type: its defaults, its copy and move operations and their
 * trace output. sample() and expectSample() hold the same numbers, one to build an object and the
 * other to verify it after a transfer. The tests switch the lifecycle tracepoint on or off and
 * read the log afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "calculator/solutionproperties.h"
#include "tracepointscope.h"
#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using QORVET::DRIMO::Calculator::SolutionProperties;

namespace {

class SolutionPropertiesTest : public ::testing::Test {
protected:
  tracing_testing::TracepointScope tracepoints;

  // The three leading doubles differ from one another, so arguments stored in the wrong member
  // would show up in expectSample().
  static SolutionProperties sample() { return SolutionProperties(1.5, 0.016, 4e-4, {10.0}, {0.4, 2.5e-8, 0.4, 9.6}, {-1.7}); }

  static void expectSample(const SolutionProperties &props)
  {
    EXPECT_EQ(props.bufferCapacity, 1.5);
    EXPECT_EQ(props.conductivity, 0.016);
    EXPECT_EQ(props.ionicStrength, 4e-4);
    EXPECT_EQ(props.analyticalConcentrations, (std::vector<double>{10.0}));
    EXPECT_EQ(props.ionicConcentrations, (std::vector<double>{0.4, 2.5e-8, 0.4, 9.6}));
    EXPECT_EQ(props.effectiveMobilities, (std::vector<double>{-1.7}));
  }
};

} // namespace

TEST_F(SolutionPropertiesTest, DefaultMarksEverythingNotComputed)
{
  const SolutionProperties props;
  // The same -1 that calculateSolutionProperties() reports for a buffer capacity it was not asked
  // for.
  EXPECT_EQ(props.bufferCapacity, -1.0);
  EXPECT_EQ(props.conductivity, -1.0);
  EXPECT_EQ(props.ionicStrength, -1.0);
  EXPECT_TRUE(props.analyticalConcentrations.empty());
  EXPECT_TRUE(props.ionicConcentrations.empty());
  EXPECT_TRUE(props.effectiveMobilities.empty());
}

TEST_F(SolutionPropertiesTest, CopiesAndMovesKeepTheSourceAndAreTraced)
{
  tracepoints.setEnabled(DRIMOTracing::CALCULATOR_OBJECT_LIFECYCLE, true);
  SolutionProperties source = sample();
  // Building the sample is not traced, so the log below starts with the first copy.
  EXPECT_EQ(tracepoints.takeLog(), "");

  const SolutionProperties copied(source);
  // Moving must leave source complete, as it is copied from, moved from again and finally compared
  // with the sample. A move that emptied the vectors would fail here.
  SolutionProperties moved(std::move(source));
  SolutionProperties copyAssigned;
  copyAssigned = source;
  SolutionProperties moveAssigned;
  moveAssigned = std::move(source);

  expectSample(source);
  expectSample(copied);
  expectSample(moved);
  expectSample(copyAssigned);
  expectSample(moveAssigned);
  EXPECT_EQ(tracepoints.takeLog(), "SolutionProperties copy c-tor\n"
                                   "SolutionProperties move c-tor\n"
                                   "SolutionProperties copy assignment\n"
                                   "SolutionProperties move assignment\n");
}

TEST_F(SolutionPropertiesTest, NothingIsTracedWhileTheTracepointIsOff)
{
  // All others stay on, so the empty log shows that this one tracepoint alone governs the
  // lifecycle messages.
  tracepoints.setAllEnabled(true);
  tracepoints.setEnabled(DRIMOTracing::CALCULATOR_OBJECT_LIFECYCLE, false);
  SolutionProperties source = sample();

  SolutionProperties copied(source);
  copied = std::move(source);

  EXPECT_EQ(tracepoints.takeLog(), "");
}
