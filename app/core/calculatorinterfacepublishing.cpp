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
using BackgroundPropertiesMapping::Items;
using QORVET::SKMap;

namespace {

/*! Every entry of \p map, or std::bad_alloc when the library cannot make an iterator over it. */
template <typename T, typename Visit> void visitAll(const SKMap<T> &map, Visit &&visit)
{
  if (!forEachEntry(map, std::forward<Visit>(visit)))
    throw std::bad_alloc();
}

/*! The ionic composition as IonicCompositionModel::setComposition takes it. */
class IonicComposition {
public:
  /*! Adds the row of \p constituent; false when its forms cannot be iterated. */
  bool add(const char *name, const DRIMO::RConstituent &constituent)
  {
    // The range starts inverted so that the first charge sets both ends: charges -1 and 0 give -1
    // to 0. A row that has only complexes keeps the inverted range.
    IonicCompositionModel::ConstituentForms row{INT_MAX, INT_MIN, {}, {}};
    const bool listed = forEachEntry(*constituent.forms, [this, &row](const char *formName, const DRIMO::RForm &form) {
      addForm(row, formName, form);
    });
    // Name and row are appended together even when the forms could not be listed, so both vectors
    // keep the same length and index. The return value leaves it to the caller to discard the
    // whole composition.
    m_constituents.append(QString::fromUtf8(name));
    m_rows.append(std::move(row));
    return listed;
  }

  /*! Hands everything over to \p model; the charge range 0 to 0 when there is no constituent. */
  void publish(IonicCompositionModel &model)
  {
    if (m_constituents.isEmpty())
      m_chargeLow = m_chargeHigh = 0;
    // The collected vectors are moved out, so an object can be published only once.
    model.setComposition(m_chargeLow, m_chargeHigh, std::move(m_constituents), std::move(m_complexForms),
                         std::move(m_rows));
  }

private:
  /*! A form of one ion by its charge, a complex by its name. */
  void addForm(IonicCompositionModel::ConstituentForms &row, const char *formName, const DRIMO::RForm &form)
  {
    // More than one ion makes the form a complex. It returns before the charges are looked at, so
    // the charge of a complex widens neither range.
    if (form.ions->size() > 1) {
      const QString complexName = QString::fromUtf8(formName);
      if (!m_complexForms.contains(complexName))
        m_complexForms.append(complexName);
      row.complexForms.insert(complexName, form.concentration);
      return;
    }
    row.ionicForms.insert(form.totalCharge, form.concentration);
    row.chargeLow = std::min(row.chargeLow, form.totalCharge);
    row.chargeHigh = std::max(row.chargeHigh, form.totalCharge);
    // The overall range spans the rows of all constituents: one row from -1 to 0 and another from
    // 0 to 1 give -1 to 1.
    m_chargeLow = std::min(m_chargeLow, form.totalCharge);
    m_chargeHigh = std::max(m_chargeHigh, form.totalCharge);
  }

  int m_chargeLow = INT_MAX;
  int m_chargeHigh = INT_MIN;
  QVector<QString> m_constituents;
  QVector<QString> m_complexForms; // each name once, in the order of first appearance
  QVector<IonicCompositionModel::ConstituentForms> m_rows;
};

/*! The analytical concentration (mmol/L) of \p name in \p composition, 0 when it holds none. */
double concentrationIn(const SKMap<DRIMO::RConstituent> &composition, const char *name)
{
  return composition.contains(name) ? composition[name].concentration : 0.0;
}

} // namespace

void CalculatorInterface::publishResults(const double totalLength, const double detectorPosition,
                                         const double drivingVoltage, const double eofValue, const bool eofIsMarkerTime,
                                         const bool positiveVoltage)
{
  // Validation comes before the first write, so a setup that cannot be used raises while the
  // result models are still untouched.
  const RunSetup run =
      RunSetup::validated({totalLength, detectorPosition, drivingVoltage, eofValue, eofIsMarkerTime, positiveVoltage});
  if (m_resultsState != 0) {
    publishAnalytesDissociation();
    publishBackgroundProperties(run);
    publishEigenzones(run);
  } else if (m_resultsData.resultsValid) {
    // With state 0 only the BGE part of the results may be read, so dissociation and eigenzones
    // are left out. When nothing is held, neither branch runs and the models keep their content.
    publishBackgroundProperties(run);
  }
}

void CalculatorInterface::publishRunSetupChange(const double totalLength, const double detectorPosition,
                                                const double drivingVoltage, const double eofValue,
                                                const bool eofIsMarkerTime, const bool positiveVoltage)
{
  if (m_resultsState == 0)
    return;
  const RunSetup run =
      RunSetup::validated({totalLength, detectorPosition, drivingVoltage, eofValue, eofIsMarkerTime, positiveVoltage});
  // publishEOF only stores the values; the notification has to follow it for the change to be
  // announced. The eigenzones are rebuilt afterwards because their migration times depend on the
  // same setup.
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
    // A constituent counts as an analyte when the BGE has none of that name: with A and B in the
    // BGE and A, B and C in the sample, only C is flagged. This reads the compositions as they are
    // now, not the list stored with the results.
    const bool isAnalyte = m_background->find(constituent.name()) == m_background->end();
    constituents.append({QString::fromStdString(constituent.name()), isAnalyte});
  }
  return constituents;
}

