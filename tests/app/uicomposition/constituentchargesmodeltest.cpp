// The charges of one constituent as a table: which cells show and take values around the base
// charge, the values read back for the data model, and the range growing and shrinking at its ends.

#include "constituentchargesmodel.h"

#include "testmain.h"

#include <QSignalSpy>

#include <cmath>

namespace {

using ValueMap = std::map<int32_t, double>;
using Values = std::vector<double>;

/*! Each row as "charge:mobility:pKa:editable columns" ("m" mobility, "p" pKa). */
QStringList rowsOf(const ConstituentChargesModel &model)
{
  QStringList rows;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QModelIndex mobility = model.index(row, 0);
    const QModelIndex pKa = model.index(row, 1);
    // The letters come from the flags the model reports, not from the charge, so a wrong flag
    // shows up as a different row string.
    QString editable;
    if (model.flags(mobility).testFlag(Qt::ItemIsEditable))
      editable += 'm';
    if (model.flags(pKa).testFlag(Qt::ItemIsEditable))
      editable += 'p';
    rows << QStringLiteral("%1:%2:%3:%4")
                .arg(model.headerData(row, Qt::Vertical).toInt())
                .arg(model.data(mobility).toString(), model.data(pKa).toString(), editable);
  }
  return rows;
}

/*! A model holding \p low..high, mobility 10|z| and pKa 10 + z for every charge z. */
void load(ConstituentChargesModel &model, const int32_t low, const int32_t high)
{
  ValueMap pKas;
  ValueMap mobilities;
  // Each charge gets a pKa, the base charge too, although the model shows "-" there. A test can
  // then tell a hidden pKa from a lost one when the base moves. For -1..1 the pKas are 9, 10 and
  // 11 and the mobilities 10, 0 and 10.
  for (int32_t z = low; z <= high; ++z) {
    pKas[z] = 10.0 + z;
    // The charge becomes a double before its sign is dropped, because the lowest int32_t, which
    // one test loads, has no positive counterpart in that type.
    mobilities[z] = 10.0 * std::fabs(double(z));
  }
  model.loadCharges(pKas, mobilities, low, high);
}

enum class Change { ADD_LOW, ADD_HIGH, REMOVE_LOW, REMOVE_HIGH };

} // namespace

// Test data columns travel in a QVariant, which needs these types declared as metatypes, at global
// scope and before their first use. The alias also keeps the comma of the map's template arguments
// out of the macro call.
Q_DECLARE_METATYPE(ValueMap)
Q_DECLARE_METATYPE(Values)
Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(QVector<Change>)

class ConstituentChargesModelTest : public QObject {
  Q_OBJECT

private slots:
  void newModelHoldsChargeZero();
  // Qt Test calls the function ending in _data first and then runs the test of the same name once
  // for each row it added.
  void baseRowHasNoPKa_data();
  void baseRowHasNoPKa();
  void rangeChangesAtItsEnds_data();
  void rangeChangesAtItsEnds();
  void refusedRowChangesChangeNothing_data();
  void refusedRowChangesChangeNothing();
  void writes_data();
  void writes();
};

// A model that was never loaded already has one row: charge 0 with mobility 0 and nothing to edit.
// It is the base, so it counts among the mobilities but leaves the list of pKas empty.
void ConstituentChargesModelTest::newModelHoldsChargeZero()
{
  const ConstituentChargesModel model;

  QCOMPARE(rowsOf(model), QStringList{"0:0:-:"});
  QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Mobility"));
  QCOMPARE(model.headerData(1, Qt::Horizontal).toString(), QStringLiteral("pKa"));
  QCOMPARE(model.chargeLow(), 0);
  QCOMPARE(model.chargeHigh(), 0);
  QCOMPARE(model.mobilities(), Values{0.0});
  QCOMPARE(model.pKas(), Values{});
}

