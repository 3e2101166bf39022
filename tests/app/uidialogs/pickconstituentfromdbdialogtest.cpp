// The pick dialog over a copy of the shipped database: searching while typing, what OK, a double
// click and Shift+Return choose, the remembered size and a lookup that fails. Names, counts and
// values of the shipped database are derived from data/constituents.csv by shipped_pick_values.py.

#include "pickconstituentfromdbdialog.h"

#include "databaseconstituentsphyspropstablemodel.h"
#include "databasefile.h"
#include "databaseproxy.h"
#include "databasetableview.h"
#include "doubleclick.h"
#include "globalsettings.h"
#include "modalboxanswerer.h"
#include "requiredchild.h"
#include "testmain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>

#include <memory>

using testing_support::child;

namespace {

// In alphabetical order, as the comparisons of listed names depend on the order.
const QStringList GLYC_BEGINS{"glyceric acid", "glycine", "glycolic acid"};

/*! The names listed, top to bottom as the view sorts them. */
QStringList listedNames(const QWidget &dialog)
{
  // Taken from the model of the view, not from Picker::model, whose row numbers don't follow the
  // sorting. In choosesFirstRowAsSorted() the top name here is row 2 there.
  const QAbstractItemModel *shown = child<DatabaseTableView>(dialog, "qtbv_constituents")->model();
  QStringList names;
  for (int row = 0; row < shown->rowCount(); ++row)
    names << shown->headerData(row, Qt::Vertical).toString();
  return names;
}

QString currentPage(const QWidget &dialog)
{
  // The stack has the result list on "page" and the help text on "page_2".
  return child<QStackedWidget>(dialog, "stackedWidget")->currentWidget()->objectName();
}

void type(const QWidget &dialog, const QString &text)
{
  // Replaces the whole text in one change, whatever its length. Text equal to the present one
  // causes no change signal, so an empty string on a fresh field starts no search.
  child<QLineEdit>(dialog, "qle_constituentName")->setText(text);
}

/*! Chooses "Name contains..." the way the keyboard does, which activates the item. */
void matchContaining(const QWidget &dialog)
{
  // Down moves one entry on, so the box must still stand on its first entry. Setting the index
  // from code would not emit activated(), which a key press does.
  auto *matchType = child<QComboBox>(dialog, "qcbox_matchType");
  QTest::keyClick(matchType, Qt::Key_Down);
  // A failure here leaves this helper only; the calling test goes on to its next statement.
  QCOMPARE(matchType->currentText(), QStringLiteral("Name contains..."));
}

void clickButton(const QWidget &dialog, const QDialogButtonBox::StandardButton which)
{
  child<QDialogButtonBox>(dialog, "buttonBox")->button(which)->click();
}

/*! Sorts the list by the column with \p header, as a click on the header does. */
void sortBy(const QWidget &dialog, const QString &header, const Qt::SortOrder order)
{
  // Looks the column up by its header because the columns depend on the charges of the records
  // found, so the number of a column changes from search to search. Call it after the search that
  // fills the list.
  auto *view = child<DatabaseTableView>(dialog, "qtbv_constituents");
  for (int column = 0; column < view->model()->columnCount(); ++column) {
    if (view->model()->headerData(column, Qt::Horizontal).toString() == header) {
      view->sortByColumn(column, order);
      return;
    }
  }
  QFAIL(qPrintable("No column " + header));
}

/*! A dialog over the database that "userDbPath" names, as the constituent editor makes one. */
struct Picker {
  // The order of the members matters: the dialog takes references to the model and the proxy, and
  // the spy watches the dialog, so each must be built after what it uses and destroyed before it.
  // The wanted database has to be set with useDatabase() before a Picker is made.
  DatabaseProxy dbProxy;
  DatabaseConstituentsPhysPropsTableModel model;
  PickConstituentFromDBDialog dialog{model, dbProxy};
  QSignalSpy finished{&dialog, &QDialog::finished};

  // Shown without exec(), so the test keeps control and learns of the closing from the spy.
  Picker() { dialog.show(); }

