#include "efgplot.h"

#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {

RetCode plotElectrophoregram(Vec<EFGPair> *&, const Results &, const double voltage, const double totalLength,
                             const double effectiveLength, const double EOFmobility,
                             const double injectionZoneLength, const EFGResponseType responseType,
                             const char *constituentName, const double plotToTime) noexcept
{
  // Logged on every call, before the arguments are checked, so a refused plot shows why.
  _QORVET_TRACE(DRIMOTracing::EFG_PLOTTER_INPUT, voltage, totalLength, effectiveLength, EOFmobility,
                injectionZoneLength, responseType, constituentName, plotToTime);

  // Simulating the detector trace needs the eigenzones of the model, which is not built yet.
  return E_NOT_IMPLEMENTED;
}

RetCode findEigenzoneEnvelopes(Vec<REigenzoneEnvelope> *&, const Results &, const double, const double,
                               const double, const double, const double, const double) noexcept
{
  return E_NOT_IMPLEMENTED;
}

} // namespace DRIMO
} // namespace QORVET
