// The Gearbox with the composition editor over it, as start-up builds them: the floors of its
// proxies, the order in which it frees its members, clear-all, loading a system file and a
// calculation through the calculator it makes.
//
// Floors: the migration model accepts nothing below 1e-12 mmol/L (its documented
// minimumSafeConcentration); the sample floor is ten times that.
// Calculation: sodium (charge +1 only, 51.9e-9 m^2/(V.s)) is a strong electrolyte, so without
// nonideality corrections its effective mobility is its ionic mobility, 51.9.

#include "analytesdissociationmodel.h"
#include "analytesextrainfomodel.h"
#include "backgroundeffectivemobilitiesmodel.h"
#include "calculatorinterface.h"
#include "compositiondescription.h"
#include "gdmbuilder.h"
#include "persistenceserialize.h"
#include "startedcomposition.h"
#include "testmain.h"

#include <QSignalSpy>

using testing_support::ConstituentDatabase;
using testing_support::gdmComplexation;
using testing_support::gdmComplexForm;
using testing_support::gdmConstituent;
using testing_support::gdmLigand;
using testing_support::gdmNucleus;
using testing_support::listed;
using testing_support::StartedComposition;

namespace {

// A constituent takes one constant per step between neighbouring charges and one mobility per
// charge, lowest charge first: -1..0 gives one constant and two mobilities, 42.4 at -1 and 0.0 at
// 0.
const gdm::Constituent ACETIC_ACID =
    gdmConstituent(gdm::ConstituentType::LIGAND, "acetic acid", -1, 0, {4.756}, {42.4, 0.0});
const gdm::Constituent SODIUM = gdmConstituent(gdm::ConstituentType::NUCLEUS, "sodium", 1, 1, {}, {51.9});
const gdm::Constituent POTASSIUM = gdmConstituent(gdm::ConstituentType::NUCLEUS, "potassium", 1, 1, {}, {76.2});
// Charges 0, 1 and 2 need two constants and three mobilities. The range must include 1, because
// the complex forms below bind zinc at that charge.
const gdm::Constituent ZINC = gdmConstituent(gdm::ConstituentType::NUCLEUS, "Zn", 0, 2, {9.5, 8.96}, {0.0, 30.0, 54.0});

// The constituent has to be in the composition before find() can locate it by name. The
// one-element list suits the compositions of the load test, both built with gdm::GDM(1).
void insert(gdm::GDM &composition, const gdm::Constituent &constituent, const double concentration)
{
  composition.insert(constituent);
  composition.setConcentrations(composition.find(constituent.name()), {concentration});
}

// Puts both compositions into one string, so a single comparison also shows a constituent that
// turned up in the wrong one or was left behind in one of them.
QString describeSystem(Gearbox &gearbox)
{
  return "BGE: " + testing_support::describe(*gearbox.backgroundComposition()) +
         "\nsample: " + testing_support::describe(*gearbox.sampleComposition());
}

} // namespace

// Lets the enum travel through a QTest data column, which stores its values by metatype. The macro
// has to stand at global scope, ahead of the first use of the type in a column.
Q_DECLARE_METATYPE(ConstituentDatabase)

class GearboxTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();

  void database_data();
  void database();
  void proxyFloors();
  void membersAreFreedInReverseOrder();
  void clearAll();
  void loadListsEachTableInNameOrder();
  void calculatorPublishesIntoTheTables();
};

// Qt Test runs this slot once before the others and skips them if it fails, so the row that opens
// the shipped copy can count on the file.
void GearboxTest::initTestCase() { QVERIFY(testing_support::copyShippedDatabase(ZLX_SHIPPED_DATABASE)); }

void GearboxTest::database_data()
{
  QTest::addColumn<ConstituentDatabase>("database");
  QTest::addColumn<bool>("open");

  QTest::newRow("shipped file found") << ConstituentDatabase::SHIPPED_COPY << true;
  QTest::newRow("no file") << ConstituentDatabase::NONE << false;
}

