#ifndef ZLX_TESTS_FAILUREINTURN_H
#define ZLX_TESTS_FAILUREINTURN_H

#include <cstddef>

namespace testing_support {

/*!
 * Runs \p run with failure number 0, 1, ... armed by \p arm, until a run no longer reaches the
 * armed failure, and hands each outcome to \p check with a flag that tells whether the failure
 * happened in that run (\p stop disarms and answers that). Returns the number of runs with a
 * failure. A \p stride above 1 arms only every stride-th failure (0, stride, ...), for operations
 * that allocate too often to try each.
 */
template <typename Arm, typename Stop, typename Run, typename Check>
size_t failEachInTurn(Arm arm, Stop stop, Run run, Check check, const size_t stride = 1)
{
  for (size_t n = 0, runs = 0;; n += stride, ++runs) {
    arm(n);
    const auto outcome = run();
    const bool failed = stop();
    check(outcome, failed);
    if (!failed)
      return runs;
  }
}

} // namespace testing_support

#endif // ZLX_TESTS_FAILUREINTURN_H
