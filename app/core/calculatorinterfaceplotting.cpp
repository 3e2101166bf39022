// The electrophoregram of a signal and the eigenzones on its time axis.

#include "calculatorinterface.h"

#include <libDRIMO/drimo.h>

#include <QByteArray>

#include <algorithm>
#include <new>
#include <string>

#include "calculatorinterfaceexception.h"
#include "modelhandles.h"
#include "runsetup.h"
#include "skmapiteration.h"

namespace DRIMO = QORVET::DRIMO;

namespace {

/*! Injection zone length and plot-to time in the units of the model library. */
struct PlotRange {
  double injectionZoneLength; // m
  double plotToTime;          // s; 0 or less lets the model choose

  // A 2 mm zone becomes 0.002 and a plot-to time of 5 min becomes 300. Zero and negative times
  // keep their sign, so the model still chooses the range for them.
  static PlotRange fromPanel(const double injectionZoneLength, const double plotToTime) noexcept
  {
    return {injectionZoneLength / 1000.0, plotToTime * 60.0}; // from mm and min
  }
};

// Asks the model for one curve and hands its array over to the caller. A failed call raises the
// model's own error text, so a returned handle stands for a successful plot.
ElectrophoregramHandle plot(const DRIMO::Results &results, const RunSetup &run, const PlotRange &range,
                            const DRIMO::EFGResponseType response, const QByteArray &constituentName)
{
  QORVET::Vec<DRIMO::EFGPair> *efg = nullptr;
  const DRIMO::RetCode tRet = DRIMO::plotElectrophoregram(
      efg, results, run.voltage(), run.totalLength(), run.effectiveLength(), run.eofMobility(),
      range.injectionZoneLength, response, constituentName.constData(), range.plotToTime);
  if (tRet != DRIMO::OK)
    throw CalculatorInterfaceException(DRIMO::DRIMOerrorToString(tRet), 0);
  return ElectrophoregramHandle(efg);
}

/*! The points (min, value) of \p efg. */
QVector<QPointF> toPoints(const QORVET::Vec<DRIMO::EFGPair> &efg)
{
  QVector<QPointF> points;
  points.reserve(static_cast<int>(efg.size()));
  // The model's times are in seconds and the axis is in minutes, so a point at 90 s lands at 1.5.
  for (size_t i = 0; i < efg.size(); ++i)
    points.append(QPointF(efg.at(i).time / 60.0, efg.at(i).value));
  return points;
}

// Envelope i belongs to eigenzone i. timeDependentZoneInformation pairs the two arrays by index
// alone, which is why a difference in size is refused here.
EnvelopesHandle findEnvelopes(const DRIMO::Results &results, const RunSetup &run, const PlotRange &range)
{
  QORVET::Vec<DRIMO::REigenzoneEnvelope> *envelopes = nullptr;
  const DRIMO::RetCode tRet =
      DRIMO::findEigenzoneEnvelopes(envelopes, results, run.voltage(), run.totalLength(), run.effectiveLength(),
                                    run.eofMobility(), range.injectionZoneLength, range.plotToTime);
  if (tRet != DRIMO::OK)
    throw CalculatorInterfaceException(
        std::string("Cannot get eigenzone envelopes: ") + DRIMO::DRIMOerrorToString(tRet), 0);
  // The handle takes the array before the size check, so the throw below leaves no bare pointer
  // behind.
  EnvelopesHandle held(envelopes);
  if (held->size() != results.eigenzones->size())
    throw CalculatorInterfaceException("Envelopes vs. eigenzones size mismatch", 0);
  return held;
}

// Both members stay null when no analyte qualifies, and the caller tests for that. They are
// borrowed pointers, not copies of the name or the record.
struct CarriedAnalyte {
  const char *name = nullptr;
  const DRIMO::RConstituent *constituent = nullptr;
};

/*! The first analyte of an analyte zone's \p composition that the zone holds at all. */
template <typename IsAnalyte>
CarriedAnalyte findCarriedAnalyte(const QORVET::SKMap<DRIMO::RConstituent> &composition, IsAnalyte &&isAnalyte)
{
  const double minimumConcentration = DRIMO::minimumSafeConcentration();
  CarriedAnalyte carried;
  // The visitor cannot end the iteration, so the null test is what keeps the first match when
  // later analytes qualify too. A concentration equal to the minimum still counts.
  const bool visited = forEachEntry(composition, [&](const char *name, const DRIMO::RConstituent &constituent) {
    if (carried.constituent == nullptr && constituent.concentration >= minimumConcentration && isAnalyte(name))
      carried = {name, &constituent};
  });
  // A failed iteration must not pass for a zone without an analyte, so it raises instead of
  // returning an empty result.
  if (!visited)
    throw std::bad_alloc();
  return carried;
}

} // namespace

