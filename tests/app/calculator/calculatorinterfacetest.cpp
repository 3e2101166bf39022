// What the calculation bridge makes of a calculation: the result models it fills, the run-setup
// checks, the electrophoregram of each signal, the eigenzones on the time axis, invalidation and
// copies. Calculations run on the worker thread with the real model library; the expected values
// are derived in reference_values.py.

#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>
#include <memory>

#include "analytesdissociationmodel.h"
#include "analytesextrainfomodel.h"
#include "backgroundeffectivemobilitiesmodel.h"
#include "backgroundpropertiesmapping.h"
#include "calculatorinterfaceexception.h"
#include "calculatorsystem.h"
#include "eigenzonedetailsmodel.h"
#include "ioniccompositionmodel.h"
#include "systemeigenzonestablemodel.h"
#include "testmain.h"

using namespace testing_support;
using BackgroundPropertiesMapping::Items;
using Signal = CalculatorInterface::Signal;

namespace {

// The test system (calculatorsystem.h), no corrections; reference_values.py.
constexpr double PH = 4.76150416713;
// Ionic strength counts the ions of both signs at half weight, which by the charge balance equals
// the cations: 10 of sodium plus about 0.0173 of H+ at this pH.
constexpr double IONIC_STRENGTH = 10.0173179241; // mmol/L
constexpr double CONDUCTIVITY = 0.0916622418028; // S/m
constexpr double BUFFER_CAPACITY = 11.5527682624;
// Reciprocal of CONDUCTIVITY, 1 / 0.0916622418 = 10.9096, so the two have to change together.
constexpr double RESISTIVITY = 10.9096175299; // Ohm.m
// Averaged over the forms of the acid: only the charged fraction, ACETATE / 20 = 0.5009,
// contributes, and the neutral rest counts as zero. The sign is that of the anion.
constexpr double ACETIC_ACID_MOBILITY = -21.236712775;
// Adds up with ACETIC_ACID_HA to the 20 mmol/L of acetic acid in the BGE.
constexpr double ACETATE = 10.0173173467;       // mmol/L
constexpr double ACETIC_ACID_HA = 9.9826826533; // mmol/L

// The run: 50 cm, detector at 41.5 cm, 20 kV, positive polarity, EOF mobility 50.
constexpr double TOTAL_LENGTH = 50.0;
// In cm, like the total length; the time formulas below need metres, hence the 0.415 in them.
constexpr double DETECTOR = 41.5;
// Over 50 cm this makes a field of 20000 / 0.5 = 40000 V/m, the E of the formulas in this test.
constexpr double VOLTAGE = 20000.0;
constexpr double EOF_MOBILITY = 50.0;
// 0.415 / (50e-9 * 40000) = 207.5 s, divided by 60.
constexpr double EOF_MARKER_TIME = 3.45833333333;       // min
// Potassium's own 76.2 adds to the EOF: 0.415 / (126.2e-9 * 40000) = 82.2 s, or 1.370 min.
constexpr double POTASSIUM_TIME = 1.37017960909;        // min
// With 76.2 alone: 0.415 / (76.2e-9 * 40000) = 136.2 s, or 2.269 min.
constexpr double POTASSIUM_TIME_NO_EOF = 2.26924759405; // min
constexpr double ZONE_LENGTH = 1.0;                     // mm

// The same with an EOF marker at 2 min (uEOF 86.46), positive and negative polarity.
constexpr double POTASSIUM_TIME_MARKER = 1.06306675547;          // min
// With the polarity reversed both E and uEOF are negative: (76.2 - 86.46) * -40000 is still
// positive, but small, so the zone needs about 1011 s.
constexpr double POTASSIUM_TIME_MARKER_REVERSED = 16.8562144598; // min

// Expected marker time when there is no flow, and an unusable input for the run-setup checks.
const double INF = std::numeric_limits<double>::infinity();
// An unusable input for the run-setup checks; in the signal table it marks a row without an
// expected value.
const double NaN = std::numeric_limits<double>::quiet_NaN();

// The tolerance scales with the expected value, so an expected 0 demands exactly 0, and a NaN on
// either side fails. Infinite expectations don't belong here: the difference of two equal
// infinities is NaN and fails, while a finite actual value would pass as inf <= inf. Compare those
// with QCOMPARE.
bool isNear(const double actual, const double expected, const double relative = 1e-9)
{
  return std::abs(actual - expected) <= relative * std::abs(expected);
}

// A macro rather than a function, so that a failure is reported at the line of the caller with the
// text of the expression, and returns from the calling function, which must therefore return void.
// The actual argument is written into the expansion more than once: pass expressions without side
// effects.
#define VERIFY_NEAR(actual, expected)                                                                                  \
  QVERIFY2(                                                                                                            \
      isNear(actual, expected),                                                                                        \
      qPrintable(QString("%1 is %2, expected %3").arg(#actual).arg(actual, 0, 'g', 15).arg(expected, 0, 'g', 15)))

// Uses the enumerator as the index into the vector of values, so it relies on the mapping's
// numbering being the order of that vector.
double item(CalculatorSystem &system, const Items item)
{
  return system.models().backgroundProperties()[static_cast<int>(item)];
}

// The request to plot one constituent. For potassium the third member reads "c potassium (mM)";
// the caller has to say whether the name is an analyte or belongs to the BGE.
Signal concentrationOf(const QString &name, const bool isAnalyte)
{
  return Signal{CalculatorInterface::CONCENTRATION, name, "c " + name + " (mM)", isAnalyte};
}

/*! The run-setup operations that check their input. */
enum class Checking { PUBLISH_RESULTS, PUBLISH_RUN_SETUP_CHANGE, ZONE_INFORMATION };

// One run setup as a row of a table. It is filled by brace initialization, so the order of the
// members matters. The polarity is not part of it: callChecking() passes positive voltage to each
// operation.
struct RunSetupRow {
  // In cm, as is the detector position, which may equal this length but not exceed it.
  double totalLength;
  double detectorPosition;
  double drivingVoltage;
  // A marker time in seconds or a mobility in units of 1e-9 m2/(V s), depending on
  // eofIsMarkerTime.
  double eofValue;
  bool eofIsMarkerTime;
};

// Runs one operation with the given setup, so that a single table of setups serves all three.
// Whatever the operation returns is dropped; the callers look only at whether it throws.
void callChecking(CalculatorInterface &calculator, const Checking operation, const RunSetupRow &run)
{
  switch (operation) {
  case Checking::PUBLISH_RESULTS:
    calculator.publishResults(run.totalLength, run.detectorPosition, run.drivingVoltage, run.eofValue,
                              run.eofIsMarkerTime, true);
    return;
  case Checking::PUBLISH_RUN_SETUP_CHANGE:
    calculator.publishRunSetupChange(run.totalLength, run.detectorPosition, run.drivingVoltage, run.eofValue,
                                     run.eofIsMarkerTime, true);
    return;
  case Checking::ZONE_INFORMATION:
    // The injection zone length and the plotted time are usable values, so a refusal can only come
    // from the run setup.
    calculator.timeDependentZoneInformation(run.totalLength, run.detectorPosition, run.drivingVoltage, run.eofValue,
                                            run.eofIsMarkerTime, true, ZONE_LENGTH, 5.0);
    return;
  }
}

// The refusing and the accepting test both loop over this array; an operation added to Checking is
// tested only once it is listed here too.
const Checking CHECKING_OPERATIONS[] = {Checking::PUBLISH_RESULTS, Checking::PUBLISH_RUN_SETUP_CHANGE,
                                        Checking::ZONE_INFORMATION};

} // namespace

// Most tests read one shared calculation, because only publishing depends on the run setup. The
// models keep what the previous test published, so a test that reads them publishes its own run
// first. Tests that need another system, no results, or that discard results build a
// CalculatorSystem of their own.
class CalculatorInterfaceTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test calls this slot once before the other tests, which makes the shared calculation
  // available to them.
  void initTestCase();

  void publishedBackgroundProperties();
  void publishedEigenzones();
  void backgroundOnly();
  void partialResults();
  void eofValues_data();
  void eofValues();
  void analyteTimeFollowsPolarity_data();
  void analyteTimeFollowsPolarity();
  void refusedRunSetups_data();
  void refusedRunSetups();
  void acceptedRunSetups_data();
  void acceptedRunSetups();
  void plotLeavesChecksToTheModel_data();
  void plotLeavesChecksToTheModel();
  void signalsOnOneTimeAxis_data();
  void signalsOnOneTimeAxis();
  void allAnalytesSumTheAnalytes();
  void unknownSignalType();
  void zoneRecords_data();
  void zoneRecords();
  void zoneAfterThePlottedRange();
  void nothingHeld();
  void invalidationEmptiesTheModels();
  void copyHoldsNothing();

private:
  // One complete calculation of the test system, shared by the tests that only read it.
  std::unique_ptr<CalculatorSystem> m_calculated;
};

// Calculates the shared system. A failure here makes Qt Test skip the remaining tests, so they may
// use m_calculated without checking it.
void CalculatorInterfaceTest::initTestCase()
{
  m_calculated = std::make_unique<CalculatorSystem>();
  m_calculated->addTestSystem();
  // 3 is the outcome of a complete calculation; the tests below meet 1 when only the background
  // was solved and 2 when an analyte's zone was not.
  QCOMPARE(m_calculated->calculate().outcome, 3);
}

// Publishes one run and compares the models that describe the BGE and the dissociation of the
// analyte with the reference numbers.
void CalculatorInterfaceTest::publishedBackgroundProperties()
{
  CalculatorSystem &system = *m_calculated;
  // Set up before publishing, as a spy records only the signals emitted after its creation.
  QSignalSpy mobilitiesChanged(system.models().backgroundEffectiveMobilitiesModel(),
                               &BackgroundEffectiveMobilitiesModel::dataChanged);
  system.calculator().publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true);

  VERIFY_NEAR(item(system, Items::PH), PH);
  VERIFY_NEAR(item(system, Items::IONIC_STRENGTH), IONIC_STRENGTH);
  VERIFY_NEAR(item(system, Items::CONDUCTIVITY), CONDUCTIVITY);
  VERIFY_NEAR(item(system, Items::BUFFER_CAPACITY), BUFFER_CAPACITY);
  VERIFY_NEAR(item(system, Items::RESISTIVITY), RESISTIVITY);
  // Given as a mobility, the EOF is handed through unchanged, so no tolerance is needed; the
  // marker time in the next line is derived from it.
  QCOMPARE(item(system, Items::EOF_MOBILITY), EOF_MOBILITY);
  VERIFY_NEAR(item(system, Items::EOF_MARKER_TIME), EOF_MARKER_TIME);

  const BackgroundEffectiveMobilitiesModel &mobilities = *system.models().backgroundEffectiveMobilitiesModel();
  // One publication announces the whole set of mobilities once, not once per constituent.
  QCOMPARE(mobilitiesChanged.count(), 1);
  VERIFY_NEAR(mobilities.effectiveMobility("acetic acid").toDouble(), ACETIC_ACID_MOBILITY);
  VERIFY_NEAR(mobilities.effectiveMobility("sodium").toDouble(), 51.9);
  // Potassium is only in the sample. A constituent missing from the BGE yields an invalid QVariant
  // rather than a mobility of 0, which a neutral constituent could really have.
  QVERIFY(!mobilities.effectiveMobility("potassium").isValid());

  // Charges -1 to +1; acetic acid has no +1 form, sodium only that one.
  const IonicCompositionModel &ionic = *system.models().ionicCompositionModel();
  // One row per constituent of the BGE; the analyte has none.
  QCOMPARE(ionic.rowCount(), 2);
  // The columns span the lowest to the highest charge found in the whole BGE, so a row can have
  // cells for forms its constituent lacks.
  QCOMPARE(ionic.columnCount(), 3);
  QCOMPARE(ionic.headerData(0, Qt::Vertical).toString(), QString("acetic acid"));
  QCOMPARE(ionic.headerData(1, Qt::Vertical).toString(), QString("sodium"));
  QCOMPARE(ionic.headerData(0, Qt::Horizontal).toString(), QString("-1"));
  QCOMPARE(ionic.headerData(1, Qt::Horizontal).toString(), QString("0"));
  QCOMPARE(ionic.headerData(2, Qt::Horizontal).toString(), QString("+1"));
  VERIFY_NEAR(ionic.data(ionic.index(0, 0)).toDouble(), ACETATE);
  VERIFY_NEAR(ionic.data(ionic.index(0, 1)).toDouble(), ACETIC_ACID_HA);
  // An empty cell says that the form does not exist, which a concentration of 0 would not.
  QVERIFY(!ionic.data(ionic.index(0, 2)).isValid());
  QVERIFY(!ionic.data(ionic.index(1, 0)).isValid());
  QVERIFY(!ionic.data(ionic.index(1, 1)).isValid());
  // Sodium has a single form, which therefore holds its whole 10 mmol/L.
  QCOMPARE(ionic.data(ionic.index(1, 2)).toDouble(), 10.0);

  // Potassium, a strong electrolyte, is all cation.
  AnalytesDissociationModel &dissociation = *system.models().analytesDissociationModel();
  QCOMPARE(dissociation.analytes(), std::vector<std::string>{"potassium"});
  // The model shows one analyte at a time, so the choice has to precede the reading of its columns
  // and data.
  dissociation.setCurrentAnalyte("potassium");
  // A single column, as potassium has no other form here; its share is then 1.
  QCOMPARE(dissociation.columnCount(), 1);
  VERIFY_NEAR(dissociation.data(dissociation.index(0, 0)).toDouble(), 1.0);
}

// Checks each zone against the BGE values of the same publication, and the times of analyte and
// system zones against the migration formula.
void CalculatorInterfaceTest::publishedEigenzones()
{
  CalculatorSystem &system = *m_calculated;
  system.calculator().publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true);

