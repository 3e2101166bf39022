// The derivator's memo of the estimate of the unperturbed system: which concentrations reuse it,
// and how concurrent callers share, wait for or bypass one computation.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <future>
#include <new>
#include <string>
#include <thread>
#include <vector>

#include <libQORVETShared/owned.h>
#include <libQORVETShared/vec.h>

#include "derivatives/unperturbedestimate.h"

namespace kelb_tests {
namespace {

using QORVET::KELB::MPReal;
using QORVET::KELB::UnperturbedEstimate;

QORVET::Owned<QORVET::RealVec> vecOf(const std::vector<double> &values)
{
  QORVET::Owned<QORVET::RealVec> vec(QORVET::createRealVec(values.size()));
  for (const double value : values)
    vec->push_back(value);
  return vec;
}

/*! An estimator that counts its calls and marks its estimate with the count. */
class CountingEstimator {
public:
  UnperturbedEstimate::Logarithms operator()() { return UnperturbedEstimate::Logarithms{MPReal(++m_calls)}; }
  int calls() const { return m_calls; }

private:
  std::atomic<int> m_calls{0};
};

/*! Waits until \p condition holds; false after ten seconds, so that a broken memo fails, not hangs. */
template <typename Condition>
bool eventually(const Condition &condition)
{
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline)
      return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

TEST(UnperturbedEstimate, IsReusedOnlyForTheSameBits)
{
  const double one = 1.0;
  const double nextToOne = std::nextafter(one, 2.0);
  const struct {
    std::string what;
    std::vector<double> first;
    std::vector<double> second;
    bool reused;
  } cases[] = {
      {"the same values in another vector", {10.0, 1e-13, one}, {10.0, 1e-13, one}, true},
      {"one value an ulp away", {10.0, 1e-13, one}, {10.0, 1e-13, nextToOne}, false},
      {"0 and -0", {10.0, 0.0}, {10.0, -0.0}, false},
      {"one value more", {10.0, 5.0}, {10.0, 5.0, 0.0}, false},
  };

  for (const auto &c : cases) {
    UnperturbedEstimate memo;
    CountingEstimator estimator;
    const UnperturbedEstimate::Shared first = memo.at(*vecOf(c.first), estimator);
    const UnperturbedEstimate::Shared second = memo.at(*vecOf(c.second), estimator);
    EXPECT_EQ(first == second, c.reused) << c.what;
    EXPECT_EQ(estimator.calls(), c.reused ? 1 : 2) << c.what;
  }
}

TEST(UnperturbedEstimate, NewConcentrationsTakeThePlaceOfTheOld)
{
  UnperturbedEstimate memo;
  CountingEstimator estimator;
  const auto a = vecOf({10.0, 5.0});
  const auto b = vecOf({10.0, 6.0});

  const UnperturbedEstimate::Shared ofA = memo.at(*a, estimator);
  const UnperturbedEstimate::Shared ofB = memo.at(*b, estimator);
  EXPECT_EQ(memo.at(*b, estimator), ofB);
  // The estimate of a handed out stays whole after b replaced it; a is then computed again.
  EXPECT_EQ(ofA->front(), 1);
  EXPECT_NE(memo.at(*a, estimator), ofA);
  EXPECT_EQ(estimator.calls(), 3);

  memo.forget();
  memo.at(*a, estimator);
  EXPECT_EQ(estimator.calls(), 4);
}

TEST(UnperturbedEstimate, ConcurrentCallersShareOneComputation)
{
  constexpr int THREADS = 8;
  UnperturbedEstimate memo;
  const auto concentrations = vecOf({20.0, 10.0, 1e-13});
  std::atomic<int> asking{0};
  std::atomic<int> calls{0};
  // Computes only once every thread has asked, so that the others wait for it.
  const auto slowEstimator = [&] {
    ++calls;
    EXPECT_TRUE(eventually([&] { return asking == THREADS; }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return UnperturbedEstimate::Logarithms{MPReal(42)};
  };

  std::vector<std::future<UnperturbedEstimate::Shared>> results;
  for (int t = 0; t < THREADS; t++) {
    results.push_back(std::async(std::launch::async, [&] {
      ++asking;
      return memo.at(*concentrations, slowEstimator);
    }));
  }
  std::vector<UnperturbedEstimate::Shared> estimates;
  for (auto &result : results)
    estimates.push_back(result.get());

  EXPECT_EQ(calls, 1);
  for (const UnperturbedEstimate::Shared &estimate : estimates)
    EXPECT_EQ(estimate, estimates.front());
}

TEST(UnperturbedEstimate, AFailedComputationLeavesTheWaitersToComputeTheirOwn)
{
  UnperturbedEstimate memo;
  const auto concentrations = vecOf({20.0, 10.0});
  std::atomic<bool> claimed{false};
  std::atomic<bool> secondAsking{false};
  const auto failing = [&]() -> UnperturbedEstimate::Logarithms {
    claimed = true;
    EXPECT_TRUE(eventually([&] { return secondAsking.load(); }));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    throw std::bad_alloc();
  };
  CountingEstimator estimator;

  auto first = std::async(std::launch::async, [&] { return memo.at(*concentrations, failing); });
  auto second = std::async(std::launch::async, [&] {
    EXPECT_TRUE(eventually([&] { return claimed.load(); }));
    secondAsking = true;
    return memo.at(*concentrations, estimator);
  });

  EXPECT_THROW(first.get(), std::bad_alloc);
  const UnperturbedEstimate::Shared estimate = second.get();
  ASSERT_NE(estimate, nullptr);
  EXPECT_EQ(estimate->front(), 1);
  EXPECT_EQ(memo.at(*concentrations, estimator), estimate);
  EXPECT_EQ(estimator.calls(), 1);
}

TEST(UnperturbedEstimate, OtherConcentrationsDoNotWaitForAComputation)
{
  UnperturbedEstimate memo;
  const auto remembered = vecOf({20.0, 10.0});
  const auto other = vecOf({20.0, 11.0});
  std::atomic<bool> claimed{false};
  std::atomic<bool> otherDone{false};
  // Ends only after the call for the other concentrations has returned, which it could not if it
  // waited for this one.
  const auto waitingForTheOther = [&] {
    claimed = true;
    EXPECT_TRUE(eventually([&] { return otherDone.load(); }));
    return UnperturbedEstimate::Logarithms{MPReal(7)};
  };
  CountingEstimator estimator;

  auto computing = std::async(std::launch::async, [&] { return memo.at(*remembered, waitingForTheOther); });
  ASSERT_TRUE(eventually([&] { return claimed.load(); }));
  const UnperturbedEstimate::Shared ofOther = memo.at(*other, estimator);
  otherDone = true;
  EXPECT_EQ(ofOther->front(), 1);
  const UnperturbedEstimate::Shared estimate = computing.get();

  // The memo holds the computation it waited on, not the one beside it.
  EXPECT_EQ(memo.at(*remembered, estimator), estimate);
  memo.at(*other, estimator);
  EXPECT_EQ(estimator.calls(), 2);
}

} // namespace
} // namespace kelb_tests
