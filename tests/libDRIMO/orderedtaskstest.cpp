/*
 * Checks a queue of futures that hands results over in the order the tasks were added, whichever
 * finishes first. The tests cover threaded and deferred tasks, a task that throws while later ones
 * still run, and tasks dropped without being collected.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <thread>
#include <vector>

#include "calculator/orderedtasks.h"

using QORVET::DRIMO::Calculator::launchTask;
using QORVET::DRIMO::Calculator::OrderedTasks;

namespace {

/*! Task i sleeps longer the earlier it starts, so threads finish in reverse order. */
int slowFirst(const int idx, const int count)
{
  // With six tasks, task 0 sleeps 30 ms and task 5 only 5 ms.
  std::this_thread::sleep_for(std::chrono::milliseconds(5 * (count - idx)));
  return idx * idx;
}

} // namespace

TEST(OrderedTasks, ResultsComeInStartOrderWithThreadsAndDeferred)
{
  constexpr int count = 6;
  // Async tasks start at once, whereas deferred ones run only when collect asks for their result.
  // Both must give the same order.
  for (const auto policy : {std::launch::async, std::launch::deferred}) {
    OrderedTasks<int> tasks;
    tasks.reserve(count);
    for (int idx = 0; idx < count; idx++)
      tasks.add(std::async(policy, slowFirst, idx, count));

    std::vector<int> results;
    tasks.collect([&results](const int value) { results.push_back(value); });
    EXPECT_EQ(results, (std::vector<int>{0, 1, 4, 9, 16, 25}));
  }
}

TEST(OrderedTasks, LaunchedTaskRunsOnAThreadOfItsOwn)
{
  // A deferred task would run inside get() on the calling thread, and the two ids would then be
  // equal.
  std::future<std::thread::id> future = launchTask([]() { return std::this_thread::get_id(); });
  EXPECT_NE(future.get(), std::this_thread::get_id());
}

TEST(OrderedTasks, FailureLeavesOnlyAfterTheLaterTasksHaveFinished)
{
  constexpr int count = 5;
  std::atomic<int> finished{0};
  std::vector<int> collected;

  try {
    // Declared inside the try block, so the queue is destroyed before the handler runs. The
    // counter lives outside and outlasts every task that refers to it.
    OrderedTasks<int> tasks;
    tasks.reserve(count);
    for (int idx = 0; idx < count; idx++) {
      tasks.start([idx, &finished]() {
        // The later tasks outlast the failing one by far.
        std::this_thread::sleep_for(std::chrono::milliseconds(idx > 2 ? 100 : 1));
        // Counted before the throw, so the failing task is included and the total reaches 5.
        finished++;
        if (idx == 2)
          throw std::runtime_error("third");
        return idx;
      });
    }
    tasks.collect([&collected](const int value) { collected.push_back(value); });
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error &ex) {
    EXPECT_STREQ(ex.what(), "third");
    EXPECT_EQ(finished.load(), count);
  }
  // Results before the failure were already handed over; those of tasks 3 and 4 are dropped.
  EXPECT_EQ(collected, (std::vector<int>{0, 1}));
}

TEST(OrderedTasks, UncollectedDeferredTasksNeverRun)
{
  std::atomic<int> runs{0};
  {
    // The inner scope destroys the queue before the counter is read.
    OrderedTasks<int> tasks;
    tasks.add(std::async(std::launch::deferred, [&runs]() { return ++runs; }));
  }
  EXPECT_EQ(runs.load(), 0);
}
