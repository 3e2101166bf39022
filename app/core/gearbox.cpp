/*
 * Wires the application core together around two compositions that the managers, proxies and
 * calculator all work on. Clearing and loading both end in listConstituents(), which brings the
 * tables and the complexation manager in line with the compositions.
 */
#include "gearbox.h"

#include <libDRIMO/drimo.h>

#include "abstractconstituentsmodelbase.h"
#include "calculatorinterface.h"

namespace {

// Each composition has one concentration per constituent.
constexpr size_t CONCENTRATION_SLOTS = 1;

/*! The lowest BGE concentration the migration model accepts (mmol/L). */
double backgroundFloor() { return QORVET::DRIMO::minimumSafeConcentration(); }

/*! Analytes are kept an order of magnitude above the BGE floor (mmol/L). */
double sampleFloor() { return 10.0 * backgroundFloor(); }

} // namespace

// The compositions are declared before the members that receive them here, so they already exist
// at that point; reordering the declarations would break this.
Gearbox::Gearbox()
    : m_backgroundComposition(CONCENTRATION_SLOTS), m_sampleComposition(CONCENTRATION_SLOTS),
      m_complexationManager(m_backgroundComposition, m_sampleComposition),
      m_persistence(m_backgroundComposition, m_sampleComposition),
      m_backgroundGDMProxy(m_backgroundComposition, m_sampleComposition, backgroundFloor()),
      m_sampleGDMProxy(m_sampleComposition, sampleFloor())
{
  connect(&m_persistence, &persistence::Persistence::deserialized, this, &Gearbox::onDeserialized);
}

Gearbox::~Gearbox() = default;

CalculatorInterface Gearbox::makeCalculatorInterface()
{
  return CalculatorInterface(m_backgroundComposition, m_sampleComposition, m_resultsModels);
}

void Gearbox::onClearAll()
{
  m_backgroundComposition.clear();
  m_sampleComposition.clear();
  // Runs after both compositions are emptied, so that the complexation manager refreshes from the
  // cleared state.
  listConstituents({}, {});
}

void Gearbox::onDeserialized()
{
  QVector<QString> background;
  QVector<QString> analytes;
  for (const gdm::Constituent &constituent : m_sampleComposition) {
    // The sample also holds the BGE constituents, so walking it alone reaches both groups. With A,
    // B and C in the sample and B in the background, the background table gets B and the analytes
    // table A and C.
    const bool inBackground = m_backgroundComposition.find(constituent.name()) != m_backgroundComposition.end();
    (inBackground ? background : analytes).append(QString::fromStdString(constituent.name()));
  }
  listConstituents(background, analytes);
}

void Gearbox::listConstituents(const QVector<QString> &background, const QVector<QString> &analytes)
{
  // Each model pointer is null until its setter has been called; a missing table is skipped and
  // the complexation manager is refreshed all the same.
  if (m_backgroundConstituentsModel != nullptr)
    m_backgroundConstituentsModel->setConstituents(background);
  if (m_analytesConstituentsModel != nullptr)
    m_analytesConstituentsModel->setConstituents(analytes);
  m_complexationManager.refreshAll();
}