  const EigenzoneDetailsModel &details = *system.models().eigenzoneDetailsModel();
  // One column per zone: two system zones and the one of potassium.
  QCOMPARE(details.columnCount(), 3);
  // Six fixed rows of zone properties, then one row for each constituent of the sample and the BGE
  // together.
  QCOMPARE(details.rowCount(), 6 + 3);
  QCOMPARE(details.headerData(6, Qt::Vertical).toString(), QString("acetic acid"));
  QCOMPARE(details.headerData(7, Qt::Vertical).toString(), QString("potassium"));
  QCOMPARE(details.headerData(8, Qt::Vertical).toString(), QString("sodium"));

  // In the order of the constituent rows checked above, because the loop below pairs them by
  // index. Potassium's 0 makes its delta equal to its full concentration in the zone.
  const double bgeConcentrations[] = {20.0, 0.0, 10.0}; // acetic acid, potassium (not in the BGE), sodium
  int analyteZones = 0;
  int systemZones = 0;
  for (const EigenzoneDetailsModel::EigenzoneProps &zone : details.eigenzones()) {
    QCOMPARE(zone.concentrations.size(), 3);
    for (int i = 0; i < 3; ++i)
      QCOMPARE(zone.concentrationDeltas[i], zone.concentrations[i] - bgeConcentrations[i]);
    // Deltas are the zone minus the BGE, so a zone less conductive than the buffer has a negative
    // one.
    QCOMPARE(zone.conductivityDelta, zone.conductivity - item(system, Items::CONDUCTIVITY));
    QCOMPARE(zone.pHDelta, zone.pH - item(system, Items::PH));
    // The zones are told apart by their flag and counted, since a loop over an empty or incomplete
    // list would otherwise pass.
    if (zone.isAnalyte) {
      ++analyteZones;
      // Potassium migrates with its own mobility: l / ((76.2 + uEOF) E) in min
      VERIFY_NEAR(zone.mobility, 76.2);
      VERIFY_NEAR(zone.time, POTASSIUM_TIME);
    } else {
      ++systemZones;
    }
  }
  QCOMPARE(analyteZones, 1);
  QCOMPARE(systemZones, 2);

