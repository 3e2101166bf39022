// The table of stored constituents: columns over the union of all charge ranges, the cells of
// each record and the row lookup of the dialogs.

#include "databaseconstituentsphyspropstablemodel.h"

#include "testmain.h"
#include "thrownmessage.h"

#include <QSignalSpy>

#include <stdexcept>

// Lets the whole vector travel in a QVariant, which the test table needs for its records column.
// The alias Records below names the same type, so this one declaration serves both spellings.
Q_DECLARE_METATYPE(std::vector<DatabaseConstituent>)

namespace {

using Records = std::vector<DatabaseConstituent>;

/*! The proxy adds the pKa 0.0 of the base charge; the records here carry it the same way. */
DatabaseConstituent record(const QString &name, const int32_t low, const int32_t high,
                           const std::map<int32_t, double> &pKas, const std::map<int32_t, double> &mobilities)
{
  // The limits go last here although the parameters take them first. The leading 1 is the same for
  // every record, so the tests tell records apart by name alone.
  return {1, name, pKas, mobilities, low, high};
}

QStringList horizontalHeaders(const QAbstractItemModel &model)
{
  QStringList headers;
  for (int column = 0; column < model.columnCount(); ++column)
    headers << model.headerData(column, Qt::Horizontal).toString();
  return headers;
}

/*! Each row as "name: cell|cell|...", an empty text for a cell without value. */
QStringList rowsOf(const QAbstractItemModel &model)
{
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    QStringList cells;
    for (int column = 0; column < model.columnCount(); ++column) {
      const QVariant value = model.data(model.index(row, column));
      // A cell holding 0 becomes "0" and a cell without value becomes "", so a mobility of zero
      // can't be mistaken for a missing one. QString::number keeps six significant digits, enough
      // for the values used here.
      cells << (value.isValid() ? QString::number(value.toDouble()) : QString());
    }
    rows << model.headerData(row, Qt::Vertical).toString() + ": " + cells.join('|');
  }
  return rows;
}

} // namespace

// Each slot ending in _data fills the table for the slot without that ending, which Qt Test then
// runs once per row. Every test builds its own model, so nothing carries over from one to the
// next.
class DatabaseConstituentsPhysPropsTableModelTest : public QObject {
  Q_OBJECT

private slots:
  void columnsCoverAllCharges_data();
  void columnsCoverAllCharges();
  void outsideTheTableIsEmpty();
  void refreshReplacesAsOneReset();
  void atThrowsBeyondLastRow_data();
  void atThrowsBeyondLastRow();
};

void DatabaseConstituentsPhysPropsTableModelTest::columnsCoverAllCharges_data()
{
  // The column names must equal the variable names given to QFETCH in columnsCoverAllCharges().
  QTest::addColumn<Records>("records");
  QTest::addColumn<QStringList>("headers");
  QTest::addColumn<QStringList>("rows");

  // Without records there is no charge range at all, so not even a mobility column may appear. In
  // the next row the union is -2..1: A has no form of charge +1, so its pKa (+1) and μ (+1) cells
  // are blank, the latter being the empty text after the last bar.
  QTest::newRow("no records") << Records{} << QStringList{} << QStringList{};
  // Base charge 0 of -2..1: no pKa column for 0.
  QTest::newRow("-2..0 and 0..1") << Records{record("A", -2, 0, {{-2, 9.5}, {-1, 4.5}, {0, 0.0}},
                                                    {{-2, 50}, {-1, 25}, {0, 0}}),
                                             record("B", 0, 1, {{0, 0.0}, {1, 8.1}}, {{0, 0}, {1, 29.5}})}
                                  << QStringList{"pKa (-2)", "pKa (-1)", "pKa (+1)", "μ (-2)",
                                                 "μ (-1)",   "μ (0)",    "μ (+1)"}
                                  << QStringList{"A: 9.5|4.5||50|25|0|", "B: ||8.1|||0|29.5"};
  // Base charge +1 of an all-positive range: the pKa columns start at +2.
  QTest::newRow("1..3") << Records{record("C", 1, 3, {{1, 0.0}, {2, 7}, {3, 3}}, {{1, 10}, {2, 20}, {3, 30}})}
                        << QStringList{"pKa (+2)", "pKa (+3)", "μ (+1)", "μ (+2)", "μ (+3)"}
                        << QStringList{"C: 7|3|10|20|30"};
  // D has no form of charge +1, so no pKa (+2): the 0.0 the proxy adds for its base charge 2 is
  // no pKa and stays hidden, though C gives the union a column for it.
  QTest::newRow("2..3 beside 1..3") << Records{record("C", 1, 3, {{1, 0.0}, {2, 7}, {3, 3}},
                                                      {{1, 10}, {2, 20}, {3, 30}}),
                                               record("D", 2, 3, {{2, 0.0}, {3, 4}}, {{2, 15}, {3, 25}})}
                                    << QStringList{"pKa (+2)", "pKa (+3)", "μ (+1)", "μ (+2)", "μ (+3)"}
                                    << QStringList{"C: 7|3|10|20|30", "D: |4||15|25"};
  // The same below zero: base charge -2 of G beside -3..-1.
  QTest::newRow("-3..-2 beside -3..-1") << Records{record("E", -3, -1, {{-3, 12}, {-2, 7}, {-1, 0.0}},
                                                          {{-3, 70}, {-2, 60}, {-1, 30}}),
                                                   record("G", -3, -2, {{-3, 11}, {-2, 0.0}}, {{-3, 65}, {-2, 40}})}
                                        << QStringList{"pKa (-3)", "pKa (-2)", "μ (-3)", "μ (-2)", "μ (-1)"}
                                        << QStringList{"E: 12|7|70|60|30", "G: 11||65|40|"};
  // Base charge -1 of an all-negative range.
  QTest::newRow("-3..-1") << Records{record("E", -3, -1, {{-3, 12}, {-2, 7}, {-1, 0.0}},
                                            {{-3, 70}, {-2, 60}, {-1, 30}})}
                          << QStringList{"pKa (-3)", "pKa (-2)", "μ (-3)", "μ (-2)", "μ (-1)"}
                          << QStringList{"E: 12|7|70|60|30"};
  // The range 0..0 holds nothing but its base charge, which leaves no pKa column and one mobility
  // column. The mobility 0 in it is a real value and shows as "0".
  QTest::newRow("neutral only") << Records{record("F", 0, 0, {{0, 0.0}}, {{0, 0}})} << QStringList{"μ (0)"}
                                << QStringList{"F: 0"};
}

