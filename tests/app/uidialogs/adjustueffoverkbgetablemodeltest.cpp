// The table of the adjust-uEff/kBGE dialog: what its cells show and accept, and that an edit is
// only announced, never stored.

#include "adjustueffoverkbgetablemodel.h"

#include "itemdataroles.h"
#include "testmain.h"

#include <QSignalSpy>

namespace {

using Model = AdjustuEffOverkBGETableModel;

// Which of the two announcing signals a data row expects, NONE standing for a refused edit.
enum Edit { NONE, CONCENTRATION_CHANGED, RATIO_CHANGED };

/*! A BGE constituent in row 0 and an analyte in row 1. */
struct Table {
  // The model must stay the first member: members are initialised in order of declaration, and
  // each spy connects to the model as it is created. Destruction runs the other way, so the spies
  // go first.
  Model model;
  QSignalSpy concentrationChanged{&model, &Model::concentrationChanged};
  QSignalSpy ratioChanged{&model, &Model::uEffOverkBGEChanged};
  QSignalSpy dataChanged{&model, &QAbstractItemModel::dataChanged};

  // The fields are name, analyte flag, concentration and ratio, which is not the column order: the
  // flag yields column 0 ("B" for false, "A" for true) and the name column 1. The spies are
  // already connected while this runs.
  Table() { model.setRows({{"sodium", false, 10.0, 568.4}, {"potassium", true, 0.1, 845.2}}); }

  QModelIndex cell(int row, int column) const { return model.index(row, column); }
};

} // namespace

Q_DECLARE_METATYPE(Edit)

class AdjustuEffOverkBGETableModelTest : public QObject {
  Q_OBJECT

private slots:
  void headers();
  void cellsShowTheRows_data();
  void cellsShowTheRows();
  void onlyConcentrationAndRatioOfBGERowsAreEditable();
  void editsAreAnnouncedNotStored_data();
  void editsAreAnnouncedNotStored();
  void precisionIsANonNegativeInteger_data();
  void precisionIsANonNegativeInteger();
  void rowsAreReplacedInAReset();
};

void AdjustuEffOverkBGETableModelTest::headers()
{
  Table table;
  QStringList headers;
  for (int column = 0; column < table.model.columnCount(); ++column)
    headers << table.model.headerData(column, Qt::Horizontal).toString();
  QCOMPARE(headers, (QStringList{"Type", "Name", "Concentration (mM)", "μEff/κBGE"}));
  // The valid sections are 0 to 3, so 4 is the first one beyond them.
  QVERIFY(!table.model.headerData(4, Qt::Horizontal).isValid());
  QVERIFY(!table.model.headerData(0, Qt::Vertical).isValid());
  QVERIFY(!table.model.headerData(0, Qt::Horizontal, Qt::EditRole).isValid());
  // A table, not a tree.
  QCOMPARE(table.model.rowCount(table.cell(0, 0)), 0);
  QCOMPARE(table.model.columnCount(table.cell(0, 0)), 0);
}

void AdjustuEffOverkBGETableModelTest::cellsShowTheRows_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("role");
  QTest::addColumn<QVariant>("shown"); // invalid: nothing

  QTest::newRow("BGE type") << 0 << 0 << int(Qt::DisplayRole) << QVariant("B");
  QTest::newRow("analyte type") << 1 << 0 << int(Qt::DisplayRole) << QVariant("A");
  QTest::newRow("name") << 1 << 1 << int(Qt::DisplayRole) << QVariant("potassium");
  QTest::newRow("concentration") << 1 << 2 << int(Qt::DisplayRole) << QVariant(0.1);
  QTest::newRow("ratio") << 0 << 3 << int(Qt::DisplayRole) << QVariant(568.4);
  // The ratio is the one column that serves a value for editing; concentration and name return
  // nothing under the edit role, as the next two rows check.
  QTest::newRow("ratio to edit") << 0 << 3 << int(Qt::EditRole) << QVariant(568.4);
  QTest::newRow("concentration to edit") << 0 << 2 << int(Qt::EditRole) << QVariant();
  QTest::newRow("name to edit") << 0 << 1 << int(Qt::EditRole) << QVariant();
  // The precision belongs to the table as a whole, so even a name cell answers with it. 5 is the
  // value before anything has been set.
  QTest::newRow("precision of a name") << 1 << 1 << ItemDataRoles::PRECISION << QVariant(5);
  QTest::newRow("precision of a ratio") << 0 << 3 << ItemDataRoles::PRECISION << QVariant(5);
  QTest::newRow("tool tip") << 0 << 1 << int(Qt::ToolTipRole) << QVariant();
  // Just past each edge, column 4 and row 2, the model must return an invalid variant rather than
  // read outside its rows.
  QTest::newRow("beyond the columns") << 0 << 4 << int(Qt::DisplayRole) << QVariant();
  QTest::newRow("beyond the rows") << 2 << 0 << int(Qt::DisplayRole) << QVariant();
}

