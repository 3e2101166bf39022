// The two composition tables' models over what start-up builds: headers, cells read from the
// compositions, concentrations typed in and raised to the floors, the roles the delegates and
// the drag read, the drag payload and drops, and the result columns.
//
// Floors: the migration model accepts no analytical concentration below 1e-12 mmol/L (its
// documented minimumSafeConcentration); the BGE proxy stores at least that, the sample proxy ten
// times as much, 1e-11 mmol/L.
//
// Group hues: the first complexation group gets 105 + 120 = 225 degrees, the second 225 + 120 = 345.

#include "analytesextrainfomodel.h"
#include "backgroundeffectivemobilitiesmodel.h"
#include "complexationmanager.h"
#include "compositiondescription.h"
#include "gdmbuilder.h"
#include "itemdataroles.h"
#include "modalboxanswerer.h"
#include "requiredchild.h"
#include "resultheaders.h"
#include "startedcomposition.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QAbstractItemModelTester>
#include <QDataStream>
#include <QMimeData>
#include <QPalette>
#include <QSignalSpy>
#include <QtEndian>

#include <limits>

using testing_support::buttonReading;
using testing_support::gdmComplexation;
using testing_support::gdmComplexForm;
using testing_support::gdmLigand;
using testing_support::gdmNucleus;
using testing_support::StartedComposition;

namespace {

// Test rows carry this value in a column, so a single test body can run over either model; model()
// below turns it into the model itself.
enum class Table { BGE, ANALYTES };

/*! The started composition with A and B in the BGE (nuclei, c BGE 20, c Sample 10) and the
 *  analyte C (a ligand, c Sample 0.5), each table watched by Qt's model tester. */
class Fixture : public StartedComposition {
public:
  // Insertion order fixes the rows that tests address by number: A is row 0 and B row 1 of the BGE
  // table, C is row 0 of the analytes table.
  Fixture()
  {
    addBackground(gdmNucleus("A", 0, 1), 20.0, 10.0);
    addBackground(gdmNucleus("B", 0, 2), 20.0, 10.0);
    addAnalyte(gdmLigand("C", -1, 0), 0.5);
  }

  // Hands out a mutable model even from a const Fixture, so tests that need no other change to the
  // system can declare it const.
  QAbstractItemModel &model(const Table table) const
  {
    // The cast gives both branches the same type; the two accessors return references to different
    // model classes, which the conditional operator could not unite by itself.
    return table == Table::BGE ? static_cast<QAbstractItemModel &>(backgroundModel()) : analytesModel();
  }

private:
  // Member initializers run after the base class is built and before the constructor body, so the
  // testers already watch while A, B and C are added. Being members of the derived class they are
  // also destroyed before the base. The QtTest mode turns a broken model rule into a failure of
  // the running test.
  QAbstractItemModelTester m_backgroundTester{&backgroundModel(),
                                              QAbstractItemModelTester::FailureReportingMode::QtTest};
  QAbstractItemModelTester m_analytesTester{&analytesModel(), QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Reads as many sections as the model has columns, so comparing the result with an expected list
// checks the number of columns as well as their texts.
QStringList horizontalHeaders(const QAbstractItemModel &model)
{
  QStringList headers;
  for (int section = 0; section < model.columnCount(); ++section)
    headers << model.headerData(section, Qt::Horizontal).toString();
  return headers;
}

// Builds the bytes of a drag by hand, so that a test can name a foreign process or damage the
// result. The process id has to be a qint64: the stream writes 8 bytes for it, where an int would
// give 4.
QByteArray payload(const qint64 process, const QString &name)
{
  QByteArray bytes;
  QDataStream stream(&bytes, QIODevice::WriteOnly);
  stream << process << name;
  return bytes;
}

// The caller keeps the ownership; tests pass the raw pointer to dropMimeData() and the data goes
// away with the unique_ptr.
std::unique_ptr<QMimeData> mime(const QString &format, const QByteArray &bytes)
{
  auto data = std::make_unique<QMimeData>();
  data->setData(format, bytes);
  return data;
}

// The format that the model must both offer when dragging and demand when something is dropped.
const QString DRAG_FORMAT = QStringLiteral("application/vnd.text.list");

/*! The texts of a box's buttons, in the order shown. */
QStringList buttonTexts(QWidget *box)
{
  // findChildren() searches the whole tree below the box, so buttons nested in a button box are
  // found too.
  QStringList texts;
  for (QAbstractButton *button : box->findChildren<QAbstractButton *>())
    texts << button->text();
  return texts;
}

// Looks a button up by its full text; click() runs the connected slots before it returns.
void press(QWidget *box, const QString &text) { buttonReading<QAbstractButton>(*box, text)->click(); }

} // namespace

// Lets QTest::addColumn() and QFETCH() carry the type. The macro specializes a Qt template, so it
// has to stand outside the unnamed namespace and ahead of the first use.
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(AnalytesExtraInfoModel::ExtraInfo)

class ConstituentsModelsTest : public QObject {
  Q_OBJECT

private slots:
  // Qt Test runs the private slots in the order declared here. A slot whose name ends in _data
  // fills the rows for the slot of the same name without the suffix and is not run as a test
  // itself, so the two names must be changed together.
  void headers_data();
  void headers();
  void headersOfWindowsXP_data();
  void headersOfWindowsXP();
  void cellsOfNewConstituents_data();
  void cellsOfNewConstituents();
  void typedConcentration_data();
  void typedConcentration();
  void flags_data();
  void flags();
  void rolesOfTheDelegatesAndTheDrag_data();
  void rolesOfTheDelegatesAndTheDrag();
  void complexationColors_data();
  void complexationColors();
  void complexationStatusRepaintsColoursAndTypes();
  void conversionOnDropShowsTheNewType();
  void dragPayload();
  void drops_data();
  void drops();
  void backgroundResults_data();
  void backgroundResults();
  void analytesResults_data();
  void analytesResults();
  void newResultsAreNoCompositionChange_data();
  void newResultsAreNoCompositionChange();
  void nameList();
};

void ConstituentsModelsTest::headers_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<QStringList>("headers");

