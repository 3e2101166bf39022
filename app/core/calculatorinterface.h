#ifndef ZLX_CALCULATORINTERFACE_H
#define ZLX_CALCULATORINTERFACE_H

#include <QMetaType>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVector>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ResultsModels;
class RunSetup;

namespace gdm {
class GDM;
}

namespace QORVET {
namespace DRIMO {
struct Results;
}
} // namespace QORVET

/*!
 * The bridge between the two compositions and the migration model: one calculation of the BGE
 * and the sample (on the calculation's worker thread), the results it keeps until the next
 * calculation or an invalidation, and what the user interface makes of them on the GUI thread:
 * the result models, the electrophoregram of a signal, the eigenzones on the time axis and the
 * model's trace.
 *
 * The run setup arrives in the units of the run-setup panel: lengths in cm, the driving voltage
 * as a magnitude in V with a separate polarity, the EOF as a mobility (1e-9 m^2/(V.s)) or as a
 * marker time (s), the injection zone length in mm and the plot-to time in min (0 or less lets
 * the model choose the range). Operations that take it raise CalculatorInterfaceException with
 * solution state 0 when it cannot be used.
 */
class CalculatorInterface : public QObject {
  Q_OBJECT

public:
  // A fixed underlying type: a value that arrives from item data may be none of these.
  enum SignalTypes : int { CONDUCTIVITY = 0, PH_RESPONSE = 1, ALL_ANALYTES = 2, CONCENTRATION = 3 };
  Q_ENUM(SignalTypes)

  /*! A signal the electrophoregram can show. */
  struct Signal {
    SignalTypes type = CONDUCTIVITY;
    QString constituentName; // of a CONCENTRATION signal, empty otherwise
    QString yAxisTitle;
    bool isAnalyteSignal = false; // ALL_ANALYTES or an analyte's concentration
  };

  /*! A constituent whose concentration can be plotted. */
  struct SignalConstituent {
    QString name;
    bool isAnalyte;
  };

  /*! One eigenzone on the time axis of the electrophoregram; times in min. */
  struct TimeDependentZoneInformation {
    bool isSystemZone;
    double time;     // migration time to the detector
    double timeMax;  // time of the peak's maximum, 0 when no analyte was resolved
    double beginsAt; // where the peak's envelope begins and ends
    double endsAt;
    QString name;    // "System", the analyte, or empty when no analyte was resolved
    double cMax;     // analyte concentration at the maximum, mmol/L; 0 when not resolved
    double kappaMax; // conductivity at the maximum, S/m; 0 when not resolved
  };

  struct TracepointInfo {
    int32_t id;
    QString description;
  };

  CalculatorInterface(gdm::GDM &background, gdm::GDM &sample, ResultsModels &resultsModels);
  /*!
   * Shares the compositions and the result models, but none of the results: the copy starts with
   * nothing held, a record of its own and no connections.
   */
  CalculatorInterface(const CalculatorInterface &other);
  CalculatorInterface &operator=(const CalculatorInterface &) = delete;
  ~CalculatorInterface() override;

  /*!
   * Calculates the BGE and the sample with the chosen nonideality corrections, after releasing
   * the results held so far. Returns on complete results; otherwise raises
   * CalculatorInterfaceException, whose solution state tells what was kept. Runs on the
   * calculation's worker thread; allocation failures and the data model's errors pass through.
   */
  void recalculate(const bool correctForDebyeHuckel, const bool correctForOnsagerFuoss, const bool correctForViscosity);

  /*! 0 no eigenzone results, 1 complete results, 2 results with some eigenzones not valid. */
  int resultsState() const noexcept { return m_resultsState; }
  /*! Whether results are held (with resultsState 0: only the BGE properties). */
  bool resultsValid() const noexcept { return m_resultsData.resultsValid; }
  /*! Sample constituents that are not in the BGE, in name order, of the last calculation. */
  const std::vector<std::string> &analytes() const noexcept { return m_resultsData.analytes; }

  /*! Writes what the results hold into the result models, with the run's EOF among the BGE values. */
  void publishResults(const double totalLength, const double detectorPosition, const double drivingVoltage,
                      const double eofValue, const bool eofIsMarkerTime, const bool positiveVoltage);
  /*!
   * Republishes what depends on the run setup (the EOF values and the eigenzones' times); does
   * nothing, not even checking the run setup, while no eigenzone results are held.
   */
  void publishRunSetupChange(const double totalLength, const double detectorPosition, const double drivingVoltage,
                             const double eofValue, const bool eofIsMarkerTime, const bool positiveVoltage);

  /*! Every sample constituent in name order; empty while no eigenzone results are held. */
  QVector<SignalConstituent> constituentsForSignals() const;

  /*!
   * The simulated electrophoregram of \p signal as points (min, value); empty while no eigenzone
   * results are held. Lengths and voltage are checked by the model, not here.
   */
  QVector<QPointF> plotElectrophoregramForSignal(const double totalLength, const double detectorPosition,
                                                 const double drivingVoltage, const double eofValue,
                                                 const bool eofIsMarkerTime, const bool positiveVoltage,
                                                 const double injectionZoneLength, const double plotToTime,
                                                 const Signal &signal) const;

  /*! One record per eigenzone, in the order of the results; empty while no eigenzone results are held. */
  std::vector<TimeDependentZoneInformation>
  timeDependentZoneInformation(const double totalLength, const double detectorPosition, const double drivingVoltage,
                               const double eofValue, const bool eofIsMarkerTime, const bool positiveVoltage,
                               const double injectionZoneLength, const double plotToTime) const;

  /*! Every tracepoint of the model in id order; empty when the model hands out no list. */
  static std::vector<TracepointInfo> tracepointInformation();

  /*!
   * Writes the model's trace log to \p path (UTF-8) and empties the log once the file is
   * written; on failure the log is kept for a later attempt. An empty path writes nothing.
   */
  static bool writeTrace(const QString &path);

public slots:
  /*! Releases the results and empties every result model. */
  void onInvalidate();

private:
  struct ResultsData {
    std::vector<std::string> analytes;
    std::unique_ptr<QORVET::DRIMO::Results> results; // owned for the interface's whole life
    bool resultsValid = false;                       // results holds members to release
  };

  void releaseResults() noexcept;
  std::vector<std::string> collectAnalytes() const;

  void publishBackgroundProperties(const RunSetup &run);
  void publishEOF(const RunSetup &run);
  void publishIonicComposition();
  void publishBackgroundEffectiveMobilities();
  void publishAnalytesDissociation();
  void publishEigenzones(const RunSetup &run);

  bool isAnalyte(const char *name) const;

  gdm::GDM *m_background;
  gdm::GDM *m_sample;
  ResultsModels *m_resultsModels;
  ResultsData m_resultsData;
  int m_resultsState;
};

Q_DECLARE_METATYPE(CalculatorInterface::Signal)

#endif // ZLX_CALCULATORINTERFACE_H
