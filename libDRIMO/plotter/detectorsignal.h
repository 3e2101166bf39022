#ifndef QORVET_DRIMO_PLOTTER_DETECTORSIGNAL_H
#define QORVET_DRIMO_PLOTTER_DETECTORSIGNAL_H

#include <libDRIMO/czeresults.h>
#include <libDRIMO/efgplot.h>

namespace QORVET {
namespace DRIMO {

/*! Whether \p responseType is one of the signals a detector can show. */
bool isResponseType(const EFGResponseType responseType) noexcept;

/*!
 * What the detector shows for \p solution: its conductivity (S/m), its pH, or the analytical
 * concentration (mmol/L) of \p constituentName, which must not be null for Concentration; a
 * name that the composition does not hold reads 0. \p responseType must pass isResponseType.
 */
double detectorSignal(const RSolutionProperties &solution, const EFGResponseType responseType,
                      const char *constituentName) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_PLOTTER_DETECTORSIGNAL_H
