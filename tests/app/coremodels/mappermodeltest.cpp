/*
 * Checks a model that presents an owner's vector of doubles as one row, with a column for each
 * enum item, so that input widgets can be mapped onto it. The vector is bound by pointer: setData
 * writes into it, and an owner who changes it directly must call a notify method afterwards. The
 * float model also keeps a number of decimals for each value, computed on binding and on
 * notification, and writable under a role of its own. The tests lead from an unbound model through
 * reads, writes and notifications to real line edits.
 */
#include "floatingvaluedelegate.h"
#include "floatingvaluelineedit.h"
#include "floatmappermodel.h"

#include "testmain.h"

#include <QDataWidgetMapper>
#include <QSignalSpy>

namespace {

// The plot parameters are the smallest real instance: cutoff (min) and injection zone length (mm).
enum class PlotItems : int { CUTOFF, INJECTION_ZONE_LENGTH };
using PlotModel = FloatMapperModel<PlotItems>;

// The generic model alone; it takes no values.
class ValueModel : public AbstractMapperModel<double, PlotItems> {
public:
  bool setData(const QModelIndex &, const QVariant &, int) override { return false; }
};

constexpr int PRECISION = ItemDataRoles::PRECISION;

// One recorded dataChanged signal, cut down to its first column, last column and roles; the row is
// left out because the model has just one.
struct Change {
  int from;
  int to;
  QVector<int> roles;
};

// Relies on the argument order of dataChanged: top left index, bottom right index, roles.
Change changeAt(const QSignalSpy &spy, int at)
{
  const QList<QVariant> &arguments = spy.at(at);
  return {arguments.at(0).toModelIndex().column(), arguments.at(1).toModelIndex().column(),
          arguments.at(2).value<QVector<int>>()};
}

// Collects the decimals column by column. An answer that is no number becomes 0 here, so this
// cannot tell a missing precision from a precision of 0.
QVector<int> precisions(const QAbstractItemModel &model)
{
  QVector<int> result;
  for (int column = 0; column < model.columnCount(); ++column)
    result.append(model.data(model.index(0, column), PRECISION).toInt());
  return result;
}

} // namespace

class MapperModelTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void unboundModelHoldsNothing();
  void bindingShowsTheValuesWithTheirPrecisions();
  void requests_data();
  void requests();
  void setValue_data();
  void setValue();
  void setPrecision_data();
  void setPrecision();
  void notificationsRecomputePrecisions_data();
  void notificationsRecomputePrecisions();
  void mappedLineEditsShowAndCommitValues();

private:
  QVector<double> m_values;
};

// Makes the roles argument of dataChanged a known type before a spy has to record it.
void MapperModelTest::initTestCase() { qRegisterMetaType<QVector<int>>(); }

void MapperModelTest::unboundModelHoldsNothing()
{
  PlotModel floatModel;
  ValueModel valueModel;
  QSignalSpy changed(&floatModel, &QAbstractItemModel::dataChanged);

  for (const QAbstractItemModel *model :
       {static_cast<QAbstractItemModel *>(&floatModel), static_cast<QAbstractItemModel *>(&valueModel)}) {
    QCOMPARE(model->columnCount(), 0);
    // The single row is there even without data; it is the column count that shows whether a
    // vector is bound.
    QCOMPARE(model->rowCount(), 1);
  }
  QCOMPARE(valueModel.data(valueModel.index(0, 0), Qt::EditRole), QVariant());
  // Where it has no answer the float model returns false, while the generic model above returns an
  // invalid variant. Code that reads the float model must not take an answer for a value just
  // because it is valid.
  QCOMPARE(floatModel.data(floatModel.index(0, 0), Qt::EditRole), QVariant(false));
  QCOMPARE(floatModel.data(floatModel.index(0, 0), PRECISION), QVariant(false));
  QVERIFY(!floatModel.setData(floatModel.index(0, 0), 1.0, Qt::EditRole));
  QVERIFY(!floatModel.setData(floatModel.index(0, 0), 1, PRECISION));
  // Notifying without a bound vector is allowed and emits nothing, as there is no column to name.
  floatModel.notifyAllDataChanged();
  QCOMPARE(changed.count(), 0);
}

void MapperModelTest::bindingShowsTheValuesWithTheirPrecisions()
{
  QVector<double> values{60.0, 1.0};
  PlotModel model;
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  // The model keeps working on this vector, so it has to outlive the use of the model.
  model.setUnderlyingData(&values);

  QCOMPARE(model.columnCount(), 2);
  QCOMPARE(model.rowCount(), 1);
  // 60 and 1 are whole numbers and need no decimals.
  QCOMPARE(precisions(model), (QVector<int>{0, 0}));
  QCOMPARE(changed.count(), 1);
  const Change change = changeAt(changed, 0);
  QCOMPARE(change.from, 0);
  QCOMPARE(change.to, 1);
  // Binding announces the whole row, but under the edit role alone, although the precisions are
  // new as well.
  QCOMPARE(change.roles, QVector<int>{Qt::EditRole});
}

