#ifndef QORVET_DRIMO_TRACEPOINTS_H
#define QORVET_DRIMO_TRACEPOINTS_H

#include <cstdint>

#include <libDRIMO/libdrimo_export.h>
#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/vec.h>

namespace QORVET {
namespace DRIMO {

// The library keeps one trace log for the whole process. Its calculations append messages at
// named tracepoints, ids 0 to 42, each only while it is switched on; all are off at load.
// Switch tracepoints only while no calculation runs.

/*! One tracepoint as listed by tracepointInfo. */
struct TracepointInfo {
  int32_t id;
  FixedString *description; /*!< owned by the receiver */
};

/*!
 * New string with a copy of the whole trace log, owned by the caller, who frees it with
 * destroy(); null when it cannot be made. Unless \p dontClear, the log is emptied (also when the
 * string cannot be made).
 */
LIBDRIMO_EXPORT FixedString *trace(const bool dontClear) noexcept;

/*!
 * New vector of every tracepoint in id order, null when memory runs out. The caller destroys
 * each element's description and then the vector.
 */
LIBDRIMO_EXPORT Vec<TracepointInfo> *tracepointInfo() noexcept;

/*! Whether tracepoint \p id is on; false for an id outside 0 to 42. */
LIBDRIMO_EXPORT bool tracepointState(const int32_t id) noexcept;

/*! Switches tracepoint \p id on or off; an id outside 0 to 42 is ignored. Leaves the log alone. */
LIBDRIMO_EXPORT void toggleTracepoint(const int32_t id, const bool state) noexcept;

/*! Switches every tracepoint on or off. */
LIBDRIMO_EXPORT void toggleAllTracepoints(const bool state) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_TRACEPOINTS_H
