#ifndef QORVET_DRIMO_PLOTTER_EIGENZONEENVELOPE_H
#define QORVET_DRIMO_PLOTTER_EIGENZONEENVELOPE_H

#include <libDRIMO/efgplot.h>

#include "plotter/eigenzoneplotparams.h"
#include "plotter/plotrun.h"

namespace QORVET {
namespace DRIMO {

/*!
 * Envelope of the peak of \p zone in \p run on a time axis that ends at \p plotTo (s), found in
 * steps of the sampling interval. The maximum is at the arrival time, or, for a zone with
 * electromigration dispersion, the largest value met climbing from there, backwards in time for
 * a positive dispersion term and forwards for a negative one. The bounds lie
 * one step beyond the first sample on each side at which the peak is down to 5 % of the
 * maximum or less, or at the first step at or before t = 0 and at or after \p plotTo. A zone
 * that is not valid or arrives after \p plotTo has (-1, -1, 0, -1).
 */
REigenzoneEnvelope findEigenzoneEnvelope(const EigenzonePlotParams &zone, const PlotRun &run,
                                         const double plotTo) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_PLOTTER_EIGENZONEENVELOPE_H