void MapperModelTest::requests_data()
{
  QTest::addColumn<bool>("generic");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("role");
  QTest::addColumn<QVariant>("answer");

  // Bound to [60, 41.5]: 41.5 needs one decimal.
  QTest::newRow("value") << false << 0 << 0 << int(Qt::EditRole) << QVariant(60.0);
  QTest::newRow("second value") << false << 0 << 1 << int(Qt::EditRole) << QVariant(41.5);
  QTest::newRow("precision") << false << 0 << 1 << PRECISION << QVariant(1);
  // There are two items, so column 2 is the first one outside; the index made for it is invalid.
  QTest::newRow("column past the items") << false << 0 << 2 << int(Qt::EditRole) << QVariant(false);
  QTest::newRow("second row") << false << 1 << 0 << int(Qt::EditRole) << QVariant(false);
  QTest::newRow("negative column") << false << 0 << -1 << int(Qt::EditRole) << QVariant(false);
  QTest::newRow("display role") << false << 0 << 0 << int(Qt::DisplayRole) << QVariant(false);
  QTest::newRow("generic: value") << true << 0 << 1 << int(Qt::EditRole) << QVariant(41.5);
  QTest::newRow("generic: display role") << true << 0 << 0 << int(Qt::DisplayRole) << QVariant();
  // The precision belongs to the float model; the generic one has no answer for that role.
  QTest::newRow("generic: no precision") << true << 0 << 0 << PRECISION << QVariant();
  QTest::newRow("generic: column past the items") << true << 0 << 2 << int(Qt::EditRole) << QVariant();
}

void MapperModelTest::requests()
{
  QFETCH(bool, generic);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(int, role);
  QFETCH(QVariant, answer);

  QVector<double> values{60.0, 41.5};
  PlotModel floatModel;
  ValueModel valueModel;
  floatModel.setUnderlyingData(&values);
  valueModel.setUnderlyingData(&values);
  // The cast gives both branches the common base type, so the conditional binds a reference to the
  // model itself.
  const QAbstractItemModel &model = generic ? static_cast<QAbstractItemModel &>(valueModel) : floatModel;

  QCOMPARE(model.data(model.index(row, column), role), answer);
}

void MapperModelTest::setValue_data()
{
  QTest::addColumn<int>("column");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<bool>("taken");
  QTest::addColumn<double>("stored");

  QTest::newRow("another value") << 1 << QVariant(2.5) << true << 2.5;
  // Text is accepted when it converts to a number, which lets a line edit hand over its contents.
  QTest::newRow("value as text") << 1 << QVariant("2.5") << true << 2.5;
  // A value equal to the stored one is turned down: false comes back and no signal goes out, so
  // false does not always mean bad input.
  QTest::newRow("equal value") << 1 << QVariant(1.0) << false << 1.0;
  QTest::newRow("not a number") << 1 << QVariant("2.5x") << false << 1.0;
  // The stored value is read from column 1 in each row; here it shows that a write past the end
  // leaves the neighbour alone.
  QTest::newRow("column past the items") << 2 << QVariant(2.5) << false << 1.0;
}

void MapperModelTest::setValue()
{
  QFETCH(int, column);
  QFETCH(QVariant, value);
  QFETCH(bool, taken);
  QFETCH(double, stored);

  QVector<double> values{60.0, 1.0};
  PlotModel model;
  model.setUnderlyingData(&values);
  // Created after the binding, whose own signal would otherwise be counted.
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  QCOMPARE(model.setData(model.index(0, column), value, Qt::EditRole), taken);
  // Read from the owner's vector, not from the model, to show that the write went through the
  // pointer.
  QCOMPARE(values.at(1), stored);
  QCOMPARE(changed.count(), taken ? 1 : 0);
  if (taken) {
    const Change change = changeAt(changed, 0);
    QCOMPARE(change.from, column);
    QCOMPARE(change.to, column);
    QCOMPARE(change.roles, QVector<int>{Qt::EditRole});
  }
  // The precision is the delegate's to write.
  QCOMPARE(precisions(model), (QVector<int>{0, 0}));
}

void MapperModelTest::setPrecision_data()
{
  QTest::addColumn<QVariant>("precision");
  QTest::addColumn<bool>("taken");
  QTest::addColumn<int>("stored");

  QTest::newRow("integer") << QVariant(3) << true << 3;
  QTest::newRow("integer as text") << QVariant("4") << true << 4;
  // A refused precision leaves the one computed at binding, 0 for the value 1.
  QTest::newRow("text that is no integer") << QVariant("three") << false << 0;
}

