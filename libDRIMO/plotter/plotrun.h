#ifndef QORVET_DRIMO_PLOTTER_PLOTRUN_H
#define QORVET_DRIMO_PLOTTER_PLOTRUN_H

#include <libDRIMO/drimoretcode.h>

namespace QORVET {
namespace DRIMO {

/*! The run that a plot simulates, in SI units. */
struct PlotRun {
  double fieldStrength;       /*!< E = U / total length, V/m; negative for reversed polarity */
  double EOFVelocity;         /*!< v_EOF = EOF mobility * E * 1e-9, m/s */
  double effectiveLength;     /*!< inlet to detector, m */
  double injectionZoneLength; /*!< m */
};

/*!
 * Refuses a run that cannot be, in this order: E_INVALID_CAPILLARY for a total length <= 0,
 * E_INVALID_DETECTOR_POSITION for an effective length <= 0 or beyond the total length,
 * E_INVALID_ARGUMENT when \p constituentNameMissing (a Concentration trace without a name),
 * for an injection zone length <= 0 and for a voltage or EOF mobility that is no finite
 * number. A length that is NaN or infinite fails like one <= 0. Lengths in m.
 */
RetCode checkPlotArguments(const double voltage, const double totalLength, const double effectiveLength,
                           const double EOFmobility, const double injectionZoneLength,
                           const bool constituentNameMissing) noexcept;

/*! \p voltage in V, lengths in m, \p EOFmobility in 1e-9 m^2/(V.s). */
PlotRun makePlotRun(const double voltage, const double totalLength, const double effectiveLength,
                    const double EOFmobility, const double injectionZoneLength) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_PLOTTER_PLOTRUN_H