  QString chosenName() const
  {
    // selectedRow() counts in the unsorted model and is -1 without a choice, which is turned into
    // a null name here and never used as an index.
    const int row = dialog.selectedRow();
    return row < 0 ? QString() : model.at(row).name;
  }
};

// The ways to choose a row without the OK button.
enum class Choice { SHIFT_RETURN, KEYPAD_SHIFT_ENTER, ROW_HEADER_DOUBLE_CLICK, CELL_DOUBLE_CLICK };

} // namespace

// Placed after the anonymous namespace because the macro specialises a Qt template and has to
// stand at global scope.
Q_DECLARE_METATYPE(Choice)

class PickConstituentFromDBDialogTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  // Qt Test calls this before each test and each data row, but initTestCase() just once at the
  // start.
  void init();

  void opensOnHelpPage();
  void searchFollowsTyping_data();
  void searchFollowsTyping();
  void allCompoundsListsTheDatabase();
  void okChooses_data();
  void okChooses();
  void choosesFirstRowAsSorted_data();
  void choosesFirstRowAsSorted();
  void shiftReturnOnEmptyListIsDropped();
  void acceptedSizeIsTheNextDialogs();
  void failedLookupKeepsTheList();
  void closedDatabaseDoesNothing();

private:
  // Not a slot, so Qt Test does not run it as a test.
  void useDatabase(const QString &fileName);
};

void PickConstituentFromDBDialogTest::initTestCase()
{
  initSettings();
  // QFile::copy does not overwrite, so a shipped.sql already in the working directory fails the
  // run here.
  QVERIFY(QFile::copy(ZLX_SHIPPED_DATABASE, "shipped.sql"));
  // The copy takes over the permissions of its source, which may be read-only.
  QVERIFY(QFile::setPermissions("shipped.sql", QFile::ReadOwner | QFile::WriteOwner));
}

// Puts the path back before every test, so the broken or missing database of one test does not
// reach the next.
void PickConstituentFromDBDialogTest::init() { useDatabase("shipped.sql"); }

void PickConstituentFromDBDialogTest::useDatabase(const QString &fileName)
{
  globalSettings->setValue("userDbPath", QDir::current().absoluteFilePath(fileName));
}

void PickConstituentFromDBDialogTest::opensOnHelpPage()
{
  Picker picker;

  QCOMPARE(picker.dialog.windowTitle(), QStringLiteral("Pick constituent from database"));
  QCOMPARE(currentPage(picker.dialog), QStringLiteral("page_2"));
  QCOMPARE(child<QLabel>(picker.dialog, "ql_help")->text(),
           QStringLiteral("Type into the text box above to search or click \"All compounds\" to list the entire "
                          "database."));
  auto *matchType = child<QComboBox>(picker.dialog, "qcbox_matchType");
  QCOMPARE(matchType->count(), 2);
  QCOMPARE(matchType->currentText(), QStringLiteral("Name begins with..."));
  // The data of each entry is the match type it stands for, so text and data have to stay paired.
  QCOMPARE(matchType->itemData(0).value<DatabaseProxy::MatchType>(), DatabaseProxy::BEGINS_WITH);
  QCOMPARE(matchType->itemText(1), QStringLiteral("Name contains..."));
  QCOMPARE(matchType->itemData(1).value<DatabaseProxy::MatchType>(), DatabaseProxy::CONTAINS);
}

void PickConstituentFromDBDialogTest::searchFollowsTyping_data()
{
  QTest::addColumn<QStringList>("typed"); // one text change after the other
  QTest::addColumn<bool>("containing");   // then "Name contains..." is chosen
  QTest::addColumn<QStringList>("listed");

  QTest::newRow("begins with") << QStringList{"g", "gl", "glyc"} << false << GLYC_BEGINS;
  // Choosing "contains" after typing has to repeat the search for the text already there: three
  // names become four, as "thioglycolic acid" has "glyc" in its middle.
  QTest::newRow("contains") << QStringList{"glyc"} << true
                            << QStringList{"glyceric acid", "glycine", "glycolic acid", "thioglycolic acid"};
  QTest::newRow("upper case") << QStringList{"GLYC"} << false << GLYC_BEGINS;
  // An emptied field gives an empty list, neither the whole database nor the help page again.
  QTest::newRow("emptied") << QStringList{"glyc", ""} << false << QStringList{};
  QTest::newRow("emptied, contains") << QStringList{"glyc", ""} << true << QStringList{};
  QTest::newRow("no match") << QStringList{"glyc", "xyzzy"} << false << QStringList{};
}

