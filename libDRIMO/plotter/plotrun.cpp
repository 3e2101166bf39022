/*
 * Checks the arguments of a run and converts them to the field strength and velocities that the
 * plot works with. makePlotRun checks nothing itself and divides by the total length, so
 * checkPlotArguments has to accept the values first.
 */
#include "plotter/plotrun.h"

#include <cmath>

namespace QORVET {
namespace DRIMO {

namespace {

/*! Finite and above 0; NaN fails every comparison, so a plain "<= 0" lets it through. */
bool isPositiveLength(const double length) noexcept { return std::isfinite(length) && length > 0.0; }

} // namespace

RetCode checkPlotArguments(const double voltage, const double totalLength, const double effectiveLength,
                           const double EOFmobility, const double injectionZoneLength,
                           const bool constituentNameMissing) noexcept
{
  if (!isPositiveLength(totalLength))
    return E_INVALID_CAPILLARY;
  // A detector exactly at the end of the capillary is accepted.
  if (!isPositiveLength(effectiveLength) || effectiveLength > totalLength)
    return E_INVALID_DETECTOR_POSITION;
  if (constituentNameMissing)
    return E_INVALID_ARGUMENT;
  if (!isPositiveLength(injectionZoneLength))
    return E_INVALID_ARGUMENT;
  if (!std::isfinite(voltage) || !std::isfinite(EOFmobility))
    return E_INVALID_ARGUMENT;
  return OK;
}

PlotRun makePlotRun(const double voltage, const double totalLength, const double effectiveLength,
                    const double EOFmobility, const double injectionZoneLength) noexcept
{
  // 30000 V over 0.5 m gives 60000 V/m, and an EOF mobility of 50 then gives 0.003 m/s.
  const double E = voltage / totalLength;     // V/m
  const double vEOF = EOFmobility * E * 1e-9; // m/s
  return {E, vEOF, effectiveLength, injectionZoneLength};
}

} // namespace DRIMO
} // namespace QORVET
