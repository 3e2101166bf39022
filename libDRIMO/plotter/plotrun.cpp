#include "plotter/plotrun.h"

namespace QORVET {
namespace DRIMO {

RetCode checkPlotArguments(const double totalLength, const double effectiveLength, const double injectionZoneLength,
                           const bool constituentNameMissing) noexcept
{
  if (totalLength <= 0.0)
    return E_INVALID_CAPILLARY;
  if (totalLength < effectiveLength || effectiveLength <= 0.0)
    return E_INVALID_DETECTOR_POSITION;
  if (constituentNameMissing)
    return E_INVALID_ARGUMENT;
  if (injectionZoneLength <= 0.0)
    return E_INVALID_ARGUMENT;
  return OK;
}

PlotRun makePlotRun(const double voltage, const double totalLength, const double effectiveLength,
                    const double EOFmobility, const double injectionZoneLength) noexcept
{
  const double E = voltage / totalLength;     // V/m
  const double vEOF = EOFmobility * E * 1e-9; // m/s
  return {E, vEOF, effectiveLength, injectionZoneLength};
}

} // namespace DRIMO
} // namespace QORVET