  // The table of system zones: their mobilities, and the times l / ((u + uEOF) E) / 60.
  const SystemEigenzonesTableModel &table = *system.models().systemEigenzonesModel();
  QCOMPARE(table.rowCount(), 2);
  for (int row = 0; row < 2; ++row) {
    // The expected time is computed from the mobility the table itself shows, so the test checks
    // that both columns agree without needing reference mobilities of the system zones.
    const double mobility = table.data(table.index(row, 0)).toDouble();
    // 0.415 m to the detector and 40000 V/m; 1e-9 brings the mobilities to m2/(V s), and the last
    // division turns seconds into minutes.
    const double expectedTime = 0.415 / ((mobility + EOF_MOBILITY) * 1e-9 * 40000.0) / 60.0;
    VERIFY_NEAR(table.data(table.index(row, 1)).toDouble(), expectedTime);
    // A row has one colour across its columns, so comparing the first cell with red in the next
    // line covers both.
    QCOMPARE(table.data(table.index(row, 0), Qt::ForegroundRole), table.data(table.index(row, 1), Qt::ForegroundRole));
    QVERIFY(table.data(table.index(row, 0), Qt::ForegroundRole) != QVariant(QColor(Qt::red)));
  }
}

// A calculation that ends with the background solved but no eigenzones: the BGE models are filled,
// the zone models stay empty, and the calls that need zones return empty results instead of
// throwing.
void CalculatorInterfaceTest::backgroundOnly()
{
  CalculatorSystem system;
  system.addComplexingBackground();
  system.addAnalyte(potassium(), 0.1);
  // Outcome 1 is the premise of this test: the background alone is available.
  QCOMPARE(system.calculate().outcome, 1);
  CalculatorInterface &calculator = system.calculator();
  ResultsModels &models = system.models();
  calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true);

  const double conductivity = item(system, Items::CONDUCTIVITY);
  QVERIFY(conductivity > 0.0);
  // Checked against the published conductivity, since this system has no reference numbers of its
  // own.
  QCOMPARE(item(system, Items::RESISTIVITY), 1.0 / conductivity);
  QVERIFY(item(system, Items::PH) > 0.0);
  QCOMPARE(item(system, Items::EOF_MOBILITY), EOF_MOBILITY);
  VERIFY_NEAR(item(system, Items::EOF_MARKER_TIME), EOF_MARKER_TIME);
  VERIFY_NEAR(models.backgroundEffectiveMobilitiesModel()->effectiveMobility("sodium").toDouble(), 51.9);
  // Only the presence of a value is checked: complexation makes the mobility of M depend on the
  // equilibrium. Sodium takes no part in the complexes and keeps its 51.9.
  QVERIFY(models.backgroundEffectiveMobilitiesModel()->effectiveMobility("M").isValid());

  // Charge columns -1 to +2, then the two complexes. Every form of a row holds one of its
  // constituent, so a row adds up to the constituent's analytical concentration; a complex holds
  // one M and one L, so both rows show it.
  const IonicCompositionModel &ionic = *models.ionicCompositionModel();
  QCOMPARE(ionic.rowCount(), 3);
  // Four charges, -1, 0, +1 and +2, and one column for each complex.
  QCOMPARE(ionic.columnCount(), 4 + 2);
  QCOMPARE(ionic.headerData(0, Qt::Horizontal).toString(), QString("-1"));
  QCOMPARE(ionic.headerData(3, Qt::Horizontal).toString(), QString("+2"));
  // In the order of the rows; a change of the constituents' order would break the pairing by
  // index.
  const double analytical[] = {40.0, 50.0, 15.0}; // L, M, sodium
  for (int row = 0; row < 3; ++row) {
    double sum = 0.0;
    // An empty cell is an invalid QVariant, which converts to 0 and leaves the sum alone.
    for (int column = 0; column < ionic.columnCount(); ++column)
      sum += ionic.data(ionic.index(row, column)).toDouble();
    VERIFY_NEAR(sum, analytical[row]);
  }
  // The indexes follow the four charge columns 0 to 3. Rows 0 and 1 are L and M, and row 2 is
  // sodium, which is in neither complex.
  for (const int complex : {4, 5}) {
    QVERIFY(ionic.data(ionic.index(0, complex)).toDouble() > 0.0);
    QCOMPARE(ionic.data(ionic.index(0, complex)), ionic.data(ionic.index(1, complex)));
    QVERIFY(!ionic.data(ionic.index(2, complex)).isValid());
  }

  // Nothing of the eigenzones, and nothing to plot.
  QVERIFY(models.analytesDissociationModel()->analytes().empty());
  QCOMPARE(models.systemEigenzonesModel()->rowCount(), 0);
  QCOMPARE(models.eigenzoneDetailsModel()->columnCount(), 0);
  QVERIFY(calculator.constituentsForSignals().isEmpty());
  // The run is a valid one, so the empty result comes from the lack of zones and not from a
  // refusal.
  QVERIFY(
      calculator
          .timeDependentZoneInformation(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH, 5.0)
          .empty());
  QVERIFY(calculator
              .plotElectrophoregramForSignal(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH,
                                             5.0, Signal{})
              .isEmpty());

  // A run-setup change republishes nothing.
  QSignalSpy valuesChanged(models.backgroundPropertiesModel(), &QAbstractItemModel::dataChanged);
  // The EOF of 10 differs from the published 50, so a republication would show in the value as
  // well as in the signal count.
  calculator.publishRunSetupChange(TOTAL_LENGTH, DETECTOR, VOLTAGE, 10.0, false, true);
  QCOMPARE(valuesChanged.count(), 0);
  QCOMPARE(item(system, Items::EOF_MOBILITY), EOF_MOBILITY);
}