// The base is charge 0 where the range contains it, otherwise the charge nearest to zero. Its pKa
// shows as "-", cannot be edited and is left out of the values read back, so there is one pKa
// fewer than there are charges.
void ConstituentChargesModelTest::baseRowHasNoPKa_data()
{
  QTest::addColumn<ValueMap>("pKas");
  QTest::addColumn<ValueMap>("mobilities");
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<Values>("readPKas");

  // The map holds a pKa of 0 for charge 0, yet only 9.5 and 4.2 are read back.
  QTest::newRow("-1..1") << ValueMap{{-1, 9.5}, {0, 0}, {1, 4.2}} << ValueMap{{-1, 20}, {0, 0}, {1, 30}} << -1 << 1
                         << QStringList{"-1:20:9.5:mp", "0:0:-:", "1:30:4.2:mp"} << Values{9.5, 4.2};
  // All positive: the base is the lowest charge, whose mobility is still the user's.
  QTest::newRow("1..3") << ValueMap{{1, 5.5}, {2, 7}, {3, 3}} << ValueMap{{1, 10}, {2, 20}, {3, 30}} << 1 << 3
                        << QStringList{"1:10:-:m", "2:20:7:mp", "3:30:3:mp"} << Values{7, 3};
  // All negative: the base is the highest charge, so the 5.5 given for -1 is not read and 12 and 7
  // remain. The mobility of -1 stays editable because the charge is not zero.
  QTest::newRow("-3..-1") << ValueMap{{-3, 12}, {-2, 7}, {-1, 5.5}} << ValueMap{{-3, 70}, {-2, 60}, {-1, 30}} << -3
                          << -1 << QStringList{"-3:70:12:mp", "-2:60:7:mp", "-1:30:-:m"} << Values{12, 7};
  // Charge 0 is the base in the last row here. The pKa map has no entry for it, which makes no
  // difference to what is shown.
  QTest::newRow("-2..0") << ValueMap{{-2, 9}, {-1, 4}} << ValueMap{{-2, 50}, {-1, 25}, {0, 0}} << -2 << 0
                         << QStringList{"-2:50:9:mp", "-1:25:4:mp", "0:0:-:"} << Values{9, 4};
  // What a map lacks loads as a new row's 0, which the validation refuses as a mobility.
  QTest::newRow("incomplete maps") << ValueMap{} << ValueMap{{-1, 20}} << -1 << 1
                                   << QStringList{"-1:20:0:mp", "0:0:-:", "1:0:0:mp"} << Values{0, 0};
}

void ConstituentChargesModelTest::baseRowHasNoPKa()
{
  QFETCH(ValueMap, pKas);
  QFETCH(ValueMap, mobilities);
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(QStringList, rows);
  QFETCH(Values, readPKas);

  ConstituentChargesModel model;
  // Loading replaces the rows and possibly their number, so views must hear of it as one reset,
  // whatever the size of the range.
  QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
  model.loadCharges(pKas, mobilities, low, high);

  QCOMPARE(reset.size(), 1);
  QCOMPARE(rowsOf(model), rows);
  QCOMPARE(model.chargeLow(), low);
  QCOMPARE(model.chargeHigh(), high);
  QCOMPARE(model.pKas(), readPKas);
  // The base charge has a mobility as well, so the count is that of the whole range: -1..1 gives
  // 3.
  QCOMPARE(model.mobilities().size(), size_t(high - low + 1));
}

void ConstituentChargesModelTest::rangeChangesAtItsEnds_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<QVector<Change>>("changes");
  QTest::addColumn<QStringList>("rows");
  QTest::addColumn<Values>("readPKas");

  // The new charge -1 has mobility and pKa 0, both editable; charge 0 stays read-only.
  QTest::newRow("0..1, low charge added") << 0 << 1 << QVector<Change>{Change::ADD_LOW}
                                          << QStringList{"-1:0:0:mp", "0:0:-:", "1:10:11:mp"} << Values{0, 11};
  // Charge 0 stays the base throughout. The new charges 1 and 2 start with zeros, and both of
  // their columns can be edited at once.
  QTest::newRow("0..0, two high charges added") << 0 << 0 << QVector<Change>{Change::ADD_HIGH, Change::ADD_HIGH}
                                                << QStringList{"0:0:-:", "1:0:0:mp", "2:0:0:mp"} << Values{0, 0};
  // Charge 1 becomes the base: the pKa it held (11) is no longer read.
  QTest::newRow("0..2, low charge removed")
      << 0 << 2 << QVector<Change>{Change::REMOVE_LOW} << QStringList{"1:10:-:m", "2:20:12:mp"} << Values{12};
  // Charge -1 becomes the base of -2..-1.
  QTest::newRow("-2..1, two high charges removed")
      << -2 << 1 << QVector<Change>{Change::REMOVE_HIGH, Change::REMOVE_HIGH} << QStringList{"-2:20:8:mp", "-1:10:-:m"}
      << Values{8};
  // The pKa stored while charge 1 was the base shows again once 0 is the base.
  QTest::newRow("1..2, low charge added") << 1 << 2 << QVector<Change>{Change::ADD_LOW}
                                          << QStringList{"0:0:-:", "1:10:11:mp", "2:20:12:mp"} << Values{11, 12};
}