void CalculatorInterface::publishBackgroundProperties(const RunSetup &run)
{
  const DRIMO::RSolutionProperties &bge = m_resultsData.results->BGEProperties;
  // A reference to the vector of the result models, so the assignments below change the shared
  // values in place. They are announced once, after the EOF values have been written too.
  QVector<double> &values = m_resultsModels->backgroundProperties();
  values[static_cast<int>(Items::PH)] = bge.pH;
  values[static_cast<int>(Items::IONIC_STRENGTH)] = bge.ionicStrength * 1000.0; // mmol/L from mol/L
  values[static_cast<int>(Items::CONDUCTIVITY)] = bge.conductivity;
  values[static_cast<int>(Items::BUFFER_CAPACITY)] = bge.bufferCapacity;
  // The reciprocal of the conductivity: 0.125 S/m gives 8 Ohm.m.
  values[static_cast<int>(Items::RESISTIVITY)] = 1.0 / bge.conductivity; // Ohm.m
  publishEOF(run);
  m_resultsModels->notifyBackgroundPropertiesChanged();

  publishIonicComposition();
  publishBackgroundEffectiveMobilities();
}

// Writes both forms of the EOF, whichever one the user entered, and sends no notification. Each
// caller must notify after it.
void CalculatorInterface::publishEOF(const RunSetup &run)
{
  QVector<double> &values = m_resultsModels->backgroundProperties();
  values[static_cast<int>(Items::EOF_MOBILITY)] = run.eofMobility();
  values[static_cast<int>(Items::EOF_MARKER_TIME)] = run.eofMarkerTime();
}

void CalculatorInterface::publishIonicComposition()
{
  // A map that cannot be iterated leaves the model as it was.
  IonicComposition ionic;
  bool complete = true;
  const bool listed = forEachEntry(*m_resultsData.results->BGEProperties.composition,
                                   [&ionic, &complete](const char *name, const DRIMO::RConstituent &constituent) {
                                     // The call stands before the && so that it runs for each
                                     // constituent, even after an earlier one has failed; the
                                     // flag, once false, stays false.
                                     complete = ionic.add(name, constituent) && complete;
                                   });
  if (listed && complete)
    ionic.publish(*m_resultsModels->ionicCompositionModel());
}

// Unlike the ionic composition, a map that cannot be iterated raises here. The exception leaves
// before the model is given anything.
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
  // The map is built completely before the model receives it, so an allocation failure on the way
  // leaves the model's previous content in place.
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

// Splits the zones over two models: the system zones go to their own short table, while the
// details model gets every zone, system and analyte alike, in the order of the results.
void CalculatorInterface::publishEigenzones(const RunSetup &run)
{
  const DRIMO::Results &results = *m_resultsData.results;
  const QORVET::Vec<DRIMO::REigenzone> &zones = *results.eigenzones;

  std::vector<SystemEigenzonesTableModel::Eigenzone> systemZones;
  for (size_t i = 0; i < zones.size(); ++i) {
    const DRIMO::REigenzone &zone = zones.at(i);
    // Zones that are not valid are listed too, with their flag passed along for the model to use.
    if (zone.ztype == DRIMO::EigenzoneType::SYSTEM)
      systemZones.push_back({zone.valid, run.migrationTime(zone.mobility), zone.mobility});
  }
  m_resultsModels->systemEigenzonesModel()->setEigenzones(std::move(systemZones));

  const DRIMO::RSolutionProperties &bge = results.BGEProperties;
  QVector<QString> names;
  // The names come from the first zone alone, while each row below follows the iteration order of
  // its own zone. Columns and values match only because the zones are taken to hold the same
  // constituents in the same order. Without zones the list stays empty.
  if (zones.size() > 0) {
    visitAll(*zones.at(0).solution.composition,
             [&names](const char *name, const DRIMO::RConstituent &) { names.append(QString::fromUtf8(name)); });
  }
  QVector<EigenzoneDetailsModel::EigenzoneProps> details;
  for (size_t i = 0; i < zones.size(); ++i) {
    const DRIMO::REigenzone &zone = zones.at(i);
    const DRIMO::RSolutionProperties &solution = zone.solution;
    // The values are given by position, so their order must follow the fields of EigenzoneProps.
    // The differences are zone minus BGE: a zone of pH 4.9 in a BGE of pH 5.0 gives -0.1.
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
      // Both lists grow together, so one index serves a concentration, its delta and its name. A
      // constituent at 3 mmol/L in the zone and 10 in the BGE gives -7; one that the BGE lacks
      // gives its full concentration.
      props.concentrations.append(constituent.concentration);
      props.concentrationDeltas.append(constituent.concentration - concentrationIn(*bge.composition, name));
    });
    details.append(std::move(props));
  }
  m_resultsModels->eigenzoneDetailsModel()->setEigenzones(std::move(names), std::move(details));
}
