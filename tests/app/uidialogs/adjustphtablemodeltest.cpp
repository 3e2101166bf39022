/*
 * Drives AdjustpHTableModel through the Qt item-model interface and checks both ends of it: what
 * the cells report and what reaches the composition behind the background proxy. Each test builds
 * its own buffer first and then a model on that buffer's proxy, so nothing carries over between
 * tests and the buffer is destroyed after the model that reads from it. Edits enter through
 * setData and are judged by its return value, by the stored concentrations and by the dataChanged
 * signals that a spy has recorded.
 */
#include "adjustphtablemodel.h"

#include "acetatebuffer.h"
#include "testmain.h"

#include <QSignalSpy>

#include <limits>

using testing_support::AcetateBuffer;

namespace {

constexpr int NAME = AdjustpHTableModel::NAME;
constexpr int CONCENTRATION = AdjustpHTableModel::CONCENTRATION;

// Potassium is in the sample only: an analyte, which has no row.
struct BufferWithAnalyte : AcetateBuffer {
  BufferWithAnalyte()
  {
    // The first member of the insert result goes straight to setConcentrations. The analyte gets a
    // single value, whereas sodium and acetic acid carry two, of which the model shows the first.
    sample.setConcentrations(
        sample.insert(testing_support::gdmConstituent(gdm::ConstituentType::NUCLEUS, "potassium", 1, 1, {}, {76.2}))
            .first,
        {0.1});
  }
};

} // namespace

// Qt Test calls the private slots in turn. A slot ending in _data is not a test but fills the rows
// for its namesake. As the Q_OBJECT class is defined in a .cpp, moc's output has to be included at
// the end of the file.
class AdjustpHTableModelTest : public QObject {
  Q_OBJECT

private slots:
  void listsTheBGEConstituents();
  void concentrationIsReadFromTheComposition();
  void editedConcentrationGoesIntoTheBGE();
  void refusedEdits_data();
  void refusedEdits();
  void refreshReportsTheConcentrationCell();
};

void AdjustpHTableModelTest::listsTheBGEConstituents()
{
  BufferWithAnalyte bge;
  const AdjustpHTableModel model(bge.backgroundProxy);

  QCOMPARE(model.rowCount(), 2);
  QCOMPARE(model.columnCount(), 2);
  // Under a valid parent both counts must be 0: a model that ignored the parent would look like an
  // endless tree.
  QCOMPARE(model.rowCount(model.index(0, 0)), 0);
  QCOMPARE(model.columnCount(model.index(0, 0)), 0);
  QCOMPARE(model.index(0, NAME).data().toString(), QStringLiteral("acetic acid"));
  QCOMPARE(model.index(1, NAME).data().toString(), QStringLiteral("sodium"));

  QCOMPARE(model.headerData(NAME, Qt::Horizontal).toString(), QStringLiteral("Constituent"));
  QCOMPARE(model.headerData(CONCENTRATION, Qt::Horizontal).toString(), QStringLiteral("Concentration (mM)"));
  // Section 2 is one past the last column. An invalid variant means there is nothing to show.
  QVERIFY(!model.headerData(2, Qt::Horizontal).isValid());
  QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
  QVERIFY(!model.headerData(NAME, Qt::Horizontal, Qt::ToolTipRole).isValid());

  QCOMPARE(model.flags(model.index(0, NAME)), Qt::ItemIsSelectable | Qt::ItemIsEnabled);
  QCOMPARE(model.flags(model.index(0, CONCENTRATION)), Qt::ItemIsSelectable | Qt::ItemIsEnabled | Qt::ItemIsEditable);
  QCOMPARE(model.flags(QModelIndex()), Qt::NoItemFlags);
}

