#ifndef QORVET_DRIMO_PLOTTER_PLOTRANGE_H
#define QORVET_DRIMO_PLOTTER_PLOTRANGE_H

#include <cstddef>

#include <libDRIMO/drimoretcode.h>

namespace QORVET {
namespace DRIMO {

/*! Time between two samples of the trace: 40 samples per second, s. */
constexpr double SAMPLE_INTERVAL = 0.025;

/*!
 * Most samples a trace may have: 2^31, more than 600 days of signal and 32 GiB of samples. A
 * range beyond it is no run but a mistyped time, and keeping below it also keeps 0.025 s steps
 * resolvable in double over the whole range.
 */
constexpr double MAX_SAMPLE_COUNT = 2147483648.0;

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
