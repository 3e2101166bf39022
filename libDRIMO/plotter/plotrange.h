#ifndef QORVET_DRIMO_PLOTTER_PLOTRANGE_H
#define QORVET_DRIMO_PLOTTER_PLOTRANGE_H

#include <cstddef>

#include <libDRIMO/drimoretcode.h>

namespace QORVET {
namespace DRIMO {

/*! Time between two samples of the trace: 40 samples per second, s. */
constexpr double SAMPLE_INTERVAL = 0.025;

/*!
 * Most samples a trace may have: one day of signal, 3456000 samples (55 MB). No run takes that
 * long, so a range beyond it is a mistyped time. It bounds the work of both a plot and an
 * envelope search, whose walks step 0.025 s at a time through the range on the caller's thread.
 */
constexpr double MAX_SAMPLE_COUNT = 3456000.0; // 86400 s at 40 samples per second

/*! The time axis of a plot: samples at 0, 0.025 s, ... up to, not including, the end. */
struct PlotRange {
  double end;         /*!< s */
  size_t sampleCount; /*!< end * 40, truncated */
};

/*!
 * Range of a plot whose latest zone arrives at \p latestArrival (s). A \p plotToTime above 0 is
 * the end; otherwise the range is 1.1 times the latest arrival, but at least 60 s and 3600 s
 * when the arrival is later than 3600 s. E_DATA_TOO_LARGE for a \p plotToTime that is infinite
 * or would need more than MAX_SAMPLE_COUNT samples.
 */
RetCode makePlotRange(const double latestArrival, const double plotToTime, PlotRange &range) noexcept;

/*! Time of sample \p idx, s. */
inline double sampleTime(const size_t idx) noexcept { return static_cast<double>(idx) * SAMPLE_INTERVAL; }

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_PLOTTER_PLOTRANGE_H