void AdjustpHTableModelTest::concentrationIsReadFromTheComposition()
{
  AcetateBuffer bge;
  const AdjustpHTableModel model(bge.backgroundProxy);
  const QModelIndex sodium = model.index(1, CONCENTRATION);
  QCOMPARE(sodium.data().toDouble(), 10.0);
  // Served for display only, so that an editor starts from the text shown.
  QVERIFY(!sodium.data(Qt::EditRole).isValid());
  QVERIFY(!model.index(1, NAME).data(Qt::EditRole).isValid());

  // The index was taken before this change and is read again after it, so a value copied once when
  // the model was built would still give 10. Of the two values the cell shows the first, 12.5.
  bge.backgroundProxy.setConcentrations(AcetateBuffer::SODIUM, {12.5, 7.0});
  QCOMPARE(sodium.data().toDouble(), 12.5);
}

void AdjustpHTableModelTest::editedConcentrationGoesIntoTheBGE()
{
  AcetateBuffer bge;
  AdjustpHTableModel model(bge.backgroundProxy);
  QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
  const QModelIndex sodium = model.index(1, CONCENTRATION);

  QVERIFY(model.setData(sodium, 15.0, Qt::EditRole));
  // Only the first value is replaced: {10.0, 7.0} becomes {15.0, 7.0}, and acetic acid keeps both
  // of its values.
  QCOMPARE(bge.concentrations(AcetateBuffer::SODIUM), (std::vector<double>{15.0, 7.0}));
  QCOMPARE(bge.concentrations(AcetateBuffer::ACETIC_ACID), (std::vector<double>{20.0, 20.0}));
  QCOMPARE(dataChanged.count(), 1);
  QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), sodium);
  QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), sodium);
  QCOMPARE(dataChanged.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::EditRole});
}

void AdjustpHTableModelTest::refusedEdits_data()
{
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("role");
  QTest::addColumn<QVariant>("value");

  // 15.0 is a good value in itself, so the first two rows can be refused only for their column or
  // their role.
  QTest::newRow("the name") << NAME << int(Qt::EditRole) << QVariant(15.0);
  QTest::newRow("display role") << CONCENTRATION << int(Qt::DisplayRole) << QVariant(15.0);
  QTest::newRow("not a number") << CONCENTRATION << int(Qt::EditRole) << QVariant(QStringLiteral("abc"));
  // What the number parser makes of "nan" and "inf"; the composition would throw on them.
  QTest::newRow("NaN") << CONCENTRATION << int(Qt::EditRole) << QVariant(std::numeric_limits<double>::quiet_NaN());
  QTest::newRow("infinity") << CONCENTRATION << int(Qt::EditRole) << QVariant(std::numeric_limits<double>::infinity());
  QTest::newRow("minus infinity") << CONCENTRATION << int(Qt::EditRole)
                                  << QVariant(-std::numeric_limits<double>::infinity());
}

void AdjustpHTableModelTest::refusedEdits()
{
  QFETCH(int, column);
  QFETCH(int, role);
  QFETCH(QVariant, value);

  AcetateBuffer bge;
  AdjustpHTableModel model(bge.backgroundProxy);
  QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);

  QVERIFY(!model.setData(model.index(1, column), value, role));
  QCOMPARE(bge.concentrations(AcetateBuffer::SODIUM), (std::vector<double>{10.0, 7.0}));
  QCOMPARE(dataChanged.count(), 0);
}

void AdjustpHTableModelTest::refreshReportsTheConcentrationCell()
{
  AcetateBuffer bge;
  AdjustpHTableModel model(bge.backgroundProxy);
  QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);

  model.refreshConcentration(QStringLiteral("sodium"));
  QCOMPARE(dataChanged.count(), 1);
  QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), model.index(1, CONCENTRATION));
  QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), model.index(1, CONCENTRATION));
  // An empty role list is Qt's way of saying that all roles may have changed; an edit names its
  // one role instead.
  QVERIFY(dataChanged.at(0).at(2).value<QVector<int>>().isEmpty());

  // A name without a row must emit nothing, so the count stays at the 1 that sodium left.
  model.refreshConcentration(QStringLiteral("potassium"));
  QCOMPARE(dataChanged.count(), 1);
}

ZLX_TEST_MAIN(AdjustpHTableModelTest)
#include "adjustphtablemodeltest.moc"