  // The positions in these lists are the column numbers used throughout the tests: BGE has
  // concentrations in 3 and 4 and a result in 5, the analytes have one concentration in 3 and
  // results in 4 to 8.
  QTest::newRow("BGE") << Table::BGE << QStringList{"Complexations", "Type",          "Name",
                                                    "c BGE (mM)",    "c Sample (mM)", "\u03BC Eff (\u22C5 1e-9)"};
  QTest::newRow("analytes") << Table::ANALYTES
                            << QStringList{"Complexations",
                                           "Type",
                                           "Name",
                                           "c Sample (mM)",
                                           "\u03BC Eff (\u22C5 1e-9)",
                                           "Time Max (min)",
                                           "c Max (mM)",
                                           "\u03BA Max (S/m)",
                                           "\u03BC EMD (\u22C5 1e-9)"};
}

void ConstituentsModelsTest::headers()
{
  QFETCH(Table, table);
  QFETCH(QStringList, headers);

  const Fixture system;
  const QAbstractItemModel &model = system.model(table);

  QCOMPARE(horizontalHeaders(model), headers);
  // One section past the last column has no header, and an existing section answers the tool tip
  // role with nothing. Rows have no header text either, as the name has a column of its own.
  QCOMPARE(model.headerData(headers.size(), Qt::Horizontal), QVariant());
  QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::ToolTipRole), QVariant());
  for (int row = 0; row < model.rowCount(); ++row)
    QCOMPARE(model.headerData(row, Qt::Vertical), QVariant());
}

void ConstituentsModelsTest::headersOfWindowsXP_data()
{
  // The header functions are called with true while the rows are built, so the check of the plain
  // letters does not depend on the system the test runs on.
  QTest::addColumn<QString>("header");
  QTest::addColumn<QString>("expected");

  // Windows XP's fonts lack the Greek letters and the dot operator.
  QTest::newRow("effective mobility") << ResultHeaders::effectiveMobility(true) << "u Eff (. 1e-9)";
  QTest::newRow("conductivity maximum") << ResultHeaders::conductivityMaximum(true) << "K Max (S/m)";
  QTest::newRow("dispersion") << ResultHeaders::electromigrationDispersion(true) << "u EMD (. 1e-9)";
}

void ConstituentsModelsTest::headersOfWindowsXP()
{
  QFETCH(QString, header);
  QFETCH(QString, expected);

  QCOMPARE(header, expected);
}

void ConstituentsModelsTest::cellsOfNewConstituents_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<QVariantList>("cells");

  // One value per column. A nucleus shows "N", a ligand "L"; the first column has no text, the
  // concentrations stand at the floor of their proxy and the result columns are empty because
  // nothing was calculated.
  QTest::newRow("BGE nucleus") << Table::BGE << QVariantList{QVariant(), "N", "new", 1e-12, 1e-12, QVariant()};
  QTest::newRow("analyte ligand") << Table::ANALYTES
                                  << QVariantList{QVariant(), "L",        "new",      1e-11,     QVariant(),
                                                  QVariant(), QVariant(), QVariant(), QVariant()};
}