void PickConstituentFromDBDialogTest::searchFollowsTyping()
{
  QFETCH(QStringList, typed);
  QFETCH(bool, containing);
  QFETCH(QStringList, listed);

  Picker picker;
  for (const QString &text : typed)
    type(picker.dialog, text);
  if (containing)
    matchContaining(picker.dialog);

  // Compared without a wait, so the list has to be up to date once the last change has been
  // handled.
  QCOMPARE(listedNames(picker.dialog), listed);
  QCOMPARE(currentPage(picker.dialog), QStringLiteral("page"));
}

void PickConstituentFromDBDialogTest::allCompoundsListsTheDatabase()
{
  Picker picker;
  child<QPushButton>(picker.dialog, "qpb_allCompounds")->click();

  QCOMPARE(currentPage(picker.dialog), QStringLiteral("page"));
  // This count and the headers below belong to the shipped data and change with it.
  QCOMPARE(picker.model.rowCount(), 506);
  // The shipped charges reach from -3 to +3.
  QStringList headers;
  for (int column = 0; column < picker.model.columnCount(); ++column)
    headers << picker.model.headerData(column, Qt::Horizontal).toString();
  // The union -3..3 gives six pKa columns, with none for charge 0, and seven mobility columns.
  QCOMPARE(headers, (QStringList{"pKa (-3)", "pKa (-2)", "pKa (-1)", "pKa (+1)", "pKa (+2)", "pKa (+3)", "μ (-3)",
                                 "μ (-2)", "μ (-1)", "μ (0)", "μ (+1)", "μ (+2)", "μ (+3)"}));
}

void PickConstituentFromDBDialogTest::okChooses_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<int>("selectedViewRow"); // -1: nothing selected
  QTest::addColumn<bool>("byReturnKey");    // Return in the name field instead of a click on OK
  QTest::addColumn<QString>("chosen");      // null: Accepted without a row

  // A single hit needs no selection, whereas several hits without one leave the choice open and OK
  // then accepts without a row.
  QTest::newRow("single row, unselected") << "tris" << -1 << false << "tris";
  QTest::newRow("several rows, unselected") << "glyc" << -1 << false << QString();
  QTest::newRow("several rows, one selected") << "glyc" << 1 << false << "glycine";
  QTest::newRow("Return, one selected") << "glyc" << 2 << true << "glycolic acid";
  QTest::newRow("no rows") << "xyzzy" << -1 << false << QString();
  // The null text means that the field is never touched, so the dialog is still on its help page
  // when OK comes.
  QTest::newRow("never searched") << QString() << -1 << false << QString();
}

void PickConstituentFromDBDialogTest::okChooses()
{
  QFETCH(QString, typed);
  QFETCH(int, selectedViewRow);
  QFETCH(bool, byReturnKey);
  QFETCH(QString, chosen);

  Picker picker;
  if (!typed.isNull())
    type(picker.dialog, typed);
  auto *view = child<DatabaseTableView>(picker.dialog, "qtbv_constituents");
  // The row is one of the view as sorted by name: row 1 of the "glyc" list is glycine. One
  // selected cell is enough to choose its row.
  if (selectedViewRow >= 0)
    view->selectionModel()->select(view->model()->index(selectedViewRow, 1), QItemSelectionModel::ClearAndSelect);

  if (byReturnKey)
    QTest::keyClick(child<QLineEdit>(picker.dialog, "qle_constituentName"), Qt::Key_Return);
  else
    clickButton(picker.dialog, QDialogButtonBox::Ok);

  // Counts the signal to make sure that a single Return or click finishes the dialog once and not
  // twice.
  QCOMPARE(picker.finished.size(), 1);
  QCOMPARE(picker.dialog.result(), int(QDialog::Accepted));
  QCOMPARE(picker.chosenName(), chosen);
  // Checks the row as well, because QString compares a null and an empty name as equal.
  if (chosen.isNull())
    QCOMPARE(picker.dialog.selectedRow(), -1);
}

