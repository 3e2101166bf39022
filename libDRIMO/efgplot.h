#ifndef QORVET_DRIMO_EFGPLOT_H
#define QORVET_DRIMO_EFGPLOT_H

#include <cstdint>

#include <libDRIMO/czeresults.h>
#include <libDRIMO/drimoretcode.h>
#include <libDRIMO/libdrimo_export.h>
#include <libQORVETShared/vec.h>

namespace QORVET {
namespace DRIMO {

/*! Signal of the simulated detector. */
enum class EFGResponseType : int32_t {
  Conductivity = 0,  /*!< conductivity, S/m */
  Concentration = 1, /*!< analytical concentration of one constituent, mmol/L */
  pH = 2
};

/*! One sample of the electrophoregram. */
struct EFGPair {
  double time;  /*!< s */
  double value; /*!< S/m, mmol/L or pH, by the response type */
};

/*!
 * Where the peak of one eigenzone lies on the time axis (all times in s). A zone that reaches
 * the detector after the plotted range, or never, has (-1, -1, 0, -1).
 */
struct REigenzoneEnvelope {
  double beginsAt; /*!< before the maximum, where the peak is down to 5 % of it or less */
  double endsAt;   /*!< after the maximum, where the peak is down to 5 % of it or less */
  double HVLRMax;  /*!< value of the peak function at its maximum, between 0 and 1 */
  double tMax;     /*!< time of the maximum */
};

/*!
 * Simulated detector trace: the BGE's value of the signal plus one peak per valid eigenzone of
 * \p results, sampled every 0.025 s. Each peak has the shape of the Haarhoff-van der Linde
 * function of a rectangular injection zone.
 *
 * \p voltage in V (negative for reversed polarity), \p totalLength and \p effectiveLength
 * (inlet to detector) in m, \p EOFmobility in 1e-9 m^2/(V.s), \p injectionZoneLength in m,
 * \p constituentName the constituent whose concentration the Concentration response shows,
 * \p plotToTime the end of the trace in s (0 or less lets the model choose it).
 *
 * \p results must hold the eigenzones and the BGE of an evaluation; it is only read. The
 * worker threads of the plot have all finished when the call returns.
 *
 * On OK \p efg receives a new vector that the caller frees with destroy(); otherwise nothing.
 * E_INVALID_CAPILLARY for a total length <= 0, E_INVALID_DETECTOR_POSITION for an effective
 * length <= 0 or beyond the total length, E_INVALID_ARGUMENT for a missing constituent name of
 * the Concentration response, an injection zone length <= 0, a voltage or EOF mobility that is
 * not finite, or \p results without eigenzones (a zero-filled record, or one whose BGE could
 * not be solved), E_INTERNAL_ERROR for a response type that is none of the three or a worker
 * thread that cannot be started, E_DATA_TOO_LARGE for a plot-to time that is infinite or longer
 * than a day (86400 s, 3456000 samples), E_NO_MEMORY. A length that is NaN or infinite is
 * refused as one <= 0.
 */
LIBDRIMO_EXPORT RetCode plotElectrophoregram(Vec<EFGPair> *&efg, const Results &results, const double voltage,
                                             const double totalLength, const double effectiveLength,
                                             const double EOFmobility, const double injectionZoneLength,
                                             const EFGResponseType responseType, const char *constituentName,
                                             const double plotToTime) noexcept;

/*!
 * Envelope of every eigenzone of \p results, one per eigenzone in eigenzone order, invalid
 * zones included. Arguments and result codes as plotElectrophoregram, without the response
 * type and its constituent; runs on the calling thread.
 */
LIBDRIMO_EXPORT RetCode findEigenzoneEnvelopes(Vec<REigenzoneEnvelope> *&envelopes, const Results &results,
                                               const double voltage, const double totalLength,
                                               const double effectiveLength, const double EOFmobility,
                                               const double injectionZoneLength, const double plotToTime) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_EFGPLOT_H
