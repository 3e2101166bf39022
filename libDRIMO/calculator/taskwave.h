#ifndef QORVET_DRIMO_CALCULATOR_TASKWAVE_H
#define QORVET_DRIMO_CALCULATOR_TASKWAVE_H

#include <cstddef>
#include <type_traits>
#include <utility>
#include <vector>

#include "calculator/orderedtasks.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * One wave of tasks: starts makeTask(n)() for n = 0 .. count - 1, each on a thread of its own
 * (or on this thread when none can be started now, see launchTask()), and returns their results
 * in the order of n. The exception of the lowest failing task leaves after every running task has
 * finished.
 */
template <typename MakeTask>
auto runTaskWave(const size_t count, MakeTask &&makeTask)
{
  using Task = std::invoke_result_t<MakeTask, size_t>;
  using Result = std::invoke_result_t<Task>;

  OrderedTasks<Result> tasks;
  tasks.reserve(count);
  for (size_t n = 0; n < count; n++)
    tasks.start(makeTask(n));

  std::vector<Result> results;
  results.reserve(count);
  tasks.collect([&results](Result result) { results.push_back(std::move(result)); });
  return results;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_TASKWAVE_H
