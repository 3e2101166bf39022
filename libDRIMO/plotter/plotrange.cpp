#include "plotter/plotrange.h"

namespace QORVET {
namespace DRIMO {

namespace {

constexpr double SAMPLES_PER_SECOND = 40.0;

double automaticEnd(const double latestArrival) noexcept
{
  if (latestArrival < 60.0)
    return 60.0;
  if (latestArrival > 3600.0)
    return 3600.0;
  return 1.1 * latestArrival; // a tenth beyond the last zone, up to 3960 s
}

} // namespace

RetCode makePlotRange(const double latestArrival, const double plotToTime, PlotRange &range) noexcept
{
  const double end = plotToTime > 0.0 ? plotToTime : automaticEnd(latestArrival);
  const double samples = end * SAMPLES_PER_SECOND;
  // Compared before the conversion, which is undefined for a value that size_t cannot hold.
  if (samples > MAX_SAMPLE_COUNT)
    return E_DATA_TOO_LARGE;
  range = {end, static_cast<size_t>(samples)};
  return OK;
}

} // namespace DRIMO
} // namespace QORVET
