// One calculation run by CalculatorWorker on a thread of its own, with the real model library:
// the outcome, its message and what the interface holds afterwards.

#include <QStringList>
#include <QtTest>

#include <stdexcept>
#include <vector>

#include "backgroundpropertiesmapping.h"
#include "calculatorsystem.h"
#include "testmain.h"

using namespace testing_support;

namespace {

// Starting states for outcomes(), each built by prepare(). The value itself travels through the
// test's data table, so a new one needs a case in prepare() and a row in outcomes_data().
enum class Scenario {
  COMPLETE,
  NO_ANALYTES,
  BGE_VALUE_ZERO_AFTER_COMPLETE_RUN,
  BGE_CONSTITUENT_MISSING_FROM_SAMPLE,
  ANALYTE_FAR_TOO_CONCENTRATED,
  COMPLEX_EIGENMOBILITIES,
};

// Fills an empty system for one scenario, leaving the calculation under test to the caller. A
// QCOMPARE that fails in here returns from this helper only, so outcomes() still carries on after
// it.
void prepare(CalculatorSystem &system, const Scenario scenario)
{
  switch (scenario) {
  case Scenario::COMPLETE:
    system.addTestSystem();
    return;
  case Scenario::NO_ANALYTES:
    system.addBackground();
    return;
  case Scenario::BGE_VALUE_ZERO_AFTER_COMPLETE_RUN:
    system.addTestSystem();
    // This run has to complete, otherwise there would be no earlier results for the next
    // calculation to release.
    QCOMPARE(system.calculate().outcome, 3);
    // As a loaded file can hold it: no proxy raised the value to the model's floor.
    system.background().setConcentrations(system.background().find("sodium"), {0.0});
    return;
  case Scenario::BGE_CONSTITUENT_MISSING_FROM_SAMPLE:
    system.addTestSystem();
    // Erasing from the sample alone makes the two compositions disagree: the background still
    // holds sodium.
    system.sample().erase(system.sample().find("sodium"));
    return;
  case Scenario::ANALYTE_FAR_TOO_CONCENTRATED:
    // 10 mol/L of an analyte is far beyond the linear model: its zone cannot be solved.
    system.addBackground();
    system.addAnalyte(potassium(), 1.0e4);
    return;
  case Scenario::COMPLEX_EIGENMOBILITIES:
    system.addComplexingBackground();
    system.addAnalyte(potassium(), 0.1);
    return;
  }
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a Scenario. The macro specialises a Qt template, so it
// has to stand at global scope, after the anonymous namespace is closed.
Q_DECLARE_METATYPE(Scenario)

class CalculatorWorkerTest : public QObject {
  Q_OBJECT

private slots:
  void outcomes_data();
  void outcomes();
  void failureOfAnotherKind();
  void correctionsReachTheModel_data();
  void correctionsReachTheModel();
};

// Outcome and results state are separate scales: outcome 3 goes with state 1, 2 with 2, and both 1
// and 0 with state 0. Validity is therefore its own column, as state 0 alone does not tell a
// BGE-only result from a failure.
void CalculatorWorkerTest::outcomes_data()
{
  QTest::addColumn<Scenario>("scenario");
  QTest::addColumn<int>("outcome");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("resultsValid");
  QTest::addColumn<int>("resultsState");
  QTest::addColumn<QStringList>("analytes");

  QTest::newRow("complete") << Scenario::COMPLETE << 3 << QString() << true << 1 << QStringList{"potassium"};
  QTest::newRow("no analytes") << Scenario::NO_ANALYTES << 3 << QString() << true << 1 << QStringList{};
  // The first run's results are released before the second fails: nothing stale is left.
  QTest::newRow("a BGE value of 0 after a complete run")
      << Scenario::BGE_VALUE_ZERO_AFTER_COMPLETE_RUN << 0
      << QString("Concentration of sodium is too low for the numerical solver") << false << 0
      << QStringList{"potassium"};
  QTest::newRow("a BGE constituent missing from the sample")
      << Scenario::BGE_CONSTITUENT_MISSING_FROM_SAMPLE << 0 << QString("E_INVALID_COMPOSITION_MISSING") << false << 0
      << QStringList{"potassium"};
  // Outcome 1 is the middle case: the message is set and the state is 0, yet the results count as
  // valid because the BGE properties were calculated.
  QTest::newRow("complex eigenmobilities")
      << Scenario::COMPLEX_EIGENMOBILITIES << 1 << QString("Detected complex eigenmobilities") << true << 0
      << QStringList{"potassium"};
  QTest::newRow("an analyte zone that cannot be solved")
      << Scenario::ANALYTE_FAR_TOO_CONCENTRATED << 2 << QString("E_PARTIAL_EIGENZONES") << true << 2
      << QStringList{"potassium"};
}

void CalculatorWorkerTest::outcomes()
{
  QFETCH(Scenario, scenario);
  QFETCH(int, outcome);
  QFETCH(QString, message);
  QFETCH(bool, resultsValid);
  QFETCH(int, resultsState);
  QFETCH(QStringList, analytes);

  CalculatorSystem system;
  prepare(system, scenario);
  const WorkerRun run = system.calculate();

  // The count is raised on the worker thread, but runOnWorkerThread returns only after waiting for
  // that thread, so it is final here.
  QCOMPARE(run.finishedCount, 1);
  QVERIFY(run.processRanOnWorkerThread);
  QCOMPARE(run.outcome, outcome);
  QCOMPARE(run.errorMessage, message);
  const CalculatorInterface &calculator = system.calculator();
  QCOMPARE(calculator.resultsValid(), resultsValid);
  QCOMPARE(calculator.resultsState(), resultsState);
  QStringList heldAnalytes;
  for (const std::string &name : calculator.analytes())
    heldAnalytes << QString::fromStdString(name);
  QCOMPARE(heldAnalytes, analytes);
}

// Checks that an exception from outside the model also ends as outcome 0 with its own text, and
// that finished is still emitted; without that signal the waiting event loop would not end.
void CalculatorWorkerTest::failureOfAnotherKind()
{
  // Compositions without a concentration slot: reading a constituent's concentration fails in
  // the standard library, not in the model.
  gdm::GDM background(0);
  gdm::GDM sample(0);
  background.insert(sodium());
  sample.insert(sodium());
  ResultsModels models;
  CalculatorInterface calculator(background, sample, models);
  // The wording of what() depends on the standard library, so it is produced at run time. Index
  // and size may be part of the text, hence the same access: element 0 of an empty vector.
  QString expected;
  try {
    (void)std::vector<double>().at(0);
  } catch (const std::out_of_range &ex) {
    expected = ex.what();
  }

  const WorkerRun run = runOnWorkerThread(calculator);

  QCOMPARE(run.finishedCount, 1);
  QVERIFY(run.processRanOnWorkerThread);
  QCOMPARE(run.outcome, 0);
  QCOMPARE(run.errorMessage, expected);
  QVERIFY(!calculator.resultsValid());
  QCOMPARE(calculator.resultsState(), 0);
}

void CalculatorWorkerTest::correctionsReachTheModel_data()
{
  QTest::addColumn<bool>("debyeHuckel");
  QTest::addColumn<bool>("onsagerFuoss");
  QTest::addColumn<bool>("viscosity");
  QTest::addColumn<double>("viscosityCoefficient");
  QTest::addColumn<double>("pH");
  QTest::addColumn<double>("ionicStrength");
  QTest::addColumn<bool>("lowersConductivity");

  // reference_values.py: without corrections, and with Debye-Hueckel activities.
  const double idealpH = 4.76150416713;
  // In mmol/L: pH 4.7615 means about 0.0173 of hydrogen ions, which with 10 of sodium is balanced
  // by 10.0173 of acetate, so half the sum of the singly charged ions is 10.0173.
  const double idealIonicStrength = 10.0173179241;
  // The coefficient of 0.5 is deliberate: with the correction off it must change nothing.
  QTest::newRow("none") << false << false << false << 0.5 << idealpH << idealIonicStrength << false;
  QTest::newRow("Debye-Hueckel") << true << false << false << 0.0 << 4.71851374913 << 10.0211255193 << false;
  QTest::newRow("Onsager-Fuoss") << false << true << false << 0.0 << idealpH << idealIonicStrength << true;
  // The viscosity correction works through the constituents' viscosity coefficients.
  QTest::newRow("viscosity, no coefficient") << false << false << true << 0.0 << idealpH << idealIonicStrength << false;
  QTest::newRow("viscosity") << false << false << true << 0.5 << idealpH << idealIonicStrength << true;
}

void CalculatorWorkerTest::correctionsReachTheModel()
{
  QFETCH(bool, debyeHuckel);
  QFETCH(bool, onsagerFuoss);
  QFETCH(bool, viscosity);
  QFETCH(double, viscosityCoefficient);
  QFETCH(double, pH);
  QFETCH(double, ionicStrength);
  QFETCH(bool, lowersConductivity);

  CalculatorSystem system;
  system.addBackground(aceticAcid(viscosityCoefficient), 20.0);
  system.addBackground(sodium(), 10.0);
  QCOMPARE(system.calculate(debyeHuckel, onsagerFuoss, viscosity).outcome, 3);
  // Publishing fills the models read below; calculate() by itself only leaves its results in the
  // calculator.
  system.calculator().publishResults(50.0, 41.5, 20000.0, 50.0, false, true);

  using BackgroundPropertiesMapping::Items;
  const QVector<double> &values = system.models().backgroundProperties();
  QVERIFY(qAbs(values[static_cast<int>(Items::PH)] - pH) < 1e-9);
  QVERIFY(qAbs(values[static_cast<int>(Items::IONIC_STRENGTH)] - ionicStrength) < 1e-8);
  const double idealConductivity = 0.0916622418028; // reference_values.py
  const double conductivity = values[static_cast<int>(Items::CONDUCTIVITY)];
  // A lowering correction must take off more than 1 %, that is give less than about 0.09075. Rows
  // without corrections that act must match the ideal value. The Debye-Hueckel row enters neither
  // branch, so its conductivity is not compared.
  if (lowersConductivity)
    QVERIFY2(conductivity < 0.99 * idealConductivity, qPrintable(QString::number(conductivity)));
  else if (!debyeHuckel)
    QVERIFY(qAbs(conductivity - idealConductivity) < 1e-12);
}

ZLX_TEST_MAIN(CalculatorWorkerTest)
#include "calculatorworkertest.moc"