void MapperModelTest::setPrecision()
{
  QFETCH(QVariant, precision);
  QFETCH(bool, taken);
  QFETCH(int, stored);

  QVector<double> values{60.0, 1.0};
  PlotModel model;
  model.setUnderlyingData(&values);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  QCOMPARE(model.setData(model.index(0, 1), precision, PRECISION), taken);
  QCOMPARE(precisions(model), (QVector<int>{0, stored}));
  // Storing a precision is silent, so a view does not refresh on account of it.
  QCOMPARE(changed.count(), 0);
}

void MapperModelTest::notificationsRecomputePrecisions_data()
{
  // The owner writes [7.25, 0.125] (precisions 2 and 3) over [60, 1] and notifies part of it.
  QTest::addColumn<QString>("notification");
  QTest::addColumn<QVector<int>>("precisions");
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("to");

  QTest::newRow("all") << "all" << QVector<int>{2, 3} << 0 << 1;
  // Column 1 is outside the range and keeps its old precision of 0, although its value is already
  // 0.125.
  QTest::newRow("first to first") << "range" << QVector<int>{2, 0} << 0 << 0;
  QTest::newRow("from start to first") << "fromStart" << QVector<int>{2, 0} << 0 << 0;
  // The mirror case: column 0 keeps 0 although it now holds 7.25.
  QTest::newRow("last to end") << "toEnd" << QVector<int>{0, 3} << 1 << 1;
}

void MapperModelTest::notificationsRecomputePrecisions()
{
  QFETCH(QString, notification);
  QFETCH(QVector<int>, precisions);
  QFETCH(int, from);
  QFETCH(int, to);

  QVector<double> values{60.0, 1.0};
  PlotModel model;
  model.setUnderlyingData(&values);
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
  // Assigning changes the contents of the same vector object, so the model's pointer still holds,
  // but its precisions are out of date until a notification.
  values = {7.25, 0.125};
  // A role other than the edit role used by binding and setData, to show that the caller's roles
  // are passed on.
  const QVector<int> roles{Qt::DisplayRole};

  if (notification == QLatin1String("all"))
    model.notifyAllDataChanged(roles);
  else if (notification == QLatin1String("range"))
    model.notifyDataChanged(PlotItems::CUTOFF, PlotItems::CUTOFF, roles);
  else if (notification == QLatin1String("fromStart"))
    model.notifyDataChangedFromStart(PlotItems::CUTOFF, roles);
  else
    model.notifyDataChangedToEnd(PlotItems::INJECTION_ZONE_LENGTH, roles);

  // The qualified name is needed because the fetched variable hides the function of the same name.
  QCOMPARE(::precisions(model), precisions);
  QCOMPARE(changed.count(), 1);
  const Change change = changeAt(changed, 0);
  QCOMPARE(change.from, from);
  QCOMPARE(change.to, to);
  QCOMPARE(change.roles, roles);
}

void MapperModelTest::mappedLineEditsShowAndCommitValues()
{
  // As the signal plot binds its two parameters.
  QVector<double> values{60.0, 1.0};
  PlotModel model;
  model.setUnderlyingData(&values);
  QWidget panel;
  auto *cutoff = new FloatingValueLineEdit(&panel);
  auto *injectionZoneLength = new FloatingValueLineEdit(&panel);
  QDataWidgetMapper mapper;
  mapper.setModel(&model);
  // The mapper does not take ownership of its delegate, so the delegate is given the mapper as its
  // parent.
  mapper.setItemDelegate(new FloatingValueDelegate(false, &mapper));
  // The section numbers are the model's columns, in the order of the enum items.
  mapper.addMapping(cutoff, 0);
  mapper.addMapping(injectionZoneLength, 1);
  // The mapper fills the widgets once it has a current row.
  mapper.toFirst();
  QCOMPARE(cutoff->text(), QStringLiteral("60"));
  QCOMPARE(injectionZoneLength->text(), QStringLiteral("1"));

  // The owner writes a value: it is shown with the decimals it needs.
  values[0] = 41.5;
  // The precision has to be up to date by the time the mapper reloads the edits; with the old 0
  // decimals, 41.5 could not be shown in full.
  model.notifyAllDataChanged({Qt::EditRole});
  QCOMPARE(model.data(model.index(0, 0), PRECISION), QVariant(1));
  QCOMPARE(cutoff->text(), QStringLiteral("41.5"));

  // The user types a value: it is stored with the decimals typed.
  injectionZoneLength->setText(QStringLiteral("2.50"));
  // setText alone commits nothing; the Return key makes the delegate hand the text to the model.
  QTest::keyClick(injectionZoneLength, Qt::Key_Return);
  QTRY_COMPARE(values.at(1), 2.5); // the delegate commits from the event loop
  // The typed 2.50 ends up with one decimal: the trailing zero does not count, and the text is
  // rewritten as 2.5.
  QCOMPARE(model.data(model.index(0, 1), PRECISION), QVariant(1));
  QCOMPARE(injectionZoneLength->text(), QStringLiteral("2.5"));
}

ZLX_TEST_MAIN(MapperModelTest)
#include "mappermodeltest.moc"
