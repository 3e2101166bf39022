/*
 * Checks a model that holds, for each analyte, the fractions of its forms and shows those of one
 * chosen analyte as a single table row. One test loads sets of fractions and asks which count as
 * not calculated. The other takes one model through a load, a choice, an unknown name and an empty
 * load; its steps must stay in order, because the signal count and the contents carry over.
 */
#include "analytesdissociationmodel.h"

#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <cmath>

using Ratios = std::vector<AnalytesDissociationModel::DissociationRatio>;
// The test table stores and fetches this type through Qt's meta-type system, which has to know it
// first.
Q_DECLARE_METATYPE(Ratios)

class AnalytesDissociationModelTest : public QObject {
  Q_OBJECT

private slots:
  void fractionsMustAddUpToOne_data();
  void fractionsMustAddUpToOne();
  void tableShowsTheCurrentAnalyte();
};

void AnalytesDissociationModelTest::fractionsMustAddUpToOne_data()
{
  QTest::addColumn<Ratios>("ratios");
  QTest::addColumn<bool>("notCalculated");

  QTest::newRow("one") << Ratios{{"A-", 0.25}, {"A", 0.75}} << false;
  // The sum is 0.9999999, so a shortfall of 1e-7 is too much. The next two rows place the upper
  // tolerance between 5e-10 and 2e-9.
  QTest::newRow("1 - 1e-7") << Ratios{{"A-", 0.5}, {"A", 0.4999999}} << true;
  QTest::newRow("1 + 5e-10") << Ratios{{"A-", 0.5}, {"A", 0.5000000005}} << false;
  QTest::newRow("1 + 2e-9") << Ratios{{"A-", 0.5}, {"A", 0.500000002}} << true;
  // With no fractions the sum is 0, not 1.
  QTest::newRow("no fractions") << Ratios{} << true;
  // A fraction that is not a number means the dissociation was not calculated.
  QTest::newRow("not a number") << Ratios{{"A-", std::nan("")}, {"A", 0.5}} << true;
}

void AnalytesDissociationModelTest::fractionsMustAddUpToOne()
{
  QFETCH(Ratios, ratios);
  QFETCH(bool, notCalculated);

  AnalytesDissociationModel model;
  model.setAnalytes({{"Analyte", ratios}});
  QCOMPARE(model.isNotCalculated("Analyte"), notCalculated);
  // An analyte the model does not hold is not reported as uncalculated, so false alone does not
  // prove that fractions exist.
  QVERIFY(!model.isNotCalculated("Unknown"));
}

void AnalytesDissociationModelTest::tableShowsTheCurrentAnalyte()
{
  AnalytesDissociationModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  QSignalSpy analytesChanged(&model, &AnalytesDissociationModel::analytesChanged);
  AnalytesDissociationModel::DissociationMap analytes{{"Tris", {{"Tris+", 0.25}, {"Tris", 0.75}}},
                                                      {"Acetate", {{"Ac-", 1.0}}}};

  // Chosen before the load, so that the zero counts below show the load dropping the choice even
  // though Tris is in the new map.
  model.setCurrentAnalyte("Tris");
  model.setAnalytes(std::move(analytes));
  QVERIFY(analytes.empty()); // taken over
  QCOMPARE(analytesChanged.count(), 1);
  // The names come back sorted, not in the order written above.
  QCOMPARE(model.analytes(), (std::vector<std::string>{"Acetate", "Tris"}));
  // The current analyte was cleared: nothing to show until one is chosen.
  QCOMPARE(model.rowCount(), 0);
  QCOMPARE(model.columnCount(), 0);

  model.setCurrentAnalyte("Tris");
  QCOMPARE(model.rowCount(), 1);
  QCOMPARE(model.columnCount(), 2);
  QCOMPARE(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Tris+")));
  QCOMPARE(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Tris")));
  QCOMPARE(model.headerData(2, Qt::Horizontal), QVariant());
  QCOMPARE(model.headerData(0, Qt::Vertical), QVariant(1)); // Qt's row number
  QCOMPARE(model.data(model.index(0, 0)), QVariant(0.25));
  QCOMPARE(model.data(model.index(0, 1)), QVariant(0.75));
  QCOMPARE(model.data(model.index(0, 1), Qt::EditRole), QVariant());

  model.setCurrentAnalyte("Unknown");
  QCOMPARE(model.rowCount(), 0);
  QCOMPARE(model.columnCount(), 0);
  QCOMPARE(model.headerData(0, Qt::Horizontal), QVariant());

  model.setAnalytes({});
  QVERIFY(model.analytes().empty());
  QVERIFY(!model.isNotCalculated("Tris"));
  // The empty load is announced too, while the choices made in between did not add to the count.
  QCOMPARE(analytesChanged.count(), 2);
}

ZLX_TEST_MAIN(AnalytesDissociationModelTest)
#include "analytesdissociationmodeltest.moc"