// A calculation in which one zone fails. Everything else is still published, and the failed zone
// keeps its place in the models and records with values that mark it as having no peak.
void CalculatorInterfaceTest::partialResults()
{
  // 10 mol/L of potassium in the sample: its zone cannot be solved, the system zones can.
  CalculatorSystem system;
  system.addBackground();
  // The concentration is in mmol/L: 1.0e4 of them are the 10 mol/L that defeat the solution of the
  // zone.
  system.addAnalyte(potassium(), 1.0e4);
  QCOMPARE(system.calculate().outcome, 2);
  CalculatorInterface &calculator = system.calculator();
  calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true);

  // The BGE is that of the shared system and contains no potassium, so its pH does not depend on
  // the sample.
  VERIFY_NEAR(item(system, Items::PH), PH);
  QCOMPARE(system.models().systemEigenzonesModel()->rowCount(), 2);
  // The unsolved zone still has its column, besides the two system zones.
  QCOMPARE(system.models().eigenzoneDetailsModel()->columnCount(), 3);
  QCOMPARE(system.models().analytesDissociationModel()->analytes(), std::vector<std::string>{"potassium"});

  // The zone that was not solved has no peak, and no analyte is resolved in it.
  const auto records = calculator.timeDependentZoneInformation(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false,
                                                               true, ZONE_LENGTH, 5.0);
  QCOMPARE(records.size(), size_t(3));
  // The records list the system zones first, so the analyte's is the last.
  const CalculatorInterface::TimeDependentZoneInformation &analyteZone = records.back();
  QVERIFY(!analyteZone.isSystemZone);
  // The arrival time needs only the zone's mobility, which is known although its composition is
  // not.
  VERIFY_NEAR(analyteZone.time, POTASSIUM_TIME);
  // No envelope: -1 second, expressed in minutes like the other times of the record.
  QCOMPARE(analyteZone.beginsAt, -1.0 / 60.0);
  QCOMPARE(analyteZone.endsAt, -1.0 / 60.0);
  QCOMPARE(analyteZone.name, QString());
  QCOMPARE(analyteZone.cMax, 0.0);
  // Here the time of the maximum is 0, while a solved zone that arrives after the plotted range
  // gets -1/60; see zoneAfterThePlottedRange().
  QCOMPARE(analyteZone.timeMax, 0.0);
  // One unsolved zone does not prevent plotting: the curve has its full 300 s / 0.025 s points.
  QCOMPARE(calculator
               .plotElectrophoregramForSignal(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH,
                                              5.0, Signal{})
               .size(),
           12000);
}

// Runs with the EOF given either way and the mobility and marker time that must be published for
// them.
void CalculatorInterfaceTest::eofValues_data()
{
  QTest::addColumn<double>("totalLength");
  QTest::addColumn<double>("detectorPosition");
  QTest::addColumn<double>("eofValue");
  QTest::addColumn<bool>("eofIsMarkerTime");
  QTest::addColumn<bool>("positiveVoltage");
  QTest::addColumn<double>("eofMobility");
  QTest::addColumn<double>("eofMarkerTime");

  // uEOF = l / (E t) = 0.42 / (40000 * 120) * 1e9 = 87.5; back: 0.42 / (87.5e-9 * 40000) / 60 = 2
  QTest::newRow("marker 2 min") << 50.0 << 42.0 << 120.0 << true << true << 87.5 << 2.0;
  // The field is -40000 V/m, so the same marker time means -87.5. In the way back the two signs
  // cancel and the time is 2 min again.
  QTest::newRow("marker 2 min, reversed polarity") << 50.0 << 42.0 << 120.0 << true << false << -87.5 << 2.0;
  // Without flow the marker never arrives: the distance is divided by a velocity of 0.
  QTest::newRow("no EOF") << 50.0 << 42.0 << 0.0 << false << true << 0.0 << INF;
  // 0 times the negative field is -0, and dividing by it gives negative infinity.
  QTest::newRow("no EOF, reversed polarity") << 50.0 << 42.0 << 0.0 << false << false << 0.0 << -INF;
  QTest::newRow("mobility 50") << TOTAL_LENGTH << DETECTOR << EOF_MOBILITY << false << true << EOF_MOBILITY
                               << EOF_MARKER_TIME;
}

// Reaches each run in two ways, by publishing all results and by changing only the run setup, and
// expects the same values from both.
void CalculatorInterfaceTest::eofValues()
{
  QFETCH(double, totalLength);
  QFETCH(double, detectorPosition);
  QFETCH(double, eofValue);
  QFETCH(bool, eofIsMarkerTime);
  QFETCH(bool, positiveVoltage);
  QFETCH(double, eofMobility);
  QFETCH(double, eofMarkerTime);

  CalculatorSystem &system = *m_calculated;
  CalculatorInterface &calculator = system.calculator();
  const auto check = [&]() {
    VERIFY_NEAR(item(system, Items::EOF_MOBILITY), eofMobility);
    // VERIFY_NEAR cannot compare infinities, see isNear().
    if (std::isinf(eofMarkerTime))
      QCOMPARE(item(system, Items::EOF_MARKER_TIME), eofMarkerTime);
    else
      VERIFY_NEAR(item(system, Items::EOF_MARKER_TIME), eofMarkerTime);
    // The run setup has no influence on the buffer, so its pH has to survive both ways of
    // publishing.
    VERIFY_NEAR(item(system, Items::PH), PH);
  };

  calculator.publishResults(totalLength, detectorPosition, VOLTAGE, eofValue, eofIsMarkerTime, positiveVoltage);
  check();
  // Overwrites the values with those of an EOF of 10, which no row uses; otherwise the second
  // check could pass on what the first publication left behind.
  calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, 10.0, false, true);
  // Created after that publication, so that it counts only the signals of the run-setup change.
  QSignalSpy valuesChanged(system.models().backgroundPropertiesModel(), &QAbstractItemModel::dataChanged);
  calculator.publishRunSetupChange(totalLength, detectorPosition, VOLTAGE, eofValue, eofIsMarkerTime, positiveVoltage);
  check();
  // The EOF mobility and the marker time change together under a single signal.
  QCOMPARE(valuesChanged.count(), 1);
}

