/*
 * Tests the tracer template on a three-value enum of its own, apart from the model's tracepoints.
 * Trace sites write through the macro into the single tracer of that enum, and the tests read the
 * text back with logged(). The fixture switches everything off and clears the log after each test,
 * because that tracer outlives them all.
 */
#include <gtest/gtest.h>

#include <locale>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tracing/tracer.h"

namespace {

enum class TestTracepoint : int32_t { FIRST = 0, SECOND = 1, THIRD = 2 };

} // namespace

// An explicit specialization has to be declared in a namespace enclosing the template and before
// its first use, so it stands between the two unnamed namespaces. The descriptions are in the
// order of the enum values.
template <>
struct QORVET::TracepointTable<TestTracepoint> {
  static constexpr int32_t count = 3;
  static constexpr const char *descriptions[count] = {"first", "second", "third"};
};

using namespace QORVET;

namespace {

using TestTracer = Tracer<TestTracepoint>;

class TracerTest : public ::testing::Test {
protected:
  void TearDown() override
  {
    tracer().setAllEnabled(false);
    tracer().logged(false);
  }

  static TestTracer &tracer() { return TRACER_INSTANCE<TestTracepoint>(); }
};

/*! Decimal comma, as in many of the locales the host program runs in. */
struct CommaDecimalPoint : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
};

} // namespace

TEST_F(TracerTest, TracepointThatIsOffEvaluatesNothing)
{
  int evaluated = 0;
  const auto expensive = [&evaluated] {
    evaluated++;
    return std::string("composition");
  };

  _QORVET_TRACE(TestTracepoint::SECOND, "Equilibrium ", expensive());
  EXPECT_EQ(evaluated, 0);
  EXPECT_EQ(tracer().logged(true), "");

  tracer().setEnabled(TestTracepoint::SECOND, true);
  // FIRST is still off, so of these two sites only the second evaluates its argument, which brings
  // the counter to 1.
  _QORVET_TRACE(TestTracepoint::FIRST, "Equilibrium ", expensive());
  _QORVET_TRACE(TestTracepoint::SECOND, "Equilibrium ", expensive());
  EXPECT_EQ(evaluated, 1);
  EXPECT_EQ(tracer().logged(true), "Equilibrium composition\n");
}

TEST_F(TracerTest, NumbersUseSixSignificantDigitsAndADecimalPoint)
{
  // 123456 just fits six digits, while 1234567 is rounded to 1.23457e+06. On the small side 0.0001
  // stays in fixed notation and 1.234e-5 changes to an exponent.
  const struct {
    double value;
    const char *text;
  } cases[] = {
    {2.5, "2.5"},          {-1.0, "-1"},          {123456.0, "123456"},    {1234567.0, "1.23457e+06"},
    {0.0001, "0.0001"},    {1.234e-5, "1.234e-05"}, {3.14159265, "3.14159"}, {1e-13, "1e-13"},
  };

  // The global locale of the host must not leak into the log.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new CommaDecimalPoint));
  for (const auto &c : cases)
    EXPECT_EQ((TracepointLogger<TestTracepoint, TestTracepoint::FIRST>::format("c = ", c.value, " mM")),
              std::string("c = ") + c.text + " mM");
  // A failed EXPECT does not leave the loop, so the earlier locale is put back for the tests that
  // follow.
  std::locale::global(previous);
}

TEST_F(TracerTest, ConcurrentMessagesStayWhole)
{
  tracer().setAllEnabled(true);
  constexpr int threadCount = 8;
  constexpr int messageCount = 200;
  const std::string padding(100, '.');

  std::vector<std::thread> threads;
  // t changes while the threads run, so each takes a copy; padding outlives them because they are
  // joined below.
  for (int t = 0; t < threadCount; t++)
    threads.emplace_back([t, &padding] {
      for (int m = 0; m < messageCount; m++)
        _QORVET_TRACE(TestTracepoint::THIRD, "thread ", t, " message ", m, padding);
    });
  for (auto &thread : threads)
    thread.join();

  std::istringstream log(tracer().logged(false));
  std::set<std::string> lines;
  for (std::string line; std::getline(log, line);)
    lines.insert(line);
  // Thread and message numbers make 8 * 200 = 1600 different lines, so a lost one lowers the
  // count.
  ASSERT_EQ(lines.size(), static_cast<size_t>(threadCount * messageCount));
  // The number of lines could still match if some were mixed up, so each full text is looked up.
  for (int t = 0; t < threadCount; t++)
    for (int m = 0; m < messageCount; m++)
      EXPECT_EQ(lines.count("thread " + std::to_string(t) + " message " + std::to_string(m) + padding), 1u);
}

TEST_F(TracerTest, DescriptorsFromAGivenIdInIdOrder)
{
  std::vector<Tracepoint<TestTracepoint>> list;
  TRACEPOINT_INFO_BUILD(list, TestTracepoint::SECOND);
  // Starting at SECOND leaves out FIRST: 3 - 1 = 2 entries.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, TestTracepoint::SECOND);
  EXPECT_STREQ(list[0].description, "second");
  EXPECT_EQ(list[1].id, TestTracepoint::THIRD);
  EXPECT_STREQ(list[1].description, "third");
}
