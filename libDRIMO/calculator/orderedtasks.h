#ifndef QORVET_DRIMO_CALCULATOR_ORDEREDTASKS_H
#define QORVET_DRIMO_CALCULATOR_ORDEREDTASKS_H

#include <chrono>
#include <future>
#include <system_error>
#include <type_traits>
#include <utility>
#include <vector>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * Runs \p task on a thread of its own. When the system cannot start a thread right now, the
 * task is deferred instead and runs on the thread that takes its result.
 */
template <typename Task>
std::future<std::invoke_result_t<Task>> launchTask(Task task)
{
  try {
    return std::async(std::launch::async, task);
  } catch (const std::system_error &ex) {
    if (ex.code() != std::errc::resource_unavailable_try_again)
      throw;
    return std::async(std::launch::deferred, std::move(task));
  }
}

/*!
 * Tasks whose results are taken in the order they were started, so the order of the results
 * does not depend on which task ends first.
 *
 * Whatever leaves the owner of the tasks (a task's exception raised by collect(), a failure to
 * start a task), every running task has finished before the tasks are destroyed; deferred tasks
 * not yet collected are dropped without running.
 */
template <typename Result>
class OrderedTasks {
public:
  OrderedTasks() = default;
  OrderedTasks(const OrderedTasks &) = delete;
  OrderedTasks &operator=(const OrderedTasks &) = delete;
  ~OrderedTasks() noexcept { waitForRunning(); }

  void reserve(const size_t count) { m_futures.reserve(count); }

  /*! Launches \p task with launchTask(). */
  template <typename Task>
  void start(Task task)
  {
    add(launchTask(std::move(task)));
  }

  /*! Takes over a task started elsewhere. */
  void add(std::future<Result> future) { m_futures.push_back(std::move(future)); }

  /*!
   * Hands the result of every task not yet collected to \p sink, in start order. The exception of
   * a task, or of \p sink, leaves at once; the tasks after it stay uncollected.
   */
  template <typename Sink>
  void collect(Sink &&sink)
  {
    while (m_collected < m_futures.size()) {
      std::future<Result> &future = m_futures[m_collected++];
      sink(future.get());
    }
  }

private:
  void waitForRunning() noexcept
  {
    for (size_t idx = m_collected; idx < m_futures.size(); idx++) {
      const std::future<Result> &future = m_futures[idx];
      if (future.valid() && future.wait_for(std::chrono::seconds(0)) != std::future_status::deferred)
        future.wait();
    }
  }

  std::vector<std::future<Result>> m_futures;
  size_t m_collected = 0;
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_ORDEREDTASKS_H