void ConstituentsModelsTest::cellsOfNewConstituents()
{
  QFETCH(Table, table);
  QFETCH(QVariantList, cells);

  Fixture system;
  // The same constituent goes first into the composition behind the table and then into the model.
  // appendConstituent() gets just the name, and the cells are read from the composition under that
  // name.
  GDMProxy *proxy = table == Table::BGE ? static_cast<GDMProxy *>(system.gearbox->backgroundGDMProxy())
                                        : system.gearbox->sampleGDMProxy();
  // appendConstituent() is not part of Qt's model interface, so the common base of both models is
  // needed here instead of Fixture::model().
  AbstractConstituentsModelBase &model = table == Table::BGE
                                             ? static_cast<AbstractConstituentsModelBase &>(system.backgroundModel())
                                             : system.analytesModel();
  QVERIFY(proxy->insert(table == Table::BGE ? gdmNucleus("new", 0, 1) : gdmLigand("new", -1, 0)));
  model.appendConstituent("new");

  // The new row comes last: row 2 of the BGE table after A and B, row 1 of the analytes table
  // after C.
  const int row = model.rowCount() - 1;
  QVariantList shown;
  for (int column = 0; column < model.columnCount(); ++column)
    shown << model.index(row, column).data();
  QCOMPARE(shown, cells);
}

// The values are typed into row 0, which is A with 20 and 10 or C with 0.5. "taken" stands for the
// return value of setData() and for the signals that have to follow it.
void ConstituentsModelsTest::typedConcentration_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<int>("column");
  QTest::addColumn<QVariant>("typed");
  QTest::addColumn<int>("role");
  QTest::addColumn<bool>("taken");
  QTest::addColumn<QVariantList>("concentrations"); // the row's concentration cells afterwards

  // Kept as an int because a value streamed into a row must have exactly the type of its column;
  // the display role below is converted for the same reason.
  const int edit = Qt::EditRole;
  QTest::newRow("BGE: new value") << Table::BGE << 3 << QVariant(5.5) << edit << true << QVariantList{5.5, 10.0};
  QTest::newRow("BGE: sample value") << Table::BGE << 4 << QVariant(2.0) << edit << true << QVariantList{20.0, 2.0};
  QTest::newRow("BGE: text of a number") << Table::BGE << 3 << QVariant("0.25") << edit << true
                                         << QVariantList{0.25, 10.0};
  // A value under the floor counts as accepted: setData() returns true although the cell then
  // shows 1e-12 and not the 0 that was typed.
  QTest::newRow("BGE: zero shows the floor")
      << Table::BGE << 3 << QVariant(0.0) << edit << true << QVariantList{1e-12, 10.0};
  QTest::newRow("BGE: below the floor") << Table::BGE << 4 << QVariant(1e-15) << edit << true
                                        << QVariantList{20.0, 1e-12};
  QTest::newRow("BGE: negative shows the floor")
      << Table::BGE << 3 << QVariant(-3.0) << edit << true << QVariantList{1e-12, 10.0};
  // Typing the number already stored is reported as not taken, so that leaving an editor without a
  // change does not mark the composition as changed.
  QTest::newRow("BGE: the stored value") << Table::BGE << 3 << QVariant(20.0) << edit << false
                                         << QVariantList{20.0, 10.0};
  // Qt converts the texts "inf" and "nan" to doubles successfully, so a check that the conversion
  // worked would let them through; the value itself has to be tested for being finite.
  QTest::newRow("BGE: inf") << Table::BGE << 3 << QVariant("inf") << edit << false << QVariantList{20.0, 10.0};
  QTest::newRow("BGE: nan") << Table::BGE << 4 << QVariant("nan") << edit << false << QVariantList{20.0, 10.0};
  QTest::newRow("BGE: infinite double") << Table::BGE << 3 << QVariant(std::numeric_limits<double>::infinity()) << edit
                                        << false << QVariantList{20.0, 10.0};
  QTest::newRow("BGE: not a number") << Table::BGE << 3 << QVariant("abc") << edit << false << QVariantList{20.0, 10.0};
  // The same 5.5 is accepted under the edit role, so here it is the role alone that makes the
  // model refuse.
  QTest::newRow("BGE: display role") << Table::BGE << 3 << QVariant(5.5) << int(Qt::DisplayRole) << false
                                     << QVariantList{20.0, 10.0};
  QTest::newRow("BGE: precision role") << Table::BGE << 3 << QVariant(3) << ItemDataRoles::PRECISION << false
                                       << QVariantList{20.0, 10.0};
  // The name and result columns are refused for a value that a concentration cell would take, and
  // the concentrations beside them keep their values.
  QTest::newRow("BGE: name cell") << Table::BGE << 2 << QVariant(5.5) << edit << false << QVariantList{20.0, 10.0};
  QTest::newRow("BGE: result cell") << Table::BGE << 5 << QVariant(5.5) << edit << false << QVariantList{20.0, 10.0};
  QTest::newRow("analytes: new value") << Table::ANALYTES << 3 << QVariant(0.1) << edit << true << QVariantList{0.1};
  QTest::newRow("analytes: zero shows the floor")
      << Table::ANALYTES << 3 << QVariant(0.0) << edit << true << QVariantList{1e-11};
  // The raised value depends on the table: 1e-15 becomes 1e-11 here but 1e-12 in the BGE table,
  // even in that table's sample column.
  QTest::newRow("analytes: below the floor")
      << Table::ANALYTES << 3 << QVariant(1e-15) << edit << true << QVariantList{1e-11};
  QTest::newRow("analytes: the stored value")
      << Table::ANALYTES << 3 << QVariant(0.5) << edit << false << QVariantList{0.5};
  QTest::newRow("analytes: inf") << Table::ANALYTES << 3 << QVariant("inf") << edit << false << QVariantList{0.5};
  QTest::newRow("analytes: nan") << Table::ANALYTES << 3 << QVariant("nan") << edit << false << QVariantList{0.5};
  QTest::newRow("analytes: result cell") << Table::ANALYTES << 4 << QVariant(1.0) << edit << false << QVariantList{0.5};
}