void AdjustuEffOverkBGETableModelTest::cellsShowTheRows()
{
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(int, role);
  QFETCH(QVariant, shown);

  Table table;
  QCOMPARE(table.model.data(table.cell(row, column), role), shown);
}

void AdjustuEffOverkBGETableModelTest::onlyConcentrationAndRatioOfBGERowsAreEditable()
{
  Table table;
  const Qt::ItemFlags plain = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  for (int column = 0; column < Model::COLUMN_COUNT; ++column) {
    // Both conditions count: the column must hold a number and the row must be a BGE constituent.
    // Row 1, the analyte, stays plain in every column.
    const bool editable = column == Model::CONCENTRATION || column == Model::UEFF_OVER_KBGE;
    QCOMPARE(table.model.flags(table.cell(0, column)), editable ? plain | Qt::ItemIsEditable : plain);
    QCOMPARE(table.model.flags(table.cell(1, column)), plain);
  }
  QCOMPARE(table.model.flags(QModelIndex()), Qt::NoItemFlags);
}

void AdjustuEffOverkBGETableModelTest::editsAreAnnouncedNotStored_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<Edit>("announced");
  QTest::addColumn<double>("newValue");
  QTest::addColumn<double>("oldValue");

  QTest::newRow("concentration") << 0 << 2 << QVariant(15.0) << CONCENTRATION_CHANGED << 15.0 << 10.0;
  QTest::newRow("ratio") << 0 << 3 << QVariant(600.0) << RATIO_CHANGED << 600.0 << 568.4;
  // Text that parses as a number is accepted like the number itself and is announced as a double.
  QTest::newRow("ratio as text") << 0 << 3 << QVariant("600.5") << RATIO_CHANGED << 600.5 << 568.4;
  // Where NONE is expected, the two zeros only fill the columns; the test does not look at them.
  QTest::newRow("not a number") << 0 << 3 << QVariant("abc") << NONE << 0.0 << 0.0;
  QTest::newRow("infinite") << 0 << 2 << QVariant(qInf()) << NONE << 0.0 << 0.0;
  QTest::newRow("NaN") << 0 << 3 << QVariant(qQNaN()) << NONE << 0.0 << 0.0;
  QTest::newRow("name") << 0 << 1 << QVariant(1.0) << NONE << 0.0 << 0.0;
  QTest::newRow("analyte's concentration") << 1 << 2 << QVariant(1.0) << NONE << 0.0 << 0.0;
  QTest::newRow("analyte's ratio") << 1 << 3 << QVariant(1.0) << NONE << 0.0 << 0.0;
}

