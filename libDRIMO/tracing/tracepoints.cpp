#include <libDRIMO/tracepoints.h>

#include <new>
#include <string>
#include <vector>

#include <libQORVETShared/containers/vecimpl.h>
#include <libQORVETShared/owned.h>

#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {

namespace {

void destroyDescriptions(const Vec<TracepointInfo> &infos) noexcept
{
  for (size_t idx = 0; idx < infos.size(); idx++)
    infos.at(idx).description->destroy();
}

} // namespace

FixedString *trace(const bool dontClear) noexcept
{
  try {
    const std::string log = TRACER_INSTANCE<DRIMOTracing>().logged(dontClear);
    return createFixedString(log.c_str());
  } catch (const std::exception &) {
    return nullptr;
  }
}

Vec<TracepointInfo> *tracepointInfo() noexcept
{
  Owned<Vec<TracepointInfo>> infos(createQORVETVec<TracepointInfo>(TracepointTable<DRIMOTracing>::count));
  if (infos == nullptr)
    return nullptr;

  try {
    static_cast<void>(TRACER_INSTANCE<DRIMOTracing>());

    std::vector<Tracepoint<DRIMOTracing>> tracepoints;
    TRACEPOINT_INFO_BUILD(tracepoints, DRIMOTracing::MAKE_CZESYSTEM_ERROR);

    for (const auto &tracepoint : tracepoints) {
      FixedString *description = createFixedString(tracepoint.description);
      if (description == nullptr)
        throw std::bad_alloc();
      if (infos->push_back({static_cast<int32_t>(tracepoint.id), description}) != ::QORVET::OK) {
        description->destroy();
        throw std::bad_alloc();
      }
    }
  } catch (const std::bad_alloc &) {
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
  if (!isValidTracepoint<DRIMOTracing>(id))
    return;
  try {
    TRACER_INSTANCE<DRIMOTracing>().setEnabled(static_cast<DRIMOTracing>(id), state);
  } catch (const std::exception &) {
    // The tracer could not be made; there is nothing to switch.
  }
}

void toggleAllTracepoints(const bool state) noexcept
{
  try {
    TRACER_INSTANCE<DRIMOTracing>().setAllEnabled(state);
  } catch (const std::exception &) {
    // As in toggleTracepoint().
  }
}

} // namespace DRIMO
} // namespace QORVET