void ConstituentsModelsTest::typedConcentration()
{
  QFETCH(Table, table);
  QFETCH(int, column);
  QFETCH(QVariant, typed);
  QFETCH(int, role);
  QFETCH(bool, taken);
  QFETCH(QVariantList, concentrations);

  Fixture system;
  QAbstractItemModel &model = system.model(table);
  // Both spies are created after the fixture has filled its tables, so they count just what the
  // one setData() call causes.
  QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy compositionChanged(system.widget.get(), &SystemCompositionWidget::compositionChanged);
  const QModelIndex cell = model.index(0, column);

  QCOMPARE(model.setData(cell, typed, role), taken);

  QVariantList shown;
  // The length of the expected list decides how far to read: two values cover columns 3 and 4 of
  // the BGE table, one value covers column 3 of the analytes table.
  for (int k = 3; k < 3 + concentrations.size(); ++k)
    shown << model.index(0, k).data();
  QCOMPARE(shown, concentrations);
  QCOMPARE(dataChanged.size(), taken ? 1 : 0);
  if (taken) {
    // The range reported is the typed cell alone, with the same index as both corners.
    QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), cell);
    QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), cell);
  }
  // The widget passes an accepted change on once, and stays silent about a refused one.
  QCOMPARE(compositionChanged.size(), taken ? 1 : 0);
}

void ConstituentsModelsTest::flags_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("flags");

  const int shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // Columns 0 to 2 can be dragged and dropped on but not edited; the concentration columns are the
  // reverse. A double click or a drag therefore has one meaning in any given cell.
  const int dragged = shown | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  const int edited = shown | Qt::ItemIsEditable;
  QTest::newRow("BGE complexations") << Table::BGE << 0 << dragged;
  QTest::newRow("BGE type") << Table::BGE << 1 << dragged;
  QTest::newRow("BGE name") << Table::BGE << 2 << dragged;
  QTest::newRow("BGE c BGE") << Table::BGE << 3 << edited;
  QTest::newRow("BGE c Sample") << Table::BGE << 4 << edited;
  QTest::newRow("BGE mobility") << Table::BGE << 5 << shown;
  QTest::newRow("analytes name") << Table::ANALYTES << 2 << dragged;
  QTest::newRow("analytes c Sample") << Table::ANALYTES << 3 << edited;
  // Adds one row for each of the columns 4 to 8, so that a failure names the column.
  for (int column = 4; column < 9; ++column)
    QTest::addRow("analytes result column %d", column) << Table::ANALYTES << column << shown;
}

void ConstituentsModelsTest::flags()
{
  QFETCH(Table, table);
  QFETCH(int, column);
  QFETCH(int, flags);

  const Fixture system;
  const QAbstractItemModel &model = system.model(table);

  QCOMPARE(int(model.flags(model.index(0, column))), flags);
  // Drops between rows are not offered.
  QCOMPARE(int(model.flags(QModelIndex())), int(Qt::NoItemFlags));
}

