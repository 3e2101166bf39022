#ifndef QORVET_DRIMO_PLOTTER_EIGENZONEPLOTPARAMS_H
#define QORVET_DRIMO_PLOTTER_EIGENZONEPLOTPARAMS_H

#include <vector>

#include <libDRIMO/czeresults.h>
#include <libDRIMO/efgplot.h>

#include "plotter/plotrun.h"

namespace QORVET {
namespace DRIMO {

/*!
 * What the plotter needs of one eigenzone, in SI units. A zone that is not valid, or that moves
 * away from the detector, has every number 0.
 */
struct EigenzonePlotParams {
  double velocity;  /*!< v = eigenmobility * 1e-9 * E, without electroosmotic flow, m/s */
  double emdTerm;   /*!< E * uEMD * 1e-9, m/s */
  double height;    /*!< the zone's value of the signal */
  double diffusion; /*!< diffusion coefficient, m^2/s */
  bool valid;
};

/*! The parameters of every eigenzone, in eigenzone order, and the latest of their arrivals. */
struct EigenzonePlotData {
  std::vector<EigenzonePlotParams> zones;
  double latestArrival; /*!< s; 0 when no zone reaches the detector */
};

/*!
 * Whether \p results holds the members a plot reads: the eigenzones and the BGE's composition.
 * An evaluated record holds all of them; a zero-filled one, or the one an evaluation releases
 * when the BGE cannot be solved, holds none.
 */
bool holdsPlotData(const Results &results) noexcept;

/*!
 * Parameters of each of \p eigenzones in \p run, with the height of its \p responseType signal
 * (see detectorSignal, which sets the preconditions on \p responseType and \p constituentName).
 * A valid zone arrives at t_A = l / (v + v_EOF); one with t_A < 0 never does and is marked not
 * valid. Throws std::bad_alloc.
 */
EigenzonePlotData makeEigenzonePlotParams(const Vec<REigenzone> &eigenzones, const EFGResponseType responseType,
                                          const char *constituentName, const PlotRun &run);

/*! Time at which \p zone, which must be valid, reaches the detector of \p run, s. */
double arrivalTime(const EigenzonePlotParams &zone, const PlotRun &run) noexcept;

/*! Peak function of \p zone (calculateHVLR) at the detector of \p run at time \p t (s). */
double zonePeak(const EigenzonePlotParams &zone, const PlotRun &run, const double t) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_PLOTTER_EIGENZONEPLOTPARAMS_H