// Potassium's time under both polarities. It reaches the detector only if (76.2 + uEOF) E is
// positive.
void CalculatorInterfaceTest::analyteTimeFollowsPolarity_data()
{
  QTest::addColumn<double>("eofValue");
  QTest::addColumn<bool>("eofIsMarkerTime");
  QTest::addColumn<bool>("positiveVoltage");
  // A QVariant, because the model shows either a number or a text; the test chooses its comparison
  // by the type.
  QTest::addColumn<QVariant>("shownTime"); // min, or "-" for a zone that never reaches the detector

  // reference_values.py: l / ((76.2 + uEOF) E) / 60 with E negative for the reversed polarity.
  QTest::newRow("EOF 50") << EOF_MOBILITY << false << true << QVariant(POTASSIUM_TIME);
  // (76.2 + 50) * -40000 is negative: the zone moves away from the detector.
  QTest::newRow("EOF 50, reversed polarity") << EOF_MOBILITY << false << false << QVariant("-");
  // Potassium's own migration, 76.2 * -40000, also leads away from the detector.
  QTest::newRow("no EOF, reversed polarity") << 0.0 << false << false << QVariant("-");
  // The flow of 86.46 helps: 162.66 in all, hence about 64 s.
  QTest::newRow("marker 2 min") << 120.0 << true << true << QVariant(POTASSIUM_TIME_MARKER);
  // The marker's flow, 86.46, carries potassium (76.2 against it) to the detector.
  QTest::newRow("marker 2 min, reversed polarity")
      << 120.0 << true << false << QVariant(POTASSIUM_TIME_MARKER_REVERSED);
}

// Reads the time as the details model displays it, since the dash for a zone that never arrives
// exists only there.
void CalculatorInterfaceTest::analyteTimeFollowsPolarity()
{
  QFETCH(double, eofValue);
  QFETCH(bool, eofIsMarkerTime);
  QFETCH(bool, positiveVoltage);
  QFETCH(QVariant, shownTime);

  CalculatorSystem &system = *m_calculated;
  CalculatorInterface &calculator = system.calculator();
  const EigenzoneDetailsModel &details = *system.models().eigenzoneDetailsModel();
  const int potassium = 2; // the zones in the order of the results: two system zones, then the analyte
  // The row of the time among the six fixed property rows of the details model.
  const int timeRow = 2;
  const auto check = [&]() {
    // Guards the fixed column index: were the order of the zones to change, this would fail before
    // a wrong time is compared.
    QVERIFY(details.eigenzones().at(potassium).isAnalyte);
    const QVariant shown = details.data(details.index(timeRow, potassium));
    // A text is the dash and must match exactly; a number is compared within the relative
    // tolerance.
    if (shownTime.userType() == QMetaType::QString)
      QCOMPARE(shown, shownTime);
    else
      VERIFY_NEAR(shown.toDouble(), shownTime.toDouble());
  };

  calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, eofValue, eofIsMarkerTime, positiveVoltage);
  check();
  // The same run reached by a change of the run setup alone.
  calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, 10.0, false, !positiveVoltage);
  // The publication before it used the opposite polarity and an EOF of 10, so the time shown now
  // can only come from this call.
  calculator.publishRunSetupChange(TOTAL_LENGTH, DETECTOR, VOLTAGE, eofValue, eofIsMarkerTime, positiveVoltage);
  check();
}

// Setups that the three checking operations must refuse, each with the message naming the
// offending input.
void CalculatorInterfaceTest::refusedRunSetups_data()
{
  QTest::addColumn<double>("totalLength");
  QTest::addColumn<double>("detectorPosition");
  QTest::addColumn<double>("drivingVoltage");
  QTest::addColumn<double>("eofValue");
  QTest::addColumn<bool>("eofIsMarkerTime");
  QTest::addColumn<QString>("message");

  const QString total("Invalid value of \"total length\"");
  const QString detector("Invalid value of \"detector position\"");
  const QString voltage("Invalid value of \"driving voltage\"");
  const QString eof("Invalid value of \"EOF\"");
  QTest::newRow("detector at 0") << 50.0 << 0.0 << VOLTAGE << 0.0 << false << detector;
  QTest::newRow("detector before the inlet") << 50.0 << -1.0 << VOLTAGE << 0.0 << false << detector;
  // Just above the limit; a detector exactly at the end, 50.0, is accepted, see
  // acceptedRunSetups_data().
  QTest::newRow("detector beyond the end") << 50.0 << 50.0001 << VOLTAGE << 0.0 << false << detector;
  // Both lengths are unusable here, and the message expected is that of the total length: it is
  // checked before the detector.
  QTest::newRow("no capillary") << 0.0 << 0.0 << VOLTAGE << 0.0 << false << total;
  QTest::newRow("no voltage") << 50.0 << 42.0 << 0.0 << 0.0 << false << voltage;
  // Typed "nan" and "inf" reach the checks, which refuse them like any other unusable value.
  QTest::newRow("total length NaN") << NaN << 42.0 << VOLTAGE << 0.0 << false << total;
  QTest::newRow("total length infinite") << INF << 42.0 << VOLTAGE << 0.0 << false << total;
  QTest::newRow("detector NaN") << 50.0 << NaN << VOLTAGE << 0.0 << false << detector;
  QTest::newRow("detector infinite") << 50.0 << INF << VOLTAGE << 0.0 << false << detector;
  QTest::newRow("voltage NaN") << 50.0 << 42.0 << NaN << 0.0 << false << voltage;
  QTest::newRow("voltage infinite") << 50.0 << 42.0 << INF << 0.0 << false << voltage;
  QTest::newRow("EOF mobility NaN") << 50.0 << 42.0 << VOLTAGE << NaN << false << eof;
  QTest::newRow("EOF mobility infinite") << 50.0 << 42.0 << VOLTAGE << -INF << false << eof;
  QTest::newRow("marker time NaN") << 50.0 << 42.0 << VOLTAGE << NaN << true << eof;
  // uEOF = 0.42 / (40000 * 1e-320) * 1e9 overflows
  QTest::newRow("marker time 1e-320 s") << 50.0 << 42.0 << VOLTAGE << 1e-320 << true << eof;
}