void ConstituentsModelsTest::rolesOfTheDelegatesAndTheDrag_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<int>("firstResultColumn");

  // Result columns start one earlier for the analytes, since that table has a single concentration
  // column.
  QTest::newRow("BGE") << Table::BGE << 5;
  QTest::newRow("analytes") << Table::ANALYTES << 4;
}

void ConstituentsModelsTest::rolesOfTheDelegatesAndTheDrag()
{
  QFETCH(Table, table);
  QFETCH(int, firstResultColumn);

  const Fixture system;
  const QAbstractItemModel &model = system.model(table);
  const QString name = table == Table::BGE ? "A" : "C";

  for (int column = 0; column < model.columnCount(); ++column) {
    const QModelIndex cell = model.index(0, column);
    // The name is available from any cell left of the results, so a drag can start in the
    // complexations or type column as well as on the name itself.
    QCOMPARE(cell.data(ItemDataRoles::CONSTITUENT_NAME), column < firstResultColumn ? QVariant(name) : QVariant());
    // The delegates find no value to edit: the cell editor starts from the shown number.
    QCOMPARE(cell.data(Qt::EditRole), QVariant());
    QCOMPARE(cell.data(Qt::ToolTipRole), QVariant());
    // In the columns between the first and the results, the colour role falls back to the
    // displayed value; for A in column 1 both roles give "N".
    if (column > 0 && column < firstResultColumn)
      QCOMPARE(cell.data(ItemDataRoles::COMPLEXATION_COLORS), cell.data(Qt::DisplayRole));
  }
  // The first column is the reverse case: a list of colours under the colour role and no text to
  // display.
  QVERIFY(model.index(0, 0).data(ItemDataRoles::COMPLEXATION_COLORS).canConvert<QList<QColor>>());
  QCOMPARE(model.index(0, 0).data(Qt::DisplayRole), QVariant());
}

void ConstituentsModelsTest::complexationColors_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QList<QColor>>("colors");

  const QColor first = QColor::fromHsv(225, 255, 255, 255);
  const QColor second = QColor::fromHsv(345, 255, 255, 255);
  // A constituent without complexations still gets a list with one entry, the base colour of the
  // palette, and not an empty list.
  QTest::newRow("without complexations") << Table::BGE << "B" << QList<QColor>{QPalette().color(QPalette::Base)};
  QTest::newRow("nucleus of the first group") << Table::BGE << "A" << QList<QColor>{first};
  QTest::newRow("nucleus of the second group") << Table::ANALYTES << "M" << QList<QColor>{second};
  // C binds to both nuclei and so belongs to two groups; its colours come in the order of the
  // groups.
  QTest::newRow("ligand of both groups") << Table::ANALYTES << "C" << QList<QColor>{first, second};
}

void ConstituentsModelsTest::complexationColors()
{
  QFETCH(Table, table);
  QFETCH(QString, name);
  QFETCH(QList<QColor>, colors);

  Fixture system;
  // M is a second nucleus, placed among the analytes, so that the groups reach across both tables
  // and C can be shared by A and M.
  system.addAnalyte(gdmNucleus("M", 0, 1), 1.0);
  // Groups are numbered in the name order of their nuclei: A first, M second.
  system.complex("A", "C", gdmComplexation({gdmComplexForm(1, -1)}));
  system.complex("M", "C", gdmComplexation({gdmComplexForm(1, -1)}));
  const QAbstractItemModel &model = system.model(table);

  // The row is looked up by name, which keeps the test independent of where M was inserted.
  // indexOf() gives -1 for a missing name, so that is ruled out before the index is used.
  const int row = testing_support::listed(model).indexOf(name);
  QVERIFY(row >= 0);
  QCOMPARE(model.index(row, 0).data(ItemDataRoles::COMPLEXATION_COLORS).value<QList<QColor>>(), colors);
}

void ConstituentsModelsTest::complexationStatusRepaintsColoursAndTypes()
{
  Fixture system;
  QSignalSpy background(&system.backgroundModel(), &QAbstractItemModel::dataChanged);
  QSignalSpy analytes(&system.analytesModel(), &QAbstractItemModel::dataChanged);

  // No complexation exists here, yet the refresh is still announced to both tables.
  system.gearbox->complexationManager()->refreshAll();

  QCOMPARE(background.size(), 1);
  // One signal spans the first two columns of all rows: (0, 0) to (1, 1) for A and B. With the
  // single analyte C the lower corner is (0, 1).
  QCOMPARE(background.at(0).at(0).toModelIndex(), system.backgroundModel().index(0, 0));
  QCOMPARE(background.at(0).at(1).toModelIndex(), system.backgroundModel().index(1, 1));
  QCOMPARE(analytes.size(), 1);
  QCOMPARE(analytes.at(0).at(1).toModelIndex(), system.analytesModel().index(0, 1));

  // An empty table has nothing to repaint.
  system.backgroundModel().setConstituents({});
  // Drops what was recorded so far, so the count below belongs to the second refresh. With no rows
  // the lower corner would be row -1, which is no valid range to announce.
  background.clear();
  system.gearbox->complexationManager()->refreshAll();
  QCOMPARE(background.size(), 0);
}

