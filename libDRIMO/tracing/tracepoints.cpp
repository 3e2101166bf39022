/*
 * Implements the exported trace functions on top of the process-wide tracer, which is made by the
 * first call that needs it. The functions are noexcept, so work that may throw runs inside
 * guardedObject or guardedOr and a failure reaches the caller as null or false. Ids arrive as
 * plain integers and are range-checked before they are used as enumeration values.
 */
#include <libDRIMO/tracepoints.h>

#include <string>
#include <vector>

#include <libQORVETShared/containers/vecimpl.h>
#include <libQORVETShared/owned.h>

#include "internal/failurecodes.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {

namespace {

void destroyDescriptions(const Vec<TracepointInfo> &infos) noexcept
{
  for (size_t idx = 0; idx < infos.size(); idx++)
    infos.at(idx).description->destroy();
}

/*! Appends every tracepoint with a copy of its description; false when one cannot be stored. */
bool listTracepoints(Vec<TracepointInfo> &infos)
{
  // The list uses nothing of the tracer, but making it here lets a failure to do so end the
  // listing, and tracepointInfo then returns null.
  static_cast<void>(TRACER_INSTANCE<DRIMOTracing>());

  std::vector<Tracepoint<DRIMOTracing>> tracepoints;
  TRACEPOINT_INFO_BUILD(tracepoints, DRIMOTracing::MAKE_CZESYSTEM_ERROR);

  for (const auto &tracepoint : tracepoints) {
    Owned<FixedString> description(createFixedString(tracepoint.description));
    if (description == nullptr ||
        infos.push_back({static_cast<int32_t>(tracepoint.id), description.get()}) != ::QORVET::OK)
      return false;
    // The stored element holds the pointer from here on; until then an early return still frees
    // the string.
    static_cast<void>(description.release());
  }
  return true;
}

/*! The tracer, or null when it cannot be made. */
DRIMOTracer *tracer() noexcept
{
  return guardedObject([] { return &TRACER_INSTANCE<DRIMOTracing>(); });
}

} // namespace

FixedString *trace(const bool dontClear) noexcept
{
  return guardedObject(
    [dontClear] { return createFixedString(TRACER_INSTANCE<DRIMOTracing>().logged(dontClear).c_str()); });
}

Vec<TracepointInfo> *tracepointInfo() noexcept
{
  Owned<Vec<TracepointInfo>> infos(createQORVETVec<TracepointInfo>(TracepointTable<DRIMOTracing>::count));
  if (infos == nullptr)
    return nullptr;
  if (!guardedOr(false, [&infos] { return listTracepoints(*infos); })) {
    // Destroying the vector does not free the strings its elements point to, so those stored
    // before the failure go first.
    destroyDescriptions(*infos);
    return nullptr;
  }
  return infos.release();
}

bool tracepointState(const int32_t id) noexcept
{
  return isValidTracepoint<DRIMOTracing>(id) && tracepointIsOn(static_cast<DRIMOTracing>(id));
}

void toggleTracepoint(const int32_t id, const bool state) noexcept
{
  // setEnabled dereferences its lookup untested, so an id without a switch, such as 43, has to
  // stop here.
  if (!isValidTracepoint<DRIMOTracing>(id))
    return;
  // Without a tracer there is nothing to switch.
  DRIMOTracer *switches = tracer();
  if (switches != nullptr)
    switches->setEnabled(static_cast<DRIMOTracing>(id), state);
}

void toggleAllTracepoints(const bool state) noexcept
{
  DRIMOTracer *switches = tracer();
  if (switches != nullptr)
    switches->setAllEnabled(state);
}

} // namespace DRIMO
} // namespace QORVET