// Each operation must throw the expected message and leave the published values as they were.
void CalculatorInterfaceTest::refusedRunSetups()
{
  QFETCH(double, totalLength);
  QFETCH(double, detectorPosition);
  QFETCH(double, drivingVoltage);
  QFETCH(double, eofValue);
  QFETCH(bool, eofIsMarkerTime);
  QFETCH(QString, message);

  CalculatorSystem &system = *m_calculated;
  // Puts known values into the model, so that a partial write by a refused call can be noticed.
  system.calculator().publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true);
  // Held by value on purpose: a reference could follow the model and would then compare it with
  // itself.
  const QVector<double> published = system.models().backgroundProperties();
  for (const Checking operation : CHECKING_OPERATIONS) {
    try {
      callChecking(system.calculator(), operation,
                   {totalLength, detectorPosition, drivingVoltage, eofValue, eofIsMarkerTime});
      // Reached only if the operation did not throw; the number is the position in Checking.
      QFAIL(qPrintable(QString("operation %1 accepted the run").arg(static_cast<int>(operation))));
    } catch (const CalculatorInterfaceException &ex) {
      QCOMPARE(QString(ex.what()), message);
      // A refused setup is reported with state 0, the same for all three operations.
      QCOMPARE(ex.solutionState(), 0);
    }
    // Refused before anything was written.
    QCOMPARE(system.models().backgroundProperties().size(), published.size());
    for (int i = 0; i < published.size(); ++i)
      QCOMPARE(system.models().backgroundProperties()[i], published[i]);
  }
}

// Setups at the edge of the checks or with unusual signs that are nevertheless valid.
void CalculatorInterfaceTest::acceptedRunSetups_data()
{
  QTest::addColumn<double>("detectorPosition");
  QTest::addColumn<double>("eofValue");
  QTest::addColumn<bool>("eofIsMarkerTime");

  // The limit is inclusive: the detector may sit at the very end of the capillary.
  QTest::newRow("detector at the end") << 50.0 << 0.0 << false;
  // A flow away from the detector is physically possible, so the sign of the mobility is not
  // checked.
  QTest::newRow("EOF against the field") << 42.0 << -30.0 << false;
  // Gives uEOF = 0.42 / (40000 * -120) * 1e9 = -87.5, a finite mobility and therefore acceptable.
  QTest::newRow("negative marker time") << 42.0 << -120.0 << true;
}

// Asserts only that nothing is thrown; the values published for a valid run are the matter of the
// other tests.
void CalculatorInterfaceTest::acceptedRunSetups()
{
  QFETCH(double, detectorPosition);
  QFETCH(double, eofValue);
  QFETCH(bool, eofIsMarkerTime);

  for (const Checking operation : CHECKING_OPERATIONS) {
    try {
      callChecking(m_calculated->calculator(), operation, {50.0, detectorPosition, VOLTAGE, eofValue, eofIsMarkerTime});
    } catch (const CalculatorInterfaceException &ex) {
      QFAIL(qPrintable(QString("operation %1 refused the run: %2").arg(static_cast<int>(operation)).arg(ex.what())));
    }
  }
}

// Plotting hands the geometry and the injection zone to the model library, whose error codes
// become the messages. Only the EOF is checked before that, so its row expects the text used by
// the other operations.
void CalculatorInterfaceTest::plotLeavesChecksToTheModel_data()
{
  QTest::addColumn<double>("totalLength");
  QTest::addColumn<double>("detectorPosition");
  QTest::addColumn<double>("eofValue");
  QTest::addColumn<bool>("eofIsMarkerTime");
  QTest::addColumn<double>("injectionZoneLength");
  QTest::addColumn<QString>("message");

  QTest::newRow("detector at 0") << 50.0 << 0.0 << 0.0 << false << ZONE_LENGTH << "E_INVALID_DETECTOR_POSITION";
  QTest::newRow("no capillary") << 0.0 << 42.0 << 0.0 << false << ZONE_LENGTH << "E_INVALID_CAPILLARY";
  QTest::newRow("no injection zone") << 50.0 << 42.0 << 0.0 << false << 0.0 << "E_INVALID_ARGUMENT";
  // The marker time must be turned into a mobility before the library is called, and that
  // overflows as in refusedRunSetups_data().
  QTest::newRow("marker time 1e-320 s") << 50.0 << 42.0 << 1e-320 << true << ZONE_LENGTH << "Invalid value of \"EOF\"";
}

// The default Signal is enough, because each row fails before there is a curve to look at.
void CalculatorInterfaceTest::plotLeavesChecksToTheModel()
{
  QFETCH(double, totalLength);
  QFETCH(double, detectorPosition);
  QFETCH(double, eofValue);
  QFETCH(bool, eofIsMarkerTime);
  QFETCH(double, injectionZoneLength);
  QFETCH(QString, message);

  try {
    m_calculated->calculator().plotElectrophoregramForSignal(totalLength, detectorPosition, VOLTAGE, eofValue,
                                                             eofIsMarkerTime, true, injectionZoneLength, 5.0, Signal{});
    QFAIL("plotted");
  } catch (const CalculatorInterfaceException &ex) {
    QCOMPARE(QString(ex.what()), message);
    // Errors from the library carry state 0 as well, like those of the interface's own checks.
    QCOMPARE(ex.solutionState(), 0);
  }
}

// One row per kind of signal, and all three constituents for the concentrations, with the height
// of the curve before any zone arrives.
void CalculatorInterfaceTest::signalsOnOneTimeAxis_data()
{
  QTest::addColumn<Signal>("signal");
  QTest::addColumn<double>("valueBeforeTheZones");

  // Long before the first zone the detector sees the BGE.
  QTest::newRow("conductivity") << Signal{CalculatorInterface::CONDUCTIVITY, {}, "Conductivity (S/m)", false}
                                << CONDUCTIVITY;
  // NaN stands for "no expected value": the test then checks only the time axis.
  QTest::newRow("pH response") << Signal{CalculatorInterface::PH_RESPONSE, {}, "pH", false} << NaN;
  QTest::newRow("all analytes") << Signal{CalculatorInterface::ALL_ANALYTES, {}, "Concentration (mM)", true} << 0.0;
  QTest::newRow("c (potassium)") << concentrationOf("potassium", true) << 0.0;
  // A constituent of the BGE starts from its buffer concentration, an analyte from 0.
  QTest::newRow("c (sodium)") << concentrationOf("sodium", false) << 10.0;
  QTest::newRow("c (acetic acid)") << concentrationOf("acetic acid", false) << 20.0;
}

