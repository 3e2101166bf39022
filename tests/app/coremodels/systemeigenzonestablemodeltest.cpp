/*
 * Checks a table of system eigenzones with one row for each zone and two columns, mobility and
 * time. The tests cover the headers, including their plain-character variants, the colour that
 * marks a zone as not valid, the dash for a zone without a usable arrival time, and the reset that
 * comes with new zones.
 */
#include "systemeigenzonestablemodel.h"
#include "resultheaders.h"

#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QBrush>
#include <QPalette>
#include <QSignalSpy>

namespace {

// Unwraps the brush to compare colours. A missing colour would read as the black of a default
// brush.
QColor foreground(const QAbstractItemModel &model, int row, int column)
{
  return model.data(model.index(row, column), Qt::ForegroundRole).value<QBrush>().color();
}

} // namespace

class SystemEigenzonesTableModelTest : public QObject {
  Q_OBJECT

private slots:
  void headers();
  void headerTextsOfWindowsXP();
  void zones_data();
  void zones();
  void newZonesResetTheModel();
};

void SystemEigenzonesTableModelTest::headers()
{
  SystemEigenzonesTableModel model;
  // A zone is given as valid flag, time and mobility, whereas the table shows mobility before
  // time.
  model.setEigenzones({{true, 1.0, 2.0}, {true, 3.0, 4.0}});

  QCOMPARE(model.headerData(0, Qt::Horizontal), QVariant(QStringLiteral("Mobility (\u22C5 1e-9)")));
  QCOMPARE(model.headerData(1, Qt::Horizontal), QVariant(QStringLiteral("Time (min)")));
  QCOMPARE(model.headerData(2, Qt::Horizontal), QVariant());
  QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
  QCOMPARE(model.headerData(0, Qt::Vertical), QVariant(1));
  QCOMPARE(model.headerData(1, Qt::Vertical), QVariant(2));
  // Rows are numbered from 1, and past the last zone there is no number.
  QCOMPARE(model.headerData(2, Qt::Vertical), QVariant());
}

void SystemEigenzonesTableModelTest::headerTextsOfWindowsXP()
{
  // With true the dot operator becomes a full stop and, in the next line, the Greek letter becomes
  // a plain u. Passing the flag explicitly lets both variants be tested on one platform.
  QCOMPARE(ResultHeaders::mobility(true), QStringLiteral("Mobility (. 1e-9)"));
  QCOMPARE(ResultHeaders::electromigrationDispersion(true), QStringLiteral("u EMD (. 1e-9)"));
  QCOMPARE(ResultHeaders::electromigrationDispersion(false), QStringLiteral("\u03BC EMD (\u22C5 1e-9)"));
}

void SystemEigenzonesTableModelTest::zones_data()
{
  QTest::addColumn<bool>("valid");
  QTest::addColumn<double>("time");
  QTest::addColumn<QVariant>("timeShown");
  QTest::addColumn<bool>("red");

  QTest::newRow("valid zone") << true << 2.5 << QVariant(2.5) << false;
  // The flag affects the colour alone: the time is still shown.
  QTest::newRow("zone that is not valid") << false << 2.5 << QVariant(2.5) << true;
  QTest::newRow("zone that never arrives") << true << -1.0 << QVariant("-") << false;
  // Zero is treated like a negative time, so a time must be above zero to appear as a number.
  QTest::newRow("time zero") << true << 0.0 << QVariant("-") << false;
}

void SystemEigenzonesTableModelTest::zones()
{
  QFETCH(bool, valid);
  QFETCH(double, time);
  QFETCH(QVariant, timeShown);
  QFETCH(bool, red);

  SystemEigenzonesTableModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  // The zone under test comes second, behind a valid one, so a mix-up of rows would show in its
  // values or colour.
  model.setEigenzones({{true, 5.0, 10.0}, {valid, time, -20.25}});

  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.columnCount(), 2);
  QCOMPARE(model.data(model.index(1, 0)), QVariant(-20.25));
  QCOMPARE(model.data(model.index(1, 1)), timeShown);
  const QColor expected = red ? QColor(Qt::red) : QPalette().color(QPalette::Text);
  QCOMPARE(foreground(model, 1, 0), expected);
  // The colour applies to the whole row, not just to the mobility.
  QCOMPARE(foreground(model, 1, 1), expected);
  QCOMPARE(model.data(model.index(1, 0), Qt::EditRole), QVariant());
}

void SystemEigenzonesTableModelTest::newZonesResetTheModel()
{
  SystemEigenzonesTableModel model;
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  model.setEigenzones({{true, 1.0, 2.0}});
  model.setEigenzones({});
  // Both loads reset the model, the empty one included, so views drop their selection and saved
  // indexes each time.
  QCOMPARE(reset.count(), 2);
  QCOMPARE(model.rowCount(), 0);
}

ZLX_TEST_MAIN(SystemEigenzonesTableModelTest)
#include "systemeigenzonestablemodeltest.moc"