void ConstituentChargesModelTest::rangeChangesAtItsEnds()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(QVector<Change>, changes);
  QFETCH(QStringList, rows);
  QFETCH(Values, readPKas);

  ConstituentChargesModel model;
  load(model, low, high);
  // The spies are made after the load, so they hold only the signals of the changes that follow.
  QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
  QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);

  for (const Change change : changes) {
    // Computed anew for each change, because the one before it altered the number of rows.
    const int last = model.rowCount() - 1;
    switch (change) {
    case Change::ADD_LOW:
      QVERIFY(model.insertRows(0, 1));
      // The signal carries the parent, the first row and the last row; mid(1) drops the parent.
      // Taking the entry out leaves the spy empty, so the next change is compared with its own
      // signal.
      QCOMPARE(inserted.takeFirst().mid(1), (QVariantList{0, 0}));
      break;
    case Change::ADD_HIGH:
      QVERIFY(model.insertRows(last + 1, 1));
      // A new highest charge goes behind the last row. Starting from 0..0, the first addition
      // reports row 1 and the second row 2.
      QCOMPARE(inserted.takeFirst().mid(1), (QVariantList{last + 1, last + 1}));
      break;
    case Change::REMOVE_LOW:
      QVERIFY(model.removeRows(0, 1));
      QCOMPARE(removed.takeFirst().mid(1), (QVariantList{0, 0}));
      break;
    case Change::REMOVE_HIGH:
      QVERIFY(model.removeRows(last, 1));
      // The signal gives the number the row had before it went. The four rows of -2..1 lose row 3
      // and then row 2.
      QCOMPARE(removed.takeFirst().mid(1), (QVariantList{last, last}));
      break;
    }
  }

  QCOMPARE(rowsOf(model), rows);
  QCOMPARE(model.pKas(), readPKas);
}

// Rows may only come and go at the two ends, and one charge must always remain. Anything else
// would leave a gap in the charges or no row at all.
void ConstituentChargesModelTest::refusedRowChangesChangeNothing_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<bool>("insert"); // else remove
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("count");

  QTest::newRow("remove the only row") << 0 << 0 << false << 0 << 1;
  QTest::newRow("remove every row") << 0 << 1 << false << 0 << 2;
  // The range -1..1 has rows 0 to 2. Row 2 exists, but a count of 2 would reach row 3, and the
  // request is refused as a whole instead of being cut down to one row.
  QTest::newRow("remove past the end") << -1 << 1 << false << 2 << 2;
  QTest::newRow("remove at the row count") << -1 << 1 << false << 3 << 1;
  // Row 1 is charge 0; without it, -1 and 1 would no longer be neighbours.
  QTest::newRow("remove a middle row") << -1 << 1 << false << 1 << 1;
  QTest::newRow("remove a negative row") << -1 << 1 << false << -1 << 1;
  QTest::newRow("remove no row") << -1 << 1 << false << 0 << 0;
  // Row 1 lies between the charges 0 and 1, where no whole charge fits.
  QTest::newRow("insert inside") << 0 << 1 << true << 1 << 1;
  QTest::newRow("insert beyond the end") << 0 << 1 << true << 3 << 1;
  QTest::newRow("insert no row") << 0 << 1 << true << 0 << 0;
  // The lowest int is written as a subtraction because 2147483648 by itself does not fit an int. A
  // row above it would need a charge that the type cannot hold.
  QTest::newRow("insert below the lowest charge there is") << -2147483647 - 1 << -2147483647 << true << 0 << 1;
}