// The axis must not depend on the signal, so that the curves of one run can be exchanged point by
// point.
void CalculatorInterfaceTest::signalsOnOneTimeAxis()
{
  QFETCH(Signal, signal);
  QFETCH(double, valueBeforeTheZones);

  // Plot to 5 min: one point per 0.025 s, 300 / 0.025 = 12000 of them, the last at 299.975 s.
  const QVector<QPointF> points = m_calculated->calculator().plotElectrophoregramForSignal(
      TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH, 5.0, signal);
  QCOMPARE(points.size(), 12000);
  QCOMPARE(points.first().x(), 0.0);
  // The axis is in minutes: the last of 12000 points lies at 11999 * 0.025 s.
  VERIFY_NEAR(points.last().x(), 299.975 / 60.0);
  VERIFY_NEAR(points[1].x(), 0.025 / 60.0);
  // Point 40 is at 40 * 0.025 = 1 s, long before potassium's 82 s. The tolerance has a floor of
  // 1e-9 because a purely relative one would shrink to 0 for the analytes.
  if (!std::isnan(valueBeforeTheZones))
    QVERIFY(std::abs(points[40].y() - valueBeforeTheZones) <= 1e-9 * std::max(1.0, valueBeforeTheZones));
}

// The system has a single analyte, so the sum over all analytes must be potassium's own curve.
// That curve is then compared with the zone record, which reports the maximum separately.
void CalculatorInterfaceTest::allAnalytesSumTheAnalytes()
{
  CalculatorInterface &calculator = m_calculated->calculator();
  const QVector<QPointF> all = calculator.plotElectrophoregramForSignal(
      TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH, 5.0,
      Signal{CalculatorInterface::ALL_ANALYTES, {}, "Concentration (mM)", true});
  const QVector<QPointF> potassium = calculator.plotElectrophoregramForSignal(
      TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH, 5.0, concentrationOf("potassium", true));
  QCOMPARE(all, potassium);

  // The peak of the curve lies where the zone record puts the maximum.
  const auto peak = std::max_element(potassium.begin(), potassium.end(),
                                     [](const QPointF &a, const QPointF &b) { return a.y() < b.y(); });
  const auto records = calculator.timeDependentZoneInformation(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false,
                                                               true, ZONE_LENGTH, 5.0);
  QCOMPARE(records.back().name, QString("potassium"));
  // The curve is sampled, so its highest point may miss the reported maximum by up to one step of
  // 0.025 s.
  QVERIFY(std::abs(peak->x() - records.back().timeMax) <= 0.025 / 60.0);
  // Excludes a flat curve, for which max_element would simply return the first point.
  QVERIFY(peak->y() > 0.0);
}

// A signal type without a curve of its own, forced by a cast, must end in an exception rather than
// in an empty or wrong plot.
void CalculatorInterfaceTest::unknownSignalType()
{
  try {
    m_calculated->calculator().plotElectrophoregramForSignal(
        TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH, 5.0,
        Signal{CalculatorInterface::SignalTypes(4), {}, {}, false});
    QFAIL("plotted");
  } catch (const CalculatorInterfaceException &ex) {
    QCOMPARE(QString(ex.what()), QString("Internal error"));
  }
}

// The same zone with and without flow: at 76.2 instead of 126.2 it arrives later by the factor
// 126.2 / 76.2 = 1.656.
void CalculatorInterfaceTest::zoneRecords_data()
{
  QTest::addColumn<double>("eofMobility");
  QTest::addColumn<double>("potassiumTime");

  QTest::newRow("EOF 50") << EOF_MOBILITY << POTASSIUM_TIME;
  QTest::newRow("no EOF") << 0.0 << POTASSIUM_TIME_NO_EOF;
}

// Checks the records of the two kinds of zones: a system zone has a generic name and no maxima, an
// analyte's zone has a name, an envelope and a peak.
void CalculatorInterfaceTest::zoneRecords()
{
  QFETCH(double, eofMobility);
  QFETCH(double, potassiumTime);

  const auto records = m_calculated->calculator().timeDependentZoneInformation(
      TOTAL_LENGTH, DETECTOR, VOLTAGE, eofMobility, false, true, ZONE_LENGTH, 5.0);
  QCOMPARE(records.size(), size_t(3));
  int systemZones = 0;
  for (const CalculatorInterface::TimeDependentZoneInformation &record : records) {
    if (!record.isSystemZone)
      continue;
    ++systemZones;
    QCOMPARE(record.name, QString("System"));
    // The maxima are not determined for system zones; 0 there is a placeholder and not a measured
    // height.
    QCOMPARE(record.cMax, 0.0);
    QCOMPARE(record.kappaMax, 0.0);
  }
  QCOMPARE(systemZones, 2);

  const CalculatorInterface::TimeDependentZoneInformation &potassium = records.back();
  QVERIFY(!potassium.isSystemZone);
  QCOMPARE(potassium.name, QString("potassium"));
  // The arrival time follows directly from the mobility and is compared tightly; the peak below
  // comes from the simulated curve and is allowed 1 %.
  VERIFY_NEAR(potassium.time, potassiumTime);
  // The peak of a short injection sits at the zone's arrival, inside its envelope.
  QVERIFY(std::abs(potassium.timeMax - potassiumTime) < 0.01 * potassiumTime);
  QVERIFY(potassium.beginsAt < potassium.timeMax && potassium.timeMax < potassium.endsAt);
  // Diffusion flattens the peak below the zone's concentration, and raises the conductivity
  // only by part of the zone's excess.
  QVERIFY(potassium.cMax > 0.0 && potassium.cMax < 0.1);
  // The maximum is the full conductivity at the peak, buffer included, hence the comparison with
  // the BGE value and not with 0.
  QVERIFY(potassium.kappaMax > CONDUCTIVITY);
}

// A solved zone outside the plotted time: it keeps its name and arrival time, but everything read
// from the curve shows that no peak was seen.
void CalculatorInterfaceTest::zoneAfterThePlottedRange()
{
  // Plot to 1 min: potassium arrives only after 1.37 min.
  const auto records = m_calculated->calculator().timeDependentZoneInformation(
      TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH, 1.0);
  QCOMPARE(records.size(), size_t(3));
  const CalculatorInterface::TimeDependentZoneInformation &potassium = records.back();
  QCOMPARE(potassium.name, QString("potassium"));
  // Does not depend on the plotted range, so it may lie beyond its end.
  VERIFY_NEAR(potassium.time, POTASSIUM_TIME);
  // -1 second in minutes marks the missing envelope, and the time of the maximum below gets the
  // same mark.
  QCOMPARE(potassium.beginsAt, -1.0 / 60.0);
  QCOMPARE(potassium.endsAt, -1.0 / 60.0);
  QCOMPARE(potassium.timeMax, -1.0 / 60.0);
  QCOMPARE(potassium.cMax, 0.0);
  // With no zone in range, the highest conductivity seen is that of the plain BGE.
  VERIFY_NEAR(potassium.kappaMax, CONDUCTIVITY);
}

