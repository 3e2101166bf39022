/*
 * Drives the exported tracepoint functions: switching by integer id, listing the tracepoints, and
 * reading the log with or without clearing it. Switches and log belong to the whole process, so
 * the fixture resets both after each test and the next one can count on a silent start. Messages
 * come from a refused plotting call and from a trace site written in the test itself, which shows
 * that both ends work on the same tracer.
 */
#include <gtest/gtest.h>

#include <string>

#include <libDRIMO/efgplot.h>
#include <libDRIMO/tracepoints.h>
#include <libQORVETShared/owned.h>

#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using QORVET::FixedString;
using QORVET::Owned;
using QORVET::Vec;

namespace {

// Valid ids run from 0 to 42, so this number is itself the first invalid one. A new tracepoint
// needs a new count here.
constexpr int32_t TRACEPOINT_COUNT = 43;
constexpr int32_t EFG_PLOTTER_INPUT = 32;

// The text is copied into a std::string before the Owned handle gives the library's string back. A
// null log is recorded as a failure and then read as empty, so the caller's comparison still runs.
std::string takeLog(const bool dontClear)
{
  const Owned<FixedString> log(trace(dontClear));
  EXPECT_NE(log, nullptr);
  return log == nullptr ? std::string() : std::string(log->c_str());
}

/*! Each test starts as the library does when it is loaded: everything off, nothing logged. */
class TracepointsTest : public ::testing::Test {
protected:
  // TearDown runs even when a fatal assertion has left the test body early, so the reset cannot be
  // skipped.
  void TearDown() override
  {
    toggleAllTracepoints(false);
    takeLog(false);
  }
};

// The descriptions are separate objects, reached only through the vector's elements, so they go
// first while the vector can still be read.
void destroyInfos(const Vec<TracepointInfo> *infos)
{
  for (size_t idx = 0; idx < infos->size(); idx++)
    infos->at(idx).description->destroy();
  infos->destroy();
}

} // namespace

TEST_F(TracepointsTest, AllOffAndLogEmptyAtLoad)
{
  for (int32_t id = 0; id < TRACEPOINT_COUNT; id++)
    EXPECT_FALSE(tracepointState(id)) << "tracepoint " << id;
  EXPECT_EQ(takeLog(false), "");
}

TEST_F(TracepointsTest, SwitchingOneOrAll)
{
  toggleTracepoint(5, true);
  // Going through every id shows that the switch touched no neighbour as well as that it worked.
  for (int32_t id = 0; id < TRACEPOINT_COUNT; id++)
    EXPECT_EQ(tracepointState(id), id == 5) << "tracepoint " << id;

  toggleAllTracepoints(true);
  for (int32_t id = 0; id < TRACEPOINT_COUNT; id++)
    EXPECT_TRUE(tracepointState(id)) << "tracepoint " << id;

  // 42 is the last valid id; 41 must stay on beside it.
  toggleTracepoint(42, false);
  EXPECT_FALSE(tracepointState(42));
  EXPECT_TRUE(tracepointState(41));

  toggleAllTracepoints(false);
  for (int32_t id = 0; id < TRACEPOINT_COUNT; id++)
    EXPECT_FALSE(tracepointState(id)) << "tracepoint " << id;
}

TEST_F(TracepointsTest, InvalidIdsAreIgnored)
{
  // 43 and -1 lie just outside the valid range, the other two at the ends of int32_t.
  for (const int32_t id : {TRACEPOINT_COUNT, -1, INT32_MIN, INT32_MAX}) {
    toggleTracepoint(id, true);
    EXPECT_FALSE(tracepointState(id)) << "id " << id;
  }
  // An ignored id must not have switched a valid tracepoint instead.
  for (int32_t id = 0; id < TRACEPOINT_COUNT; id++)
    EXPECT_FALSE(tracepointState(id)) << "tracepoint " << id;
}

TEST_F(TracepointsTest, ListsEveryTracepointInIdOrder)
{
  const Vec<TracepointInfo> *infos = tracepointInfo();
  ASSERT_NE(infos, nullptr);
  // The loop below indexes up to the count, so a wrong size has to end the test here.
  ASSERT_EQ(infos->size(), static_cast<size_t>(TRACEPOINT_COUNT));
  for (int32_t id = 0; id < TRACEPOINT_COUNT; id++) {
    EXPECT_EQ(infos->at(id).id, id);
    ASSERT_NE(infos->at(id).description, nullptr);
  }

  const auto description = [infos](const size_t id) { return std::string(infos->at(id).description->c_str()); };
  EXPECT_EQ(description(0), "makeCZEsystemError");
  EXPECT_EQ(description(7), "Ionic moblities corrected to ionic strength");
  EXPECT_EQ(description(8), description(7)); // the corrected and the effective mobilities share it
  EXPECT_EQ(description(20), "dM1/dC Kroenecker delta");
  EXPECT_EQ(description(29), "Mobility and total charge of ionic form used in Nermst-Einstein equation");
  EXPECT_EQ(description(32), "Input parameters for EFG plotter");
  EXPECT_EQ(description(42), "Diffusion coefficients");
  destroyInfos(infos);
}

TEST_F(TracepointsTest, SwitchedOnTracepointWritesItsMessage)
{
  // A concentration trace without a constituent is refused, but its arguments are logged first.
  const auto plot = [] {
    Vec<EFGPair> *efg = nullptr;
    const Results results{};
    const RetCode tRet = plotElectrophoregram(efg, results, -30000.0, 0.5, 0.4, 12.5, 5e-5,
                                              EFGResponseType::Concentration, nullptr, 0.0);
    EXPECT_EQ(tRet, E_INVALID_ARGUMENT);
    EXPECT_EQ(efg, nullptr);
    return tRet;
  };

  // The same refused call with the tracepoint off must leave no text.
  plot();
  EXPECT_EQ(takeLog(true), "");

  toggleTracepoint(EFG_PLOTTER_INPUT, true);
  plot();
  const std::string message = "EFG plotter input parameters\n"
                              "Voltage = -30000\n"
                              "Total length = 0.5\n"
                              "Effective length = 0.4\n"
                              "EOF mobility = 12.5\n"
                              "Injection zone length = 5e-05\n"
                              "Response type = Concentration\n"
                              "Constituent name = <nullptr>\n"
                              "Plot to time = 0\n"
                              "\n";
  EXPECT_EQ(takeLog(true), message);
  EXPECT_EQ(takeLog(true), message); // keeping the log leaves it as it was
  EXPECT_EQ(takeLog(false), message);
  EXPECT_EQ(takeLog(true), "");
}

TEST_F(TracepointsTest, TraceSitesInsideTheModelUseTheSwitchesAndTheLogOfTheExportedFunctions)
{
  // One trace log per program: a trace site of the model's internals (here one written in this
  // test) sees what toggleTracepoint switched, and trace() returns what it logged.
  const auto traceSite = [] { _QORVET_TRACE(DRIMOTracing::LINEAR_PROGRESS, "Eigenvectors"); };

  traceSite();
  EXPECT_EQ(takeLog(true), "");

  toggleTracepoint(static_cast<int32_t>(DRIMOTracing::LINEAR_PROGRESS), true);
  traceSite();
  // The site passes only the stage name; the text before it and the line end come from the
  // tracepoint's logger.
  EXPECT_EQ(takeLog(false), "Linear calculations stage: Eigenvectors\n");
}