// The signals made of one curve return from inside the switch; only ALL_ANALYTES reaches the
// summing loop after it.
QVector<QPointF> CalculatorInterface::plotElectrophoregramForSignal(
    const double totalLength, const double detectorPosition, const double drivingVoltage, const double eofValue,
    const bool eofIsMarkerTime, const bool positiveVoltage, const double injectionZoneLength, const double plotToTime,
    const Signal &signal) const
{
  if (m_resultsState == 0)
    return {};
  // The setup is converted but not validated here, so lengths or a voltage that the model refuses
  // come back as the model's error, raised by plot.
  const RunSetup run =
      RunSetup::converted({totalLength, detectorPosition, drivingVoltage, eofValue, eofIsMarkerTime, positiveVoltage});
  const PlotRange range = PlotRange::fromPanel(injectionZoneLength, plotToTime);
  const DRIMO::Results &results = *m_resultsData.results;

  switch (signal.type) {
  case CONDUCTIVITY:
    // The temporary handle lives until the whole expression has been evaluated, so toPoints
    // finishes copying before the curve is released. The same holds for the UTF-8 name in the
    // concentration case.
    return toPoints(*plot(results, run, range, DRIMO::EFGResponseType::Conductivity, QByteArray()));
  case PH_RESPONSE:
    return toPoints(*plot(results, run, range, DRIMO::EFGResponseType::pH, QByteArray()));
  case CONCENTRATION:
    return toPoints(*plot(results, run, range, DRIMO::EFGResponseType::Concentration, signal.constituentName.toUtf8()));
  case ALL_ANALYTES:
    break;
  // A type read from item data may lie outside the enumeration; it is refused rather than treated
  // as a sum of analytes.
  default:
    throw CalculatorInterfaceException("Internal error", 0);
  }

  // Every curve of one results record lies on the same time axis, so the analytes' concentrations
  // add up point by point.
  QVector<QPointF> points;
  const std::vector<std::string> &analytes = m_resultsData.analytes;
  // Without analytes the loop does not run and the result is an empty curve.
  for (size_t i = 0; i < analytes.size(); ++i) {
    const ElectrophoregramHandle efg =
        plot(results, run, range, DRIMO::EFGResponseType::Concentration, QByteArray::fromStdString(analytes[i]));
    // The first analyte supplies the time axis as well as the starting values; the later ones add
    // only their values.
    if (i == 0) {
      points = toPoints(*efg);
      continue;
    }
    // The shorter curve sets the limit, so no index runs past either array. With 1000 points held
    // and 998 arriving, the last 2 keep their sum so far.
    const int count = std::min(points.size(), static_cast<int>(efg->size()));
    for (int j = 0; j < count; ++j)
      points[j].ry() += efg->at(static_cast<size_t>(j)).value;
  }
  return points;
}

std::vector<CalculatorInterface::TimeDependentZoneInformation>
CalculatorInterface::timeDependentZoneInformation(const double totalLength, const double detectorPosition,
                                                  const double drivingVoltage, const double eofValue,
                                                  const bool eofIsMarkerTime, const bool positiveVoltage,
                                                  const double injectionZoneLength, const double plotToTime) const
{
  std::vector<TimeDependentZoneInformation> records;
  if (m_resultsState == 0)
    return records;
  // The state is tested first, so a setup that cannot be used raises nothing while there are no
  // eigenzones to place on the axis.
  const RunSetup run =
      RunSetup::validated({totalLength, detectorPosition, drivingVoltage, eofValue, eofIsMarkerTime, positiveVoltage});
  const DRIMO::Results &results = *m_resultsData.results;
  const EnvelopesHandle envelopes = findEnvelopes(results, run, PlotRange::fromPanel(injectionZoneLength, plotToTime));

  const double bgeConductivity = results.BGEProperties.conductivity;
  for (size_t i = 0; i < results.eigenzones->size(); ++i) {
    const DRIMO::REigenzone &zone = results.eigenzones->at(i);
    const DRIMO::REigenzoneEnvelope &envelope = envelopes->at(i);
    // The record starts as that of a zone without a resolved analyte: empty name and zeros for the
    // maximum. Only the branches below fill these in, and a system zone keeps its zeros.
    TimeDependentZoneInformation record{
        false, run.migrationTime(zone.mobility), 0.0, envelope.beginsAt / 60.0, envelope.endsAt / 60.0, QString(), 0.0,
        0.0};
    if (zone.ztype == DRIMO::EigenzoneType::SYSTEM) {
      record.isSystemZone = true;
      record.name = QStringLiteral("System");
    } else {
      const CarriedAnalyte carried =
          findCarriedAnalyte(*zone.solution.composition, [this](const char *name) { return isAnalyte(name); });
      if (carried.constituent != nullptr) {
        record.name = QString::fromUtf8(carried.name);
        // HVLRMax scales the zone's values to the height of the peak: 2 mmol/L with a factor of
        // 0.4 gives 0.8. For the conductivity only the excess is scaled, so a zone of 0.15 S/m in
        // a BGE of 0.10 gives 0.05 * 0.4 + 0.10 = 0.12.
        record.cMax = carried.constituent->concentration * envelope.HVLRMax;
        // The zone's excess conductivity scaled by the peak's height, on top of the BGE's
        record.kappaMax = (zone.solution.conductivity - bgeConductivity) * envelope.HVLRMax + bgeConductivity;
        record.timeMax = envelope.tMax / 60.0;
      }
    }
    records.push_back(std::move(record));
  }
  return records;
}

// Compares the text, not the pointers, against the list kept with the results, so the answer fits
// the last calculation even if the compositions have been edited since.
bool CalculatorInterface::isAnalyte(const char *name) const
{
  const std::vector<std::string> &analytes = m_resultsData.analytes;
  return std::find(analytes.begin(), analytes.end(), name) != analytes.end();
}