// The interface before its first calculation: queries return empty results and nothing is
// published. The calculation at the end shows that the same object then works normally.
void CalculatorInterfaceTest::nothingHeld()
{
  CalculatorSystem system;
  system.addTestSystem();
  CalculatorInterface &calculator = system.calculator();
  QSignalSpy valuesChanged(system.models().backgroundPropertiesModel(), &QAbstractItemModel::dataChanged);

  // Not even the run setup is looked at.
  calculator.publishRunSetupChange(0.0, -1.0, 0.0, NaN, true, true);
  // Arguments that would be refused with results present, so an empty list proves that the lack of
  // results is looked at first.
  QVERIFY(calculator.timeDependentZoneInformation(0.0, -1.0, 0.0, NaN, true, true, 0.0, 5.0).empty());
  QVERIFY(
      calculator
          .plotElectrophoregramForSignal(TOTAL_LENGTH, DETECTOR, VOLTAGE, 0.0, false, true, ZONE_LENGTH, 5.0, Signal{})
          .isEmpty());
  QVERIFY(calculator.constituentsForSignals().isEmpty());
  QCOMPARE(valuesChanged.count(), 0);

  // publishResults still checks the run, and publishes nothing.
  QVERIFY_EXCEPTION_THROWN(calculator.publishResults(TOTAL_LENGTH, 0.0, VOLTAGE, 0.0, false, true),
                           CalculatorInterfaceException);
  // A valid run passes the checks, and the unchanged signal count afterwards shows that there was
  // nothing to write.
  calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true);
  QCOMPARE(valuesChanged.count(), 0);
  QCOMPARE(system.models().systemEigenzonesModel()->rowCount(), 0);

  QCOMPARE(system.calculate().outcome, 3);
  const QVector<CalculatorInterface::SignalConstituent> constituents = calculator.constituentsForSignals();
  // BGE and sample constituents together, each once and in the order of their names; the flag is
  // set only for the one that is not in the BGE.
  QCOMPARE(constituents.size(), 3);
  QCOMPARE(constituents[0].name, QString("acetic acid"));
  QVERIFY(!constituents[0].isAnalyte);
  QCOMPARE(constituents[1].name, QString("potassium"));
  QVERIFY(constituents[1].isAnalyte);
  QCOMPARE(constituents[2].name, QString("sodium"));
  QVERIFY(!constituents[2].isAnalyte);
}

// Invalidation must drop the held results and clear the models filled from them, with one signal
// per value model so that views refresh once.
void CalculatorInterfaceTest::invalidationEmptiesTheModels()
{
  CalculatorSystem system;
  system.addTestSystem();
  CalculatorInterface &calculator = system.calculator();
  ResultsModels &models = system.models();
  QCOMPARE(system.calculate().outcome, 3);
  calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true);
  // Filled by hand, so that the check below proves the removal instead of finding a model that was
  // empty anyway.
  models.analytesExtraInfoModel()->setExtraInfo({AnalytesExtraInfoModel::ExtraInfo{"potassium"}});
  // Both spies start after the publication, so their counts belong to the invalidation alone.
  QSignalSpy mobilitiesChanged(models.backgroundEffectiveMobilitiesModel(),
                               &BackgroundEffectiveMobilitiesModel::dataChanged);
  QSignalSpy valuesChanged(models.backgroundPropertiesModel(), &QAbstractItemModel::dataChanged);

  calculator.onInvalidate();

  QVERIFY(!calculator.resultsValid());
  QCOMPARE(calculator.resultsState(), 0);
  QVERIFY(calculator.analytes().empty());
  QVERIFY(models.analytesDissociationModel()->analytes().empty());
  QVERIFY(!models.analytesExtraInfoModel()->extraInfo("potassium").valid);
  QVERIFY(!models.backgroundEffectiveMobilitiesModel()->effectiveMobility("sodium").isValid());
  QCOMPARE(mobilitiesChanged.count(), 1);
  // The background properties keep their entries and are reset to 0; the table models lose their
  // rows or columns instead.
  for (const double value : models.backgroundProperties())
    QCOMPARE(value, 0.0);
  QCOMPARE(valuesChanged.count(), 1);
  QCOMPARE(models.systemEigenzonesModel()->rowCount(), 0);
  QCOMPARE(models.eigenzoneDetailsModel()->columnCount(), 0);
  // The six fixed property rows remain; only the constituent rows and the zone columns go.
  QCOMPARE(models.eigenzoneDetailsModel()->rowCount(), 6);
  QCOMPARE(models.ionicCompositionModel()->rowCount(), 0);
  QCOMPARE(models.ionicCompositionModel()->columnCount(), 0);

  // Again, holding nothing: the models are emptied once more.
  calculator.onInvalidate();
  // The signal is emitted even though there was nothing left to drop: emptying does not depend on
  // results being held.
  QCOMPARE(mobilitiesChanged.count(), 2);
  QVERIFY(calculator
              .plotElectrophoregramForSignal(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true, ZONE_LENGTH,
                                             5.0, Signal{})
              .isEmpty());
}

// A copy takes neither results nor parent from its source, but can calculate for itself. The
// source must not be affected by the copy or its destruction.
void CalculatorInterfaceTest::copyHoldsNothing()
{
  CalculatorSystem system;
  system.addTestSystem();
  QCOMPARE(system.calculate().outcome, 3);
  {
    // The enclosing block destroys the copy before the original is examined, so results freed
    // along with it would show up there.
    const CalculatorInterface copy(system.calculator());
    QVERIFY(!copy.resultsValid());
    QCOMPARE(copy.resultsState(), 0);
    QVERIFY(copy.analytes().empty());
    QVERIFY(copy.parent() == nullptr);
    QVERIFY(copy.constituentsForSignals().isEmpty());
  }
  // The original keeps its results after the copy is gone, and a copy calculates on its own.
  QCOMPARE(system.calculator().resultsState(), 1);
  // Publishing reads the held results again, a stronger proof than the state alone that they
  // outlived the copy.
  system.calculator().publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, EOF_MOBILITY, false, true);
  VERIFY_NEAR(item(system, Items::PH), PH);

  // Made from an interface that holds results, so the state reached below must come from the
  // copy's own calculation.
  CalculatorInterface second(system.calculator());
  QCOMPARE(runOnWorkerThread(second).outcome, 3);
  // The state counts differently from the outcome: a complete calculation has outcome 3 and leaves
  // state 1, while 0 means that nothing is held.
  QCOMPARE(second.resultsState(), 1);
  QCOMPARE(second.analytes(), std::vector<std::string>{"potassium"});
}

ZLX_TEST_MAIN(CalculatorInterfaceTest)
#include "calculatorinterfacetest.moc"
