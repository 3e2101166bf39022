#ifndef QORVET_DRIMO_PLOTTER_ELECTROPHOREGRAM_H
#define QORVET_DRIMO_PLOTTER_ELECTROPHOREGRAM_H

#include <cstddef>

#include <libDRIMO/czeresults.h>
#include <libDRIMO/efgplot.h>

namespace QORVET {
namespace DRIMO {

/*!
 * plotElectrophoregram (without its trace message) on \p threadCount worker threads per pass,
 * at least 1. The trace is the baseline plus one peak per valid zone, added zone by zone in
 * eigenzone order, so it does not depend on the number of threads. \p results must hold the
 * eigenzones and the BGE of an evaluation. Also E_INTERNAL_ERROR for a response type that is
 * none of the three, E_DATA_TOO_LARGE for a plot-to time beyond the largest trace, E_NO_MEMORY.
 */
RetCode makeElectrophoregram(Vec<EFGPair> *&efg, const Results &results, const double voltage, const double totalLength,
                             const double effectiveLength, const double EOFmobility, const double injectionZoneLength,
                             const EFGResponseType responseType, const char *constituentName, const double plotToTime,
                             const size_t threadCount) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_PLOTTER_ELECTROPHOREGRAM_H
