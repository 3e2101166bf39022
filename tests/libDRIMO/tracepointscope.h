#ifndef ZLX_TESTS_LIBDRIMO_TRACEPOINTSCOPE_H
#define ZLX_TESTS_LIBDRIMO_TRACEPOINTSCOPE_H

// The model keeps one trace log per process. A test that switches tracepoints holds a
// TracepointScope: it starts on an empty log, and when it ends, however the test ends (a failed
// assertion included), every tracepoint is off and the log is empty again, so that no test sees
// what another one switched or traced.

#include <initializer_list>
#include <string>

#include "tracing/drimotracing.h"

namespace tracing_testing {

class TracepointScope {
public:
  using Id = QORVET::DRIMO::DRIMOTracing;

  /*! Empties the log and switches the tracepoints \p switchedOn on. */
  explicit TracepointScope(const std::initializer_list<Id> switchedOn = {})
  {
    takeLog();
    for (const Id id : switchedOn)
      setEnabled(id, true);
  }

  ~TracepointScope()
  {
    setAllEnabled(false);
    takeLog();
  }

  TracepointScope(const TracepointScope &) = delete;
  TracepointScope &operator=(const TracepointScope &) = delete;

  void setEnabled(const Id id, const bool state) { tracer().setEnabled(id, state); }
  void setAllEnabled(const bool state) { tracer().setAllEnabled(state); }

  /*! What has been logged since the last call; the log is empty afterwards. */
  std::string takeLog() { return tracer().logged(false); }

private:
  static QORVET::DRIMO::DRIMOTracer &tracer() { return QORVET::TRACER_INSTANCE<Id>(); }
};

} // namespace tracing_testing

#endif // ZLX_TESTS_LIBDRIMO_TRACEPOINTSCOPE_H