void PickConstituentFromDBDialogTest::choosesFirstRowAsSorted_data()
{
  QTest::addColumn<Choice>("choice");

  QTest::newRow("Shift+Return") << Choice::SHIFT_RETURN;
  QTest::newRow("Shift+Enter on the keypad") << Choice::KEYPAD_SHIFT_ENTER;
  QTest::newRow("double click on the row header") << Choice::ROW_HEADER_DOUBLE_CLICK;
  QTest::newRow("double click on a cell") << Choice::CELL_DOUBLE_CLICK;
}

void PickConstituentFromDBDialogTest::choosesFirstRowAsSorted()
{
  QFETCH(Choice, choice);

  Picker picker;
  type(picker.dialog, "glyc");
  // μ(-1): glycolic acid 42.4, glycine 37.4, glyceric acid 36.4; by name glycolic acid is last.
  sortBy(picker.dialog, "μ (-1)", Qt::DescendingOrder);
  // Makes sure of the new order first, as the choices below all aim at the top row.
  QCOMPARE(listedNames(picker.dialog), (QStringList{"glycolic acid", "glycine", "glyceric acid"}));

  auto *nameField = child<QLineEdit>(picker.dialog, "qle_constituentName");
  auto *view = child<DatabaseTableView>(picker.dialog, "qtbv_constituents");
  switch (choice) {
  case Choice::SHIFT_RETURN:
    // Nothing is selected and three rows are listed, a case in which OK would choose none; with
    // Shift the top row is taken.
    QTest::keyClick(nameField, Qt::Key_Return, Qt::ShiftModifier);
    break;
  case Choice::KEYPAD_SHIFT_ENTER:
    // Enter on the keypad has a key code and a modifier of its own, so it needs a separate case.
    QTest::keyClick(nameField, Qt::Key_Enter, Qt::ShiftModifier | Qt::KeypadModifier);
    break;
  case Choice::ROW_HEADER_DOUBLE_CLICK: {
    QHeaderView *header = view->verticalHeader();
    // The position is in coordinates of the header's viewport, halfway down the section of row 0.
    doubleClick(header->viewport(), Qt::LeftButton,
                QPoint(header->width() / 2, header->sectionViewportPosition(0) + header->sectionSize(0) / 2));
    break;
  }
  case Choice::CELL_DOUBLE_CLICK:
    doubleClick(view->viewport(), Qt::LeftButton, view->visualRect(view->model()->index(0, 3)).center());
    break;
  }

  QCOMPARE(picker.finished.size(), 1);
  QCOMPARE(picker.dialog.result(), int(QDialog::Accepted));
  // Row 0 of the view is row 2 of the model. A result of 0 would mean that the row of the view was
  // handed out without being mapped back.
  QCOMPARE(picker.dialog.selectedRow(), 2);
  QCOMPARE(picker.chosenName(), QStringLiteral("glycolic acid"));
  // The key is the charge -1, not a position.
  QCOMPARE(picker.model.at(2).mobilities.at(-1), 42.4);
}

void PickConstituentFromDBDialogTest::shiftReturnOnEmptyListIsDropped()
{
  Picker picker;
  // Covers both kinds of empty list: a field without text, and a search without a hit.
  for (const QString &text : {QString(), QStringLiteral("xyzzy")}) {
    type(picker.dialog, text);
    QTest::keyClick(child<QLineEdit>(picker.dialog, "qle_constituentName"), Qt::Key_Return, Qt::ShiftModifier);
    // The dialog has to stay open, although OK on an empty list accepts it without a row.
    QVERIFY(picker.dialog.isVisible());
    QCOMPARE(picker.finished.size(), 0);
  }
}