void AdjustuEffOverkBGETableModelTest::editsAreAnnouncedNotStored()
{
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QVariant, value);
  QFETCH(Edit, announced);
  QFETCH(double, newValue);
  QFETCH(double, oldValue);

  Table table;
  // Taken before the edit, to be compared with the cell afterwards.
  const QVariant before = table.cell(row, column).data();

  // The result is false even for an edit that is announced, because the model has not changed its
  // data. Returning true would claim a change, and dataChanged would have to go with it. Whoever
  // receives the signal decides what is stored.
  QVERIFY(!table.model.setData(table.cell(row, column), value, Qt::EditRole));

  QCOMPARE(table.concentrationChanged.size(), announced == CONCENTRATION_CHANGED ? 1 : 0);
  QCOMPARE(table.ratioChanged.size(), announced == RATIO_CHANGED ? 1 : 0);
  if (announced != NONE) {
    // The spy's list is empty unless a signal came, so at(0) is reached only after the size checks
    // above. The arguments are the constituent's name, the new value and the old value: for the
    // first data row "sodium", 15.0 and 10.0.
    const QList<QVariant> arguments =
        announced == CONCENTRATION_CHANGED ? table.concentrationChanged.at(0) : table.ratioChanged.at(0);
    QCOMPARE(arguments.at(0).toString(), table.cell(row, Model::NAME).data().toString());
    QCOMPARE(arguments.at(1).toDouble(), newValue);
    QCOMPARE(arguments.at(2).toDouble(), oldValue);
  }
  // The old value must still show, since new numbers reach the table through setRows().
  QCOMPARE(table.cell(row, column).data(), before);
  QCOMPARE(table.dataChanged.size(), 0);
}

void AdjustuEffOverkBGETableModelTest::precisionIsANonNegativeInteger_data()
{
  QTest::addColumn<QVariant>("precision");
  QTest::addColumn<bool>("taken");

  // 0 is the lowest value taken and -1 the first one refused. Text is accepted when it converts,
  // so "7" counts as 7 while "many" is refused.
  QTest::newRow("3") << QVariant(3) << true;
  QTest::newRow("0") << QVariant(0) << true;
  QTest::newRow("as text") << QVariant("7") << true;
  QTest::newRow("negative") << QVariant(-1) << false;
  QTest::newRow("not a number") << QVariant("many") << false;
}

void AdjustuEffOverkBGETableModelTest::precisionIsANonNegativeInteger()
{
  QFETCH(QVariant, precision);
  QFETCH(bool, taken);

  Table table;
  const QModelIndex cell = table.cell(1, Model::NAME); // any cell, analyte rows too

  QCOMPARE(table.model.setData(cell, precision, ItemDataRoles::PRECISION), taken);

  const int expected = taken ? precision.toInt() : 5;
  // Set on one cell and read from another in a different row and column, which shows that there is
  // one precision for all cells. After a refusal it is still 5.
  QCOMPARE(table.model.data(table.cell(0, Model::UEFF_OVER_KBGE), ItemDataRoles::PRECISION).toInt(), expected);
  QCOMPARE(table.dataChanged.size(), taken ? 1 : 0);
  if (taken) {
    QCOMPARE(table.dataChanged.at(0).at(0).value<QModelIndex>(), cell);
    QCOMPARE(table.dataChanged.at(0).at(1).value<QModelIndex>(), cell);
    QCOMPARE(table.dataChanged.at(0).at(2).value<QVector<int>>(), QVector<int>{ItemDataRoles::PRECISION});
  }
  // Changing the precision is a matter of display, so neither of the two edit signals may be
  // raised.
  QVERIFY(table.concentrationChanged.isEmpty() && table.ratioChanged.isEmpty());
}

void AdjustuEffOverkBGETableModelTest::rowsAreReplacedInAReset()
{
  Table table;
  // Connected after the Table constructor has called setRows() once, so only the call below is
  // counted.
  QSignalSpy aboutToReset(&table.model, &QAbstractItemModel::modelAboutToBeReset);
  QSignalSpy reset(&table.model, &QAbstractItemModel::modelReset);

  // Goes from two rows to one, so that a model which added rows or overwrote just the first would
  // fail the row count.
  table.model.setRows({{"acetic acid", false, 20.0, -229.7}});

  QCOMPARE(aboutToReset.size(), 1);
  QCOMPARE(reset.size(), 1);
  QCOMPARE(table.model.rowCount(), 1);
  QCOMPARE(table.cell(0, Model::NAME).data().toString(), QStringLiteral("acetic acid"));
  QCOMPARE(table.cell(0, Model::UEFF_OVER_KBGE).data().toDouble(), -229.7);
}

ZLX_TEST_MAIN(AdjustuEffOverkBGETableModelTest)

#include "adjustueffoverkbgetablemodeltest.moc"