void ConstituentsModelsTest::conversionOnDropShowsTheNewType()
{
  Fixture system;
  BackgroundConstituentsModel &model = system.backgroundModel();
  QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
  const std::unique_ptr<QMimeData> a = mime(DRAG_FORMAT, payload(QCoreApplication::applicationPid(), "A"));

  // B becomes a ligand; the complexation editor that follows is cancelled, the conversion stays.
  ModalBoxAnswerer answerer;
  // Answers are queued before the drop, because dropMimeData() does not return until the boxes it
  // opens are closed. They are used in this order: the conflict box, then the complexation editor.
  answerer.actOnNext([](QWidget *conflict) { press(conflict, "Convert \"B\" to ligand"); });
  answerer.answerNext(QDialogButtonBox::Cancel);
  // Row and column -1 with a valid parent index is how Qt reports a drop onto an item; here the
  // item is the name cell of B. The drop counts as handled although the editor was cancelled.
  QVERIFY(model.dropMimeData(a.get(), Qt::CopyAction, -1, -1, model.index(1, 2)));

  QCOMPARE(answerer.boxes().size(), 2);
  QCOMPARE(model.index(1, 1).data(), QVariant("L"));
  QVERIFY(!dataChanged.isEmpty());
  // The number of signals is left open. The last one must reach row 1 and at least column 1, the
  // cell where "N" turned into "L".
  const QModelIndex bottomRight = dataChanged.last().at(1).toModelIndex();
  QVERIFY(bottomRight.row() == 1 && bottomRight.column() >= 1);
}

void ConstituentsModelsTest::dragPayload()
{
  const Fixture system;
  const QAbstractItemModel &model = system.backgroundModel();

  // A Qt data stream writes the process id as 8 bytes and the name as its length in bytes (4 bytes)
  // followed by UTF-16, all big-endian: "B" is 00 00 00 02 00 42.
  QByteArray expected(8, '\0');
  // Written without payload() or a data stream, so that the test pins the byte layout itself: 8
  // bytes of process id and 6 for the name "B", 14 together.
  qToBigEndian<qint64>(QCoreApplication::applicationPid(), expected.data());
  expected += QByteArray::fromHex("000000020042");

  // Two cells are passed, B's first, and the payload holds just the first. The caller owns the
  // object mimeData() returns.
  const std::unique_ptr<QMimeData> dragged(model.mimeData({model.index(1, 2), model.index(0, 2)}));
  QCOMPARE(dragged->formats(), QStringList{DRAG_FORMAT});
  QCOMPARE(dragged->data(DRAG_FORMAT), expected);
  QCOMPARE(model.mimeTypes(), QStringList{DRAG_FORMAT});

  // An invalid index still yields an object in the right format, but with no bytes in it.
  const std::unique_ptr<QMimeData> nothing(model.mimeData({QModelIndex()}));
  QVERIFY(nothing->hasFormat(DRAG_FORMAT));
  QCOMPARE(nothing->data(DRAG_FORMAT), QByteArray());
}

void ConstituentsModelsTest::drops_data()
{
  QTest::addColumn<QString>("format");
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<Table>("table");
  QTest::addColumn<int>("column");
  QTest::addColumn<bool>("taken");

  const qint64 us = QCoreApplication::applicationPid();
  // The valid payload is 14 bytes long. The damaged rows derive from it: 15 bytes with one
  // appended, 13 with half of the last character gone, and 5, which ends inside the process id.
  const QByteArray a = payload(us, "A");
  QTest::newRow("A onto the name of B") << DRAG_FORMAT << a << Table::BGE << 2 << true;
  QTest::newRow("A onto the complexations of B") << DRAG_FORMAT << a << Table::BGE << 0 << true;
  QTest::newRow("another process") << DRAG_FORMAT << payload(us + 1, "A") << Table::BGE << 2 << false;
  QTest::newRow("one byte too many") << DRAG_FORMAT << a + QByteArray(1, '\0') << Table::BGE << 2 << false;
  QTest::newRow("name cut short") << DRAG_FORMAT << a.left(a.size() - 1) << Table::BGE << 2 << false;
  QTest::newRow("process id cut short") << DRAG_FORMAT << a.left(5) << Table::BGE << 2 << false;
  QTest::newRow("another format") << "text/plain" << a << Table::BGE << 2 << false;
  // The bytes are valid in these two rows; the target column is the reason to refuse.
  // dropMimeData() has to check this itself, as it can be called without regard to the flags.
  QTest::newRow("onto a concentration") << DRAG_FORMAT << a << Table::BGE << 3 << false;
  QTest::newRow("onto a result") << DRAG_FORMAT << a << Table::BGE << 5 << false;
}

