/*
 * Checks a table of concentrations with constituents as rows and charges as columns, followed by
 * one column for each complex. fill() loads two constituents whose charge ranges overlap only at
 * 0, so the cells show how a form finds its column and where a cell stays empty. The last test
 * replaces that data with an empty composition.
 */
#include "ioniccompositionmodel.h"

#include "testmain.h"

#include <QAbstractItemModelTester>

namespace {

// A phosphate-like constituent with forms -2..0, a sodium-like one with 0..+1 and a complex that
// only the first takes part in.
void fill(IonicCompositionModel &model)
{
  // The lowest and highest charge come first, then the concentrations by charge and by complex
  // name.
  IonicCompositionModel::ConstituentForms acid{-2, 0, {{-2, 0.5}, {-1, 2.5}, {0, 1.0}}, {{"A-L", 0.25}}};
  IonicCompositionModel::ConstituentForms base{0, 1, {{0, 3.0}, {1, 7.0}}, {}};
  // The range -2 to 1 has to span both constituents, since it sets the charge columns they share.
  model.setComposition(-2, 1, {QStringLiteral("Acid"), QStringLiteral("Base")}, {QStringLiteral("A-L")}, {acid, base});
}

} // namespace

class IonicCompositionModelTest : public QObject {
  Q_OBJECT

private slots:
  void chargeHeadersAreSigned();
  void cells_data();
  void cells();
  void emptyCompositionHasNoCells();
};

void IonicCompositionModelTest::chargeHeadersAreSigned()
{
  IonicCompositionModel model;
  fill(model);

  // Four charges, -2 to +1, and one complex.
  QCOMPARE(model.columnCount(), 5);
  // Negative charges are integers, 0 and positive ones texts with their sign.
  QCOMPARE(model.headerData(0, Qt::Horizontal), QVariant(-2));
  QCOMPARE(model.headerData(1, Qt::Horizontal), QVariant(-1));
  QCOMPARE(model.headerData(2, Qt::Horizontal), QVariant(QStringLiteral("0")));
  QCOMPARE(model.headerData(3, Qt::Horizontal), QVariant(QStringLiteral("+1")));
  // The complexes follow the charges directly, so the first one is in column 4.
  QCOMPARE(model.headerData(4, Qt::Horizontal), QVariant(QStringLiteral("A-L")));
  QCOMPARE(model.headerData(5, Qt::Horizontal), QVariant());
  QCOMPARE(model.headerData(-1, Qt::Horizontal), QVariant());
  QCOMPARE(model.headerData(1, Qt::Vertical), QVariant(QStringLiteral("Base")));
  QCOMPARE(model.headerData(2, Qt::Vertical), QVariant());
  QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
}

void IonicCompositionModelTest::cells_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<QVariantList>("cells");

  const QVariant none;
  // The acid has no form of charge +1, so column 3 is empty rather than 0.
  QTest::newRow("acid") << 0 << QVariantList{0.5, 2.5, 1.0, none, 0.25};
  // The column counts from the lowest charge of the whole table, not of the constituent: charge 0
  // of the base is in column 0 - (-2) = 2.
  QTest::newRow("base") << 1 << QVariantList{none, none, 3.0, 7.0, none};
}

void IonicCompositionModelTest::cells()
{
  QFETCH(int, row);
  QFETCH(QVariantList, cells);

  IonicCompositionModel model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  fill(model);

  QCOMPARE(model.rowCount(), 2);
  for (int column = 0; column < cells.size(); ++column)
    QCOMPARE(model.data(model.index(row, column)), cells.at(column));
  QCOMPARE(model.data(model.index(row, 0), Qt::EditRole), QVariant());
}

void IonicCompositionModelTest::emptyCompositionHasNoCells()
{
  IonicCompositionModel model;
  fill(model);
  // The range 0 to 0 would still contain one charge, yet without constituents no column is left.
  model.setComposition(0, 0, {}, {}, {});
  QCOMPARE(model.rowCount(), 0);
  QCOMPARE(model.columnCount(), 0);
}

ZLX_TEST_MAIN(IonicCompositionModelTest)
#include "ioniccompositionmodeltest.moc"