void GearboxTest::database()
{
  QFETCH(ConstituentDatabase, database);
  QFETCH(bool, open);

  const StartedComposition system(database);

  QCOMPARE(system.gearbox->databaseProxy()->isOpen(), open);
}

void GearboxTest::proxyFloors()
{
  const StartedComposition system;
  BackgroundGDMProxy &background = *system.gearbox->backgroundGDMProxy();
  SampleGDMProxy &sample = *system.gearbox->sampleGDMProxy();

  // Neither insertion names a concentration, so the values read next are the ones the proxies fill
  // in by themselves.
  QVERIFY(background.insert(ACETIC_ACID));
  QVERIFY(sample.insert(POTASSIUM));
  // A background constituent has two concentrations, one in each composition, which is why acetic
  // acid also appears in the sample description below. An analyte has just one.
  QCOMPARE(background.concentrations("acetic acid"), (std::vector<double>{1e-12, 1e-12}));
  QCOMPARE(sample.concentrations("potassium"), std::vector<double>{1e-11});
  // 5e-12 lies between the two floors: the background's 1e-12 would let it through, the sample's
  // 1e-11 raises it. Reading back 1e-11 therefore shows which floor was applied.
  sample.setConcentrations("potassium", {5e-12});
  QCOMPARE(sample.concentrations("potassium"), std::vector<double>{1e-11});
  // Both proxies edit the Gearbox's compositions.
  QCOMPARE(describeSystem(*system.gearbox),
           QStringLiteral("BGE: L:acetic acid |  | acetic acid=1e-12\n"
                          "sample: L:acetic acid N:potassium |  | acetic acid=1e-12 potassium=1e-11"));
}

void GearboxTest::membersAreFreedInReverseOrder()
{
  auto gearbox = std::make_unique<Gearbox>();
  QStringList freed;
  const auto record = [&freed](QObject *member, const QString &name) {
    // The name is captured by value because the temporary string passed to record() is gone when
    // the signal fires. The list is captured by reference and must outlive the members.
    connect(member, &QObject::destroyed, [&freed, name] { freed << name; });
  };
  record(gearbox->persistence(), "persistence");
  record(gearbox->complexationManager(), "complexation manager");
  // One model stands in for the whole group of result models here; its destruction marks their
  // place in the order.
  record(gearbox->resultsModels()->analytesDissociationModel(), "result models");

  // The explicit reset is needed: locals die in reverse order, so at the end of the function the
  // list would go before the Gearbox and the lambdas would write to a dead object.
  gearbox.reset();

  QCOMPARE(freed, (QStringList{"persistence", "complexation manager", "result models"}));
}

void GearboxTest::clearAll()
{
  const StartedComposition system;
  system.addBackground(ACETIC_ACID, 20.0, 10.0);
  system.addBackground(SODIUM, 10.0, 5.0);
  system.addAnalyte(ZINC, 1.0);
  system.complex("Zn", "acetic acid", gdmComplexation({gdmComplexForm(1, -1)}));
  // Makes sure there is a complexation to remove; otherwise the empty statuses checked after
  // clearing would prove nothing.
  QVERIFY(!system.gearbox->complexationManager()->complexationStatus("acetic acid").empty());
  // The spies are created after the tables are filled, so they count only the resets that clearing
  // causes.
  QSignalSpy backgroundReset(&system.backgroundModel(), &QAbstractItemModel::modelReset);
  QSignalSpy analytesReset(&system.analytesModel(), &QAbstractItemModel::modelReset);

  system.gearbox->onClearAll();

  QCOMPARE(describeSystem(*system.gearbox), QStringLiteral("BGE:  |  | \nsample:  |  | "));
  QCOMPARE(system.backgroundModel().rowCount(), 0);
  QCOMPARE(system.analytesModel().rowCount(), 0);
  QCOMPARE(backgroundReset.size(), 1);
  QCOMPARE(analytesReset.size(), 1);
  for (const char *name : {"acetic acid", "Zn"})
    QVERIFY(system.gearbox->complexationManager()->complexationStatus(name).empty());
  // What is added afterwards starts the colours afresh.
  system.addBackground(ACETIC_ACID, 20.0, 10.0);
  system.addAnalyte(ZINC, 1.0);
  system.complex("Zn", "acetic acid", gdmComplexation({gdmComplexForm(1, -1)}));
  QCOMPARE(system.gearbox->complexationManager()->complexationStatus("Zn"), std::vector<int>{225});
}

