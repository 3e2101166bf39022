// Publishing of the held results into the result models.

#include "calculatorinterface.h"

#include <libDRIMO/drimo.h>

#include <QMap>

#include <algorithm>
#include <climits>
#include <new>

#include "analytesdissociationmodel.h"
#include "backgroundeffectivemobilitiesmodel.h"
#include "backgroundpropertiesmapping.h"
#include "eigenzonedetailsmodel.h"
#include "gdm.h"
#include "ioniccompositionmodel.h"
#include "resultsmodels.h"
#include "runsetup.h"
#include "skmapiteration.h"
#include "systemeigenzonestablemodel.h"

namespace DRIMO = QORVET::DRIMO;
using QORVET::SKMap;
using BackgroundPropertiesMapping::Items;

namespace {

/*! Every entry of \p map, or std::bad_alloc when the library cannot make an iterator over it. */
template <typename T, typename Visit> void visitAll(const SKMap<T> &map, Visit &&visit)
{
  if (!forEachEntry(map, std::forward<Visit>(visit)))
    throw std::bad_alloc();
}

/*! The ionic composition as IonicCompositionModel::setComposition takes it. */
struct IonicComposition {
  int chargeLow = INT_MAX;
  int chargeHigh = INT_MIN;
  QVector<QString> constituents;
  QVector<QString> complexForms; // each name once, in the order of first appearance
  QVector<IonicCompositionModel::ConstituentForms> rows;

  void widen(IonicCompositionModel::ConstituentForms &row, const int charge)
  {
    row.chargeLow = std::min(row.chargeLow, charge);
    row.chargeHigh = std::max(row.chargeHigh, charge);
    chargeLow = std::min(chargeLow, charge);
    chargeHigh = std::max(chargeHigh, charge);
  }
};

/*! One row per constituent of \p composition; false when a map cannot be iterated. */
bool collectIonicComposition(const SKMap<DRIMO::RConstituent> &composition, IonicComposition &ionic)
{
  bool complete = true;
  const bool listed = forEachEntry(composition, [&ionic, &complete](const char *name, const DRIMO::RConstituent &c) {
    IonicCompositionModel::ConstituentForms row{INT_MAX, INT_MIN, {}, {}};
    complete = complete && forEachEntry(*c.forms, [&ionic, &row](const char *formName, const DRIMO::RForm &form) {
      if (form.ions->size() > 1) {
        const QString complexName = QString::fromUtf8(formName);
        if (!ionic.complexForms.contains(complexName))
          ionic.complexForms.append(complexName);
        row.complexForms.insert(complexName, form.concentration);
      } else {
        row.ionicForms.insert(form.totalCharge, form.concentration);
        ionic.widen(row, form.totalCharge);
      }
    });
    ionic.constituents.append(QString::fromUtf8(name));
    ionic.rows.append(row);
  });
  if (ionic.constituents.isEmpty())
    ionic.chargeLow = ionic.chargeHigh = 0;
  return listed && complete;
}

/*! The analytical concentration (mmol/L) of \p name in \p composition, 0 when it holds none. */
double concentrationIn(const SKMap<DRIMO::RConstituent> &composition, const char *name)
{
  return composition.contains(name) ? composition[name].concentration : 0.0;
}

} // namespace

void CalculatorInterface::publishResults(const double totalLength, const double detectorPosition,
                                         const double drivingVoltage, const double eofValue,
                                         const bool eofIsMarkerTime, const bool positiveVoltage)
{
  const RunSetup run = RunSetup::validated(
    {totalLength, detectorPosition, drivingVoltage, eofValue, eofIsMarkerTime, positiveVoltage});
  if (m_resultsState != 0) {
    publishAnalytesDissociation();
    publishBackgroundProperties(run);
    publishEigenzones(run);
  } else if (m_resultsData.resultsValid) {
    publishBackgroundProperties(run);
  }
}

void CalculatorInterface::publishRunSetupChange(const double totalLength, const double detectorPosition,
                                                const double drivingVoltage, const double eofValue,
                                                const bool eofIsMarkerTime, const bool positiveVoltage)
{
  if (m_resultsState == 0)
    return;
  const RunSetup run = RunSetup::validated(
    {totalLength, detectorPosition, drivingVoltage, eofValue, eofIsMarkerTime, positiveVoltage});
  publishEOF(run);
  m_resultsModels->notifyBackgroundPropertiesChanged();
  publishEigenzones(run);
}

QVector<CalculatorInterface::SignalConstituent> CalculatorInterface::constituentsForSignals() const
{
  QVector<SignalConstituent> constituents;
  if (m_resultsState == 0)
    return constituents;
  for (const gdm::Constituent &constituent : *m_sample) {
    const bool isAnalyte = m_background->find(constituent.name()) == m_background->end();
    constituents.append({QString::fromStdString(constituent.name()), isAnalyte});
  }
  return constituents;
}