void ConstituentChargesModelTest::refusedRowChangesChangeNothing()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(bool, insert);
  QFETCH(int, row);
  QFETCH(int, count);

  ConstituentChargesModel model;
  load(model, low, high);
  const QStringList before = rowsOf(model);
  // The signals sent ahead of a change are watched, not those after it. A refusal must be decided
  // before the model announces anything, or views would prepare for a change that never comes.
  QSignalSpy aboutToInsert(&model, &QAbstractItemModel::rowsAboutToBeInserted);
  QSignalSpy aboutToRemove(&model, &QAbstractItemModel::rowsAboutToBeRemoved);

  QVERIFY(!(insert ? model.insertRows(row, count) : model.removeRows(row, count)));
  QCOMPARE(rowsOf(model), before);
  QCOMPARE(aboutToInsert.size() + aboutToRemove.size(), 0);
}

void ConstituentChargesModelTest::writes_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<int>("role");
  QTest::addColumn<QStringList>("rows"); // empty: refused, nothing changed

  QTest::newRow("mobility") << -1 << 1 << 0 << 0 << QVariant(25.5) << int(Qt::EditRole)
                            << QStringList{"-1:25.5:9:mp", "0:0:-:", "1:10:11:mp"};
  // Text that reads as a number is converted, and the display role is taken just like the edit
  // role. Row 2 is charge 1, whose pKa was 11.
  QTest::newRow("pKa as text") << -1 << 1 << 2 << 1 << QVariant("3.5") << int(Qt::DisplayRole)
                               << QStringList{"-1:10:9:mp", "0:0:-:", "1:10:3.5:mp"};
  QTest::newRow("mobility of the all-positive base")
      << 1 << 2 << 0 << 0 << QVariant(12.0) << int(Qt::EditRole) << QStringList{"1:12:-:m", "2:20:12:mp"};
  // Row 1 of -1..1 is charge 0, a neutral form that does not move, so neither this column nor the
  // pKa takes a value.
  QTest::newRow("mobility of charge 0") << -1 << 1 << 1 << 0 << QVariant(5.0) << int(Qt::EditRole) << QStringList{};
  QTest::newRow("pKa of charge 0") << -1 << 1 << 1 << 1 << QVariant(5.0) << int(Qt::EditRole) << QStringList{};
  QTest::newRow("pKa of the all-positive base")
      << 1 << 2 << 0 << 1 << QVariant(5.0) << int(Qt::EditRole) << QStringList{};
  // Charge -1 was loaded with mobility 10. Writing 10 again counts as no change: setData() returns
  // false and no signal is sent.
  QTest::newRow("equal value") << -1 << 1 << 0 << 0 << QVariant(10.0) << int(Qt::DisplayRole) << QStringList{};
  QTest::newRow("not a number") << -1 << 1 << 0 << 0 << QVariant("abc") << int(Qt::EditRole) << QStringList{};
  QTest::newRow("column 2") << -1 << 1 << 0 << 2 << QVariant(5.0) << int(Qt::EditRole) << QStringList{};
  QTest::newRow("row past the end") << -1 << 1 << 3 << 0 << QVariant(5.0) << int(Qt::EditRole) << QStringList{};
  // The number delegate also stores the count of typed decimals, under a role of its own.
  QTest::newRow("precision role") << -1 << 1 << 0 << 0 << QVariant(2) << int(Qt::UserRole + 7) << QStringList{};
}

void ConstituentChargesModelTest::writes()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(QVariant, value);
  QFETCH(int, role);
  QFETCH(QStringList, rows);

  ConstituentChargesModel model;
  load(model, low, high);
  const QStringList before = rowsOf(model);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  const QModelIndex index = model.index(row, column);

  const bool accepted = model.setData(index, value, role);
  // An empty list of expected rows stands for a refusal. No accepted write can be confused with
  // it, since the model always keeps a row.
  QCOMPARE(accepted, !rows.isEmpty());
  QCOMPARE(rowsOf(model), accepted ? rows : before);
  QCOMPARE(changed.size(), accepted ? 1 : 0);
  if (accepted) {
    QCOMPARE(changed.at(0).at(0).value<QModelIndex>(), index);
    // The signal must name exactly the role that was written, so a write under the display role is
    // reported as that one and not as the edit role.
    QCOMPARE(changed.at(0).at(2).value<QVector<int>>(), QVector<int>{role});
  }
}

// The class with Q_OBJECT is defined in this source file and not in a header, so its generated
// meta-object code has to be included here, after the class.
ZLX_TEST_MAIN(ConstituentChargesModelTest)

#include "constituentchargesmodeltest.moc"