void ConstituentsModelsTest::drops()
{
  QFETCH(QString, format);
  QFETCH(QByteArray, bytes);
  QFETCH(Table, table);
  QFETCH(int, column);
  QFETCH(bool, taken);

  Fixture system;
  QAbstractItemModel &model = system.model(table);
  // A text snapshot of the sample composition, compared at the end to show that neither a refused
  // nor a cancelled drop altered it.
  const QString before = testing_support::describe(*system.gearbox->sampleComposition());
  const std::unique_ptr<QMimeData> data = mime(format, bytes);

  // Two nuclei: the manager asks which to convert, the dragged one first; the answer leaves both.
  ModalBoxAnswerer answerer;
  QStringList offered;
  // Runs inside dropMimeData(), while the box is open. The buttons are stored and compared
  // afterwards in the test body; for a refused drop no box opens and this is not called.
  answerer.actOnNext([&offered](QWidget *conflict) {
    offered = buttonTexts(conflict);
    press(conflict, "Cancel");
  });
  QCOMPARE(model.dropMimeData(data.get(), Qt::CopyAction, -1, -1, model.index(1, column)), taken);

  QCOMPARE(answerer.boxes().size(), taken ? 1 : 0);
  if (taken)
    QCOMPARE(offered, (QStringList{"Convert \"A\" to ligand", "Convert \"B\" to ligand", "Cancel"}));
  QCOMPARE(testing_support::describe(*system.gearbox->sampleComposition()), before);
  // An ignored drop reports success whatever the payload and column are, including those that were
  // refused above.
  QVERIFY(model.dropMimeData(data.get(), Qt::IgnoreAction, -1, -1, model.index(1, column)));
}

void ConstituentsModelsTest::backgroundResults_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QVariant>("shown");

  QTest::newRow("calculated") << "B" << QVariant(-12.5);
  QTest::newRow("not in the results") << "A" << QVariant();
}

void ConstituentsModelsTest::backgroundResults()
{
  QFETCH(QString, name);
  QFETCH(QVariant, shown);

  const Fixture system;
  // Only B receives a result. A's cell must then be empty rather than 0, since a missing result is
  // not a mobility of zero.
  system.gearbox->resultsModels()->backgroundEffectiveMobilitiesModel()->setEffectiveMobilities({{"B", -12.5}});
  const QAbstractItemModel &model = system.backgroundModel();

  const int row = testing_support::listed(model).indexOf(name);
  QCOMPARE(model.index(row, 5).data(), shown);
  // Result cells give nothing for the colour role, unlike the type, name and concentration cells,
  // which return their displayed value.
  QCOMPARE(model.index(row, 5).data(ItemDataRoles::COMPLEXATION_COLORS), QVariant());
}

void ConstituentsModelsTest::analytesResults_data()
{
  using ExtraInfo = AnalytesExtraInfoModel::ExtraInfo;
  QTest::addColumn<QVector<ExtraInfo>>("records");
  QTest::addColumn<QVariantList>("shown"); // columns 4 to 8

  // The record's order is not the column order: 0.25 comes third here but is shown last, in column
  // 8, after 0.04 and 0.12. The five numbers differ so that a mix-up becomes visible.
  const ExtraInfo peak{"C", -20.0, 3.5, 0.25, 0.04, 0.12, true, true};
  ExtraInfo offAxis = peak;
  // Without a peak the three cells that describe it, columns 5 to 7, are empty, while the mobility
  // and the dispersion remain.
  offAxis.hasPeak = false;
  ExtraInfo notValid = peak;
  notValid.valid = false;
  const ExtraInfo other{"D", 1.0, 1.0, 1.0, 1.0, 1.0, true, true};
  QTest::newRow("with a peak") << QVector<ExtraInfo>{peak} << QVariantList{-20.0, 3.5, 0.04, 0.12, 0.25};
  QTest::newRow("peak off the axis") << QVector<ExtraInfo>{offAxis}
                                     << QVariantList{-20.0, QVariant(), QVariant(), QVariant(), 0.25};
  // The first record of a name is always stored as valid; a second one replaces it whole.
  QTest::newRow("record not valid") << QVector<ExtraInfo>{peak, notValid}
                                    << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
  // A record for D must not show up in the row of C, as records are matched by name.
  QTest::newRow("no record") << QVector<ExtraInfo>{other}
                             << QVariantList{QVariant(), QVariant(), QVariant(), QVariant(), QVariant()};
}

