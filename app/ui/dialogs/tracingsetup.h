#ifndef TRACINGSETUP_H
#define TRACINGSETUP_H

#include <cstdint>
#include <vector>

#include <QString>

/*!
 * What the model library traces during a calculation and where the trace goes. The main window
 * keeps one and switches the library's tracepoints by it before every calculation.
 */
class TracingSetup {
public:
  class TracepointState {
  public:
    int32_t id; /*!< the library's tracepoint id */
    bool enabled;
  };

  QString outputFile;                       /*!< the trace file; empty while none is chosen */
  std::vector<TracepointState> tracepoints; /*!< in the order of the list the setup was made over */
  bool tracingEnabled = false;
};

#endif // TRACINGSETUP_H