void DatabaseConstituentsPhysPropsTableModelTest::columnsCoverAllCharges()
{
  QFETCH(Records, records);
  QFETCH(QStringList, headers);
  QFETCH(QStringList, rows);

  DatabaseConstituentsPhysPropsTableModel model;
  model.refreshData(records);

  // The cast gives both sides the type int, which QCOMPARE needs to compare them.
  QCOMPARE(model.rowCount(), int(records.size()));
  QCOMPARE(horizontalHeaders(model), headers);
  // Compares headers and cells separately, so a shifted column shows in the headers before the
  // rows are looked at.
  QCOMPARE(rowsOf(model), rows);
}

void DatabaseConstituentsPhysPropsTableModelTest::outsideTheTableIsEmpty()
{
  DatabaseConstituentsPhysPropsTableModel model;
  // The range -1..0 gives three columns, pKa (-1), μ (-1) and μ (0), and one row. Hence column 3
  // and row 1 below are the first positions past the end.
  model.refreshData({record("A", -1, 0, {{-1, 4.76}, {0, 0.0}}, {{-1, 42.4}, {0, 0}})});

  QCOMPARE(model.data(model.index(0, 0)), QVariant(4.76));
  // The same cell that has a display value must give nothing for other roles.
  QVERIFY(!model.data(model.index(0, 0), Qt::EditRole).isValid());
  QVERIFY(!model.data(model.index(0, 0), Qt::ToolTipRole).isValid());
  // A default QModelIndex is invalid and belongs to no cell.
  QVERIFY(!model.data(QModelIndex()).isValid());
  QVERIFY(!model.headerData(0, Qt::Vertical, Qt::ToolTipRole).isValid());
  QVERIFY(!model.headerData(1, Qt::Vertical).isValid());
  QVERIFY(!model.headerData(-1, Qt::Vertical).isValid());
  QVERIFY(!model.headerData(3, Qt::Horizontal).isValid());
  QVERIFY(!model.flags(model.index(0, 0)).testFlag(Qt::ItemIsEditable));
}

void DatabaseConstituentsPhysPropsTableModelTest::refreshReplacesAsOneReset()
{
  DatabaseConstituentsPhysPropsTableModel model;
  // The range -3..3 is wider than the 0..1 that replaces it, so a model that merged old and new
  // charges would fail the header check below.
  model.refreshData({record("A", -3, 3, {}, {})});
  // Created after the first refresh, so the spy counts the reset of the second one alone.
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

  model.refreshData({record("B", 0, 1, {{0, 0.0}, {1, 8.1}}, {{0, 0}, {1, 29.5}})});
  QCOMPARE(reset.size(), 1);
  // The parentheses keep the commas of the braced list from being read as separate macro
  // arguments.
  QCOMPARE(horizontalHeaders(model), (QStringList{"pKa (+1)", "μ (0)", "μ (+1)"}));

  // An empty refresh must take the columns away along with the rows.
  model.refreshData({});
  QCOMPARE(model.rowCount(), 0);
  QCOMPARE(model.columnCount(), 0);
}

void DatabaseConstituentsPhysPropsTableModelTest::atThrowsBeyondLastRow_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<QString>("message"); // null: the record of that row

  QTest::newRow("first") << 0 << QString();
  QTest::newRow("last") << 1 << QString();
  // The table under test has two records, so 2 is the smallest row that is too large.
  QTest::newRow("row count") << 2 << "Constituent index out of range";
  QTest::newRow("negative") << -1 << "Constituent index out of range";
}

void DatabaseConstituentsPhysPropsTableModelTest::atThrowsBeyondLastRow()
{
  QFETCH(int, row);
  QFETCH(QString, message);

  DatabaseConstituentsPhysPropsTableModel model;
  model.refreshData({record("A", 0, 0, {}, {}), record("B", 0, 0, {}, {})});

  QCOMPARE(testing_support::thrownMessage<std::out_of_range>([&]() { model.at(row); }), message);
  // Asks for the record only where no exception is expected, since one thrown here would escape
  // the test. The records are named in row order, so row 1 gives 'A' + 1, which is "B"; adding or
  // reordering records has to keep that.
  if (message.isNull())
    QCOMPARE(model.at(row).name, QString(QChar('A' + row)));
}

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
ZLX_TEST_MAIN(DatabaseConstituentsPhysPropsTableModelTest)

#include "databaseconstituentsphyspropstablemodeltest.moc"