void PickConstituentFromDBDialogTest::acceptedSizeIsTheNextDialogs()
{
  // Three dialogs in turn, each destroyed before the next is made: the first is accepted at 520 x
  // 410, the second opens at that size and is cancelled at 600 x 500, and the third must open at
  // 520 x 410 again.
  const QSize accepted(520, 410);
  {
    Picker picker;
    picker.dialog.resize(accepted);
    clickButton(picker.dialog, QDialogButtonBox::Ok);
  }
  {
    Picker picker;
    QCOMPARE(picker.dialog.size(), accepted);
    picker.dialog.resize(600, 500);
    clickButton(picker.dialog, QDialogButtonBox::Cancel);
    QCOMPARE(picker.dialog.result(), int(QDialog::Rejected));
    // A cancelled dialog reports no row.
    QCOMPARE(picker.dialog.selectedRow(), -1);
  }
  {
    Picker picker;
    QCOMPARE(picker.dialog.size(), accepted);
  }
}

void PickConstituentFromDBDialogTest::failedLookupKeepsTheList()
{
  // A second mobility for charge -1 of acetic acid, which the driver refuses to read.
  QVERIFY(QFile::copy("shipped.sql", "broken.sql"));
  QVERIFY(QFile::setPermissions("broken.sql", QFile::ReadOwner | QFile::WriteOwner));
  // Changes a separate copy, so the other tests keep an intact database. An empty result stands
  // for success.
  QCOMPARE(DatabaseFile::execute("broken.sql", "INSERT INTO constituent_mobilities (constituent_id, charge, mobility) "
                                               "SELECT id, -1, 40.0 FROM constituents WHERE name = 'acetic acid';"),
           QString());
  useDatabase("broken.sql");

  Picker picker;
  // None of the "glyc" names is acetic acid, so this lookup succeeds and fills the list that the
  // failing one must leave alone.
  type(picker.dialog, "glyc");
  ModalBoxAnswerer answerer;
  // Queued before the text changes, because the warning appears during that change and has to be
  // answered there.
  answerer.answerNext(QDialogButtonBox::Ok);
  type(picker.dialog, "acet");

  QCOMPARE(answerer.boxes().size(), 1);
  const ModalBoxAnswerer::Box box = answerer.boxes().at(0);
  QCOMPARE(box.title, QStringLiteral("Database lookup failed"));
  QCOMPARE(box.icon, QMessageBox::Warning);
  QVERIFY2(box.text.startsWith("Database lookup failed: ") && box.text.endsWith(" E_DB_DATA"), qPrintable(box.text));
  // The field now says "acet", but the list still holds the result of the last lookup that worked.
  QCOMPARE(listedNames(picker.dialog), GLYC_BEGINS);
  QVERIFY(picker.dialog.isVisible());
}

void PickConstituentFromDBDialogTest::closedDatabaseDoesNothing()
{
  // No test creates this file, so the proxy has nothing to open.
  useDatabase("missing.sql");

  Picker picker;
  QVERIFY(!picker.dbProxy.isOpen());
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok); // fails the test below if a box shows
  type(picker.dialog, "glyc");
  matchContaining(picker.dialog);
  child<QPushButton>(picker.dialog, "qpb_allCompounds")->click();
  // Runs the event loop for a moment, so that a box shown with a delay would be caught by the
  // count below.
  QTest::qWait(50);

  QCOMPARE(answerer.boxes().size(), 0);
  // Typing, a change of match type and "All compounds" have each been tried, and none may leave
  // the help page.
  QCOMPARE(currentPage(picker.dialog), QStringLiteral("page_2"));
  QCOMPARE(picker.model.rowCount(), 0);
}

ZLX_TEST_MAIN(PickConstituentFromDBDialogTest)

#include "pickconstituentfromdbdialogtest.moc"