void CalculatorInterface::publishBackgroundProperties(const RunSetup &run)
{
  const DRIMO::RSolutionProperties &bge = m_resultsData.results->BGEProperties;
  QVector<double> &values = m_resultsModels->backgroundProperties();
  values[static_cast<int>(Items::PH)] = bge.pH;
  values[static_cast<int>(Items::IONIC_STRENGTH)] = bge.ionicStrength * 1000.0; // mmol/L from mol/L
  values[static_cast<int>(Items::CONDUCTIVITY)] = bge.conductivity;
  values[static_cast<int>(Items::BUFFER_CAPACITY)] = bge.bufferCapacity;
  values[static_cast<int>(Items::RESISTIVITY)] = 1.0 / bge.conductivity; // Ohm.m
  publishEOF(run);
  m_resultsModels->notifyBackgroundPropertiesChanged();

  publishIonicComposition();
  publishBackgroundEffectiveMobilities();
}

void CalculatorInterface::publishEOF(const RunSetup &run)
{
  QVector<double> &values = m_resultsModels->backgroundProperties();
  values[static_cast<int>(Items::EOF_MOBILITY)] = run.eofMobility();
  values[static_cast<int>(Items::EOF_MARKER_TIME)] = run.eofMarkerTime();
}

void CalculatorInterface::publishIonicComposition()
{
  IonicComposition ionic;
  if (!collectIonicComposition(*m_resultsData.results->BGEProperties.composition, ionic))
    return;
  m_resultsModels->ionicCompositionModel()->setComposition(ionic.chargeLow, ionic.chargeHigh,
                                                           std::move(ionic.constituents),
                                                           std::move(ionic.complexForms), std::move(ionic.rows));
}

void CalculatorInterface::publishBackgroundEffectiveMobilities()
{
  QMap<QString, double> mobilities;
  visitAll(*m_resultsData.results->BGEProperties.composition,
           [&mobilities](const char *name, const DRIMO::RConstituent &constituent) {
             mobilities.insert(QString::fromUtf8(name), constituent.effectiveMobility);
           });
  m_resultsModels->backgroundEffectiveMobilitiesModel()->setEffectiveMobilities(std::move(mobilities));
}

void CalculatorInterface::publishAnalytesDissociation()
{
  AnalytesDissociationModel::DissociationMap analytes;
  const QORVET::Vec<DRIMO::RDissociatedConstituent> &dissociation = *m_resultsData.results->analytesDissociation;
  for (size_t i = 0; i < dissociation.size(); ++i) {
    const DRIMO::RDissociatedConstituent &analyte = dissociation.at(i);
    std::vector<AnalytesDissociationModel::DissociationRatio> ratios;
    for (size_t j = 0; j < analyte.ratios->size(); ++j) {
      const DRIMO::RDissociationRatio &ratio = analyte.ratios->at(j);
      ratios.push_back({ratio.name->c_str(), ratio.fraction});
    }
    analytes.emplace(analyte.name->c_str(), std::move(ratios));
  }
  m_resultsModels->analytesDissociationModel()->setAnalytes(std::move(analytes));
}

void CalculatorInterface::publishEigenzones(const RunSetup &run)
{
  const DRIMO::Results &results = *m_resultsData.results;
  const QORVET::Vec<DRIMO::REigenzone> &zones = *results.eigenzones;

  std::vector<SystemEigenzonesTableModel::Eigenzone> systemZones;
  for (size_t i = 0; i < zones.size(); ++i) {
    const DRIMO::REigenzone &zone = zones.at(i);
    if (zone.ztype == DRIMO::EigenzoneType::SYSTEM)
      systemZones.push_back({zone.valid, run.migrationTime(zone.mobility), zone.mobility});
  }
  m_resultsModels->systemEigenzonesModel()->setEigenzones(std::move(systemZones));

  const DRIMO::RSolutionProperties &bge = results.BGEProperties;
  QVector<QString> names;
  if (zones.size() > 0) {
    visitAll(*zones.at(0).solution.composition, [&names](const char *name, const DRIMO::RConstituent &) {
      names.append(QString::fromUtf8(name));
    });
  }
  QVector<EigenzoneDetailsModel::EigenzoneProps> details;
  for (size_t i = 0; i < zones.size(); ++i) {
    const DRIMO::REigenzone &zone = zones.at(i);
    const DRIMO::RSolutionProperties &solution = zone.solution;
    EigenzoneDetailsModel::EigenzoneProps props{zone.tainted,
                                                zone.ztype == DRIMO::EigenzoneType::ANALYTE,
                                                zone.mobility,
                                                run.migrationTime(zone.mobility),
                                                solution.conductivity,
                                                solution.conductivity - bge.conductivity,
                                                solution.pH,
                                                solution.pH - bge.pH,
                                                zone.uEMD,
                                                {},
                                                {}};
    visitAll(*solution.composition, [&props, &bge](const char *name, const DRIMO::RConstituent &constituent) {
      props.concentrations.append(constituent.concentration);
      props.concentrationDeltas.append(constituent.concentration - concentrationIn(*bge.composition, name));
    });
    details.append(std::move(props));
  }
  m_resultsModels->eigenzoneDetailsModel()->setEigenzones(std::move(names), std::move(details));
}
