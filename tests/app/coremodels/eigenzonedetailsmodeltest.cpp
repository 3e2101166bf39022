/*
 * Checks a table with one column for each eigenzone and six fixed property rows, followed by one
 * row for each constituent. The tests that need data load the same two contrasting zones through
 * fill() and follow the numbers from there into the cells. displayDeltas switches the rows from
 * conductivity downwards between values and their changes; the type, mobility, time and dispersion
 * rows stay as they are.
 */
#include "eigenzonedetailsmodel.h"

#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QPalette>
#include <QSignalSpy>

namespace {

// Two constituents; a system zone that never reaches the detector and a tainted analyte zone
// whose lists hold a value for the first constituent only.
EigenzoneDetailsModel::EigenzoneProps systemZone()
{
  // After the two flags come mobility, time, conductivity and its change, pH and its change,
  // dispersion, then the concentrations and their changes. The time of -1.0 is what the table
  // shows as a dash.
  return {false, false, 0.5, -1.0, 0.25, 0.01, 5.0, 0.2, 0.003, {10.0, 20.0}, {1.0, -2.0}};
}

EigenzoneDetailsModel::EigenzoneProps taintedAnalyteZone()
{
  // Both lists are one entry short of the two constituents; the row for Sodium then reads 0.0 for
  // this zone.
  return {true, true, -15.5, 4.25, 0.125, -0.005, 4.5, -0.3, 1.5, {0.1}, {0.1}};
}

void fill(EigenzoneDetailsModel &model)
{
  model.setEigenzones({QStringLiteral("Acetic acid"), QStringLiteral("Sodium")}, {systemZone(), taintedAnalyteZone()});
}

QVariant foreground(const QAbstractItemModel &model, int row, int column)
{
  const QVariant value = model.data(model.index(row, column), Qt::ForegroundRole);
  // An absent colour is passed on as an invalid variant. Converting it would give a default brush,
  // which is black and could pass for a real text colour.
  return value.isValid() ? QVariant(value.value<QBrush>().color()) : QVariant();
}

} // namespace

class EigenzoneDetailsModelTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void emptyModelHasThePropertyRows();
  void headers();
  void values_data();
  void values();
  void taintedZoneIsRedFromTheDispersionRowOn();
  void switchingDeltasChangesTheLowerRows();
};

// Runs once before the tests, so that the roles argument of dataChanged is a known type when the
// signal spies record it.
void EigenzoneDetailsModelTest::initTestCase() { qRegisterMetaType<QVector<int>>(); }

void EigenzoneDetailsModelTest::emptyModelHasThePropertyRows()
{
  EigenzoneDetailsModel model;
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  QCOMPARE(model.rowCount(), 6);
  QCOMPARE(model.columnCount(), 0);
  QCOMPARE(model.headerData(5, Qt::Vertical), QVariant(QStringLiteral("pH")));
  QCOMPARE(model.data(model.index(0, 0)), QVariant());
  // The switch is accepted without zones, but with no columns there are no cells to announce.
  model.displayDeltas(true);
  QCOMPARE(changed.count(), 0);
}