void ConstituentsModelsTest::analytesResults()
{
  using ExtraInfo = AnalytesExtraInfoModel::ExtraInfo;
  QFETCH(QVector<ExtraInfo>, records);
  QFETCH(QVariantList, shown);

  const Fixture system;
  system.gearbox->resultsModels()->analytesExtraInfoModel()->setExtraInfo(records);
  const QAbstractItemModel &model = system.analytesModel();

  QVariantList cells;
  for (int column = 4; column < 9; ++column)
    cells << model.index(0, column).data();
  QCOMPARE(cells, shown);
}

void ConstituentsModelsTest::newResultsAreNoCompositionChange_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<int>("firstResultColumn");
  QTest::addColumn<int>("lastResultColumn");

  QTest::newRow("BGE") << Table::BGE << 5 << 5;
  QTest::newRow("analytes") << Table::ANALYTES << 4 << 8;
}

void ConstituentsModelsTest::newResultsAreNoCompositionChange()
{
  QFETCH(Table, table);
  QFETCH(int, firstResultColumn);
  QFETCH(int, lastResultColumn);

  const Fixture system;
  const QAbstractItemModel &model = system.model(table);
  // Set up before the results arrive, to see both what the table announces and that the
  // composition itself counts as unchanged.
  QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);
  QSignalSpy compositionChanged(system.widget.get(), &SystemCompositionWidget::compositionChanged);

  ResultsModels &results = *system.gearbox->resultsModels();
  if (table == Table::BGE)
    results.backgroundEffectiveMobilitiesModel()->setEffectiveMobilities({{"A", 1.0}});
  else
    results.analytesExtraInfoModel()->setExtraInfo({{"C", 1.0, 2.0, 3.0, 4.0, 5.0, true, true}});

  QCOMPARE(dataChanged.size(), 1);
  // The announced range covers the result columns of all rows, even if one constituent alone has a
  // new value: (0, 5) to (1, 5) for BGE, (0, 4) to (0, 8) for the analytes.
  QCOMPARE(dataChanged.at(0).at(0).toModelIndex(), model.index(0, firstResultColumn));
  QCOMPARE(dataChanged.at(0).at(1).toModelIndex(), model.index(model.rowCount() - 1, lastResultColumn));
  // Naming the display role tells views that no other data of these cells changed.
  QCOMPARE(dataChanged.at(0).at(2).value<QVector<int>>(), QVector<int>{Qt::DisplayRole});
  QCOMPARE(compositionChanged.size(), 0);
}

void ConstituentsModelsTest::nameList()
{
  const Fixture system;
  BackgroundConstituentsModel &model = system.backgroundModel();
  QSignalSpy rowsRemoved(&model, &QAbstractItemModel::rowsRemoved);
  QSignalSpy dataChanged(&model, &QAbstractItemModel::dataChanged);

  // With two rows, -1 and 2 are the nearest numbers outside the range; both give an empty name and
  // remove nothing.
  QCOMPARE(model.removeConstituent(-1), QString());
  QCOMPARE(model.removeConstituent(2), QString());
  QCOMPARE(rowsRemoved.size(), 0);
  // The table is flat: a cell has no child rows.
  QCOMPARE(model.rowCount(model.index(0, 0)), 0);

  // The row follows a constituent renamed in the composition; the editor repaints the view.
  QVERIFY(system.gearbox->backgroundGDMProxy()->update("A", gdmNucleus("Z", 0, 1)));
  // Follows the update of the composition, because the row finds its data under the name it holds.
  // Z keeps the place of A; an unknown old name changes nothing.
  model.renameConstituent("A", "Z");
  model.renameConstituent("missing", "Y");
  QCOMPARE(testing_support::listed(model), (QStringList{"Z", "B"}));
  QCOMPARE(dataChanged.size(), 0);

  // Returns the name of the removed row, so the caller knows which constituent it was.
  QCOMPARE(model.removeConstituent(0), QStringLiteral("Z"));
  QCOMPARE(rowsRemoved.size(), 1);
  QCOMPARE(testing_support::listed(model), QStringList{"B"});
}

// The test class is defined in this source file, so the code moc generates for it has to be
// included at the end.
ZLX_TEST_MAIN(ConstituentsModelsTest)

#include "constituentsmodelstest.moc"