void GearboxTest::loadListsEachTableInNameOrder()
{
  gdm::GDM background(1);
  gdm::GDM sample(1);
  for (gdm::GDM *composition : {&background, &sample}) {
    insert(*composition, ACETIC_ACID, 20.0);
    insert(*composition, SODIUM, 10.0);
  }
  // Potassium goes in before zinc, the reverse of the order expected in the table, so a listing by
  // insertion order would fail. Both are only in the sample, which makes them analytes.
  insert(sample, POTASSIUM, 0.5);
  insert(sample, ZINC, 1.0);
  sample.setComplexation(sample.find("Zn"), sample.find("acetic acid"), gdmComplexation({gdmComplexForm(1, -1)}));
  persistence::System run;
  run.totalLength = 50.0;
  run.detectorPosition = 41.5;
  run.drivingVoltage = 20000.0;
  run.positiveVoltage = true;
  run.eofType = "N";
  run.injectionZoneLength = 1.0;
  const persistence::Target file{persistence::Target::FILE_KIND, "system.json"};
  persistence::serialize(file, background, sample, run);

  const StartedComposition system;
  // Present before loading and absent from the file, so the table lists checked below also show
  // that loading replaces the old system instead of adding to it.
  system.addAnalyte(gdmNucleus("left over", 0, 1), 1.0);
  // Created after the left-over analyte is added, so only signals from the load are counted.
  QSignalSpy compositionChanged(system.widget.get(), &SystemCompositionWidget::compositionChanged);
  persistence::System loaded;
  system.gearbox->persistence()->deserialize(file, loaded);

  QCOMPARE(listed(system.backgroundModel()), (QStringList{"acetic acid", "sodium"}));
  // Byte order: capitals first.
  QCOMPARE(listed(system.analytesModel()), (QStringList{"Zn", "potassium"}));
  QCOMPARE(system.analytesModel().index(0, 3).data(), QVariant(1.0));
  QCOMPARE(system.backgroundModel().index(0, 3).data(), QVariant(20.0));
  // The colours are numbered afresh over what was loaded.
  QCOMPARE(system.gearbox->complexationManager()->complexationStatus("acetic acid"), std::vector<int>{225});
  // The load has to announce itself at least once; how many signals it takes is left open.
  QVERIFY(compositionChanged.size() >= 1);
}

void GearboxTest::calculatorPublishesIntoTheTables()
{
  const StartedComposition system;
  system.addBackground(ACETIC_ACID, 20.0, 20.0);
  system.addBackground(SODIUM, 10.0, 10.0);
  system.addAnalyte(POTASSIUM, 0.1);
  CalculatorInterface calculator = system.gearbox->makeCalculatorInterface();

  // Recalculation has to come first, since publishing hands its results to the tables.
  calculator.recalculate(false, false, false);
  calculator.publishResults(50.0, 41.5, 20000.0, 0.0, false, true);

  const QAbstractItemModel &model = system.backgroundModel();
  // The row is looked up by name, so the check does not depend on where sodium is sorted.
  const int sodium = listed(model).indexOf("sodium");
  // The mobility comes out of a calculation, so it is compared within an absolute tolerance and
  // not for equality.
  QVERIFY(qAbs(model.index(sodium, 5).data().toDouble() - 51.9) < 1e-9);
}

ZLX_TEST_MAIN(GearboxTest)

#include "gearboxtest.moc"