void EigenzoneDetailsModelTest::headers()
{
  EigenzoneDetailsModel model;
  fill(model);

  // Six properties and two constituents fill rows 0 to 7. The empty last entry stands for row 8,
  // past the end, where the invalid header converts to an empty string.
  const QStringList rows{"Type",
                         QStringLiteral("Mobility (\u22C5 1e-9)"),
                         "Time (min)",
                         QStringLiteral("\u03BC EMD (\u22C5 1e-9)"),
                         "Conductivity (S/m)",
                         "pH",
                         "Acetic acid",
                         "Sodium",
                         ""};
  for (int row = 0; row < rows.size(); ++row)
    QCOMPARE(model.headerData(row, Qt::Vertical).toString(), rows.at(row));
  QCOMPARE(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Zone 1")));
  QCOMPARE(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Zone 2")));
  QCOMPARE(model.headerData(2, Qt::Horizontal), QVariant());
  QCOMPARE(model.headerData(0, Qt::Vertical, Qt::ToolTipRole), QVariant());
}

void EigenzoneDetailsModelTest::values_data()
{
  QTest::addColumn<bool>("deltas");
  QTest::addColumn<QVariantList>("systemZone");
  QTest::addColumn<QVariantList>("analyteZone");

  // The entries follow the table from top to bottom: 0.25 is the conductivity and 5.0 the pH of
  // the system zone, then its concentrations 10.0 and 20.0.
  QTest::newRow("values") << false << QVariantList{"System", 0.5, "-", 0.003, 0.25, 5.0, 10.0, 20.0}
                          << QVariantList{"Analyte", -15.5, 4.25, 1.5, 0.125, 4.5, 0.1, 0.0};
  // The first four entries repeat the row above. From the fifth on the changes take over, for
  // example 0.01 for the conductivity of 0.25.
  QTest::newRow("deltas") << true << QVariantList{"System", 0.5, "-", 0.003, 0.01, 0.2, 1.0, -2.0}
                          << QVariantList{"Analyte", -15.5, 4.25, 1.5, -0.005, -0.3, 0.1, 0.0};
}

void EigenzoneDetailsModelTest::values()
{
  QFETCH(bool, deltas);
  QFETCH(QVariantList, systemZone);
  QFETCH(QVariantList, analyteZone);

  EigenzoneDetailsModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  fill(model);
  model.displayDeltas(deltas);

  QCOMPARE(model.rowCount(), 8);
  QCOMPARE(model.columnCount(), 2);
  for (int row = 0; row < 8; ++row) {
    QCOMPARE(model.data(model.index(row, 0)), systemZone.at(row));
    QCOMPARE(model.data(model.index(row, 1)), analyteZone.at(row));
  }
  QCOMPARE(model.data(model.index(1, 0), Qt::EditRole), QVariant());
}

void EigenzoneDetailsModelTest::taintedZoneIsRedFromTheDispersionRowOn()
{
  EigenzoneDetailsModel model;
  fill(model);

  const QVariant text = QPalette().color(QPalette::Text);
  const QVariant red = QColor(Qt::red);
  // Type, mobility and time carry no colour of their own, whether the zone is tainted or not.
  for (int row = 0; row < 3; ++row) {
    QCOMPARE(foreground(model, row, 0), QVariant());
    QCOMPARE(foreground(model, row, 1), QVariant());
  }
  for (int row = 3; row < 8; ++row) {
    // From here on an untainted zone gets the palette's text colour explicitly instead of no
    // answer.
    QCOMPARE(foreground(model, row, 0), text);
    QCOMPARE(foreground(model, row, 1), red);
  }
}

void EigenzoneDetailsModelTest::switchingDeltasChangesTheLowerRows()
{
  EigenzoneDetailsModel model;
  fill(model);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  model.displayDeltas(true);
  QCOMPARE(changed.count(), 1);
  const QModelIndex topLeft = changed.at(0).at(0).toModelIndex();
  const QModelIndex bottomRight = changed.at(0).at(1).toModelIndex();
  // Row 4 is conductivity, the first row that differs between the two displays; row 7 and column 1
  // are the last constituent and the last zone.
  QCOMPARE(topLeft, model.index(4, 0));
  QCOMPARE(bottomRight, model.index(7, 1));
  // An empty list of roles tells Qt views that every role may have changed.
  QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>());

  // The switch survives new data.
  fill(model);
  // 0.01 is the conductivity change of the system zone; a reset switch would give 0.25.
  QCOMPARE(model.data(model.index(4, 0)), QVariant(0.01));
}

ZLX_TEST_MAIN(EigenzoneDetailsModelTest)
#include "eigenzonedetailsmodeltest.moc"
