#include "plotter/eigenzoneenvelope.h"

#include <cmath>

#include "plotter/plotrange.h"

namespace QORVET {
namespace DRIMO {

namespace {

constexpr REigenzoneEnvelope NO_ENVELOPE{-1.0, -1.0, 0.0, -1.0};

/*! Share of the maximum below which the peak counts as ended. */
constexpr double PEAK_EDGE = 0.05;

/*! Steps along the time axis in one direction, up to t = 0 or the end of the plot. */
class TimeWalk {
public:
  TimeWalk(const bool backwards, const double plotTo) noexcept : m_backwards(backwards), m_plotTo(plotTo) {}

  double next(const double t) const noexcept { return m_backwards ? t - SAMPLE_INTERVAL : t + SAMPLE_INTERVAL; }
  bool isAtLimit(const double t) const noexcept { return m_backwards ? t <= 0.0 : t >= m_plotTo; }

private:
  const bool m_backwards;
  const double m_plotTo;
};

struct PeakPoint {
  double t;     /*!< s */
  double value; /*!< peak function */
};

/*! Follows the peak uphill from \p start; the last point at which it still rose. */
PeakPoint climbToMaximum(const EigenzonePlotParams &zone, const PlotRun &run, const TimeWalk &walk,
                         PeakPoint start) noexcept
{
  PeakPoint top = start;
  double t = top.t;
  for (;;) {
    t = walk.next(t);
    const double value = zonePeak(zone, run, t);
    if (!(value > top.value))
      return top;
    top = {t, value};
    if (walk.isAtLimit(t))
      return top;
  }
}

/*!
 * Going from \p top along \p walk: one step beyond the first time at which the peak is down to
 * the edge, or the first step at the walk's limit.
 */
double walkToEdge(const EigenzonePlotParams &zone, const PlotRun &run, const TimeWalk &walk,
                  const PeakPoint &top) noexcept
{
  double t = walk.next(top.t);
  double value = 0.0;
  do {
    if (walk.isAtLimit(t))
      break;
    value = zonePeak(zone, run, t);
    t = walk.next(t);
  } while (value / top.value > PEAK_EDGE);
  return t;
}

} // namespace

REigenzoneEnvelope findEigenzoneEnvelope(const EigenzonePlotParams &zone, const PlotRun &run,
                                         const double plotTo) noexcept
{
  if (!zone.valid)
    return NO_ENVELOPE;
  const double tA = arrivalTime(zone, run);
  if (plotTo < tA)
    return NO_ENVELOPE;

  const TimeWalk backwards(true, plotTo);
  const TimeWalk forwards(false, plotTo);
  PeakPoint top{tA, zonePeak(zone, run, tA)};
  // Electromigration dispersion (|a / E| = |uEMD| * 1e-9 m^2/(V.s)) skews the peak, so its
  // maximum lies off the arrival time.
  if (std::abs(zone.emdTerm / run.fieldStrength) > 1e-13)
    top = climbToMaximum(zone, run, zone.emdTerm > 0.0 ? backwards : forwards, top);

  // A maximum of 0 or one that is no number has no edges to look for.
  const bool hasPeak = top.value / top.value > PEAK_EDGE;
  const double beginsAt = hasPeak ? walkToEdge(zone, run, backwards, top) : backwards.next(top.t);
  const double endsAt = hasPeak ? walkToEdge(zone, run, forwards, top) : forwards.next(top.t);
  return {beginsAt, endsAt, top.value, top.t};
}

} // namespace DRIMO
} // namespace QORVET
