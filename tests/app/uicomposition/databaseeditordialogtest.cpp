// The database editor over copies of the shipped database: searching, deleting, editing and adding
// stored constituents with their confirmations, the failures of each change (refused by a trigger
// of the file), the rows that double clicks and the buttons act on, and a closed database. Names
// and values of the shipped database are those of data/constituents.csv (derived for the pick
// dialog's test in ../uidialogs/shipped_pick_values.py): 506 rows, "acet" begins only acetic acid
// (charges -1..0, pKa 4.756, mobility 42.4), "glyc" begins glyceric acid, glycine and glycolic
// acid (mobilities of charge -1: 36.4, 37.4, 42.4).

#include "databaseeditordialog.h"

#include "constituentinput.h"
#include "databasefile.h"
#include "databaseproxy.h"
#include "databasetableview.h"
#include "doubleclick.h"
#include "editchargeswidget.h"
#include "editdatabaseconstituentdialog.h"
#include "globalsettings.h"
#include "modalboxanswerer.h"
#include "requiredchild.h"
#include "testmain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>

#include <functional>
#include <memory>

using testing_support::child;
using testing_support::described;

namespace {

// Expected boxes are written as the title, a bar and the text, the form that described() returns.
const QString CONFIRM = QStringLiteral("Confirm action");
const QString DELETE_ACETIC_ACID = QStringLiteral(
    "Are you sure you want to delete constituent acetic acid from the database?\nThis action cannot be undone!");
const QString EDIT_ACETIC_ACID = QStringLiteral(
    "Are you sure you want to edit constituent acetic acid in the database?\nThis action cannot be undone!");
// In alphabetical order, which is how the view lists them until another column is sorted.
const QStringList GLYC_BEGINS{"glyceric acid", "glycine", "glycolic acid"};
// Gives one line per charge, such as "acetic acid|-1|42.4". The ORDER BY is needed because the
// lines are compared as a list, with charge -1 ahead of 0.
const QByteArray ACETIC_ACID_ROWS = "SELECT c.name, m.charge, m.mobility FROM constituents c JOIN "
                                    "constituent_mobilities m ON m.constituent_id = c.id WHERE c.name LIKE 'acet%' "
                                    "ORDER BY m.charge;";

/*! An editor over the database file that "userDbPath" names, as the main window makes one. */
struct Editor {
  // The order of the members matters: the dialog takes a reference to the proxy, and the spy
  // watches the dialog, so they are built in this order and destroyed in reverse. "userDbPath" has
  // to be set before an Editor is made.
  DatabaseProxy dbProxy;
  DatabaseEditorDialog dialog{dbProxy};
  QSignalSpy finished{&dialog, &QDialog::finished};

  // Shown with show() and not exec(), so that the test body keeps control while the dialog is
  // open.
  Editor() { dialog.show(); }

  DatabaseTableView *view() const { return child<DatabaseTableView>(dialog, "qtbv_constituents"); }

  /*! The names listed, top to bottom as the view sorts them. */
  QStringList listed() const
  {
    // Goes through the view's own model, so row 0 is the topmost row on screen. The names are the
    // row headers, not cells.
    const QAbstractItemModel *shown = view()->model();
    QStringList names;
    for (int row = 0; row < shown->rowCount(); ++row)
      names << shown->headerData(row, Qt::Vertical).toString();
    return names;
  }

  // setText() emits the change signal before it returns, so the tests can read the new list on the
  // next line.
  void type(const QString &text) const { child<QLineEdit>(dialog, "qle_constituentName")->setText(text); }
  // Returns after the button's whole action has finished, including the modal dialogs it opens;
  // their answers have to be queued beforehand.
  void click(const char *button) const { child<QPushButton>(dialog, button)->click(); }
  void select(const int row) const
  {
    // Selects one cell in the first column, which is enough for the editor to know the row.
    view()->selectionModel()->select(view()->model()->index(row, 0), QItemSelectionModel::ClearAndSelect);
  }
};

/*! What the user leaves in the constituent dialog; the pKa values keyed by charge. */
struct Entered {
  QString name;
  // The charges from low to high need one mobility each and one pKa fewer: -1..0 has mobilities
  // for -1 and 0 and a pKa keyed -1, and a single charge has no pKa.
  std::map<int32_t, double> pKas;
  std::map<int32_t, double> mobilities;
  int32_t chargeLow;
  int32_t chargeHigh;
};

enum class Confirmation { OK_BUTTON, CTRL_RETURN };

/*! Fills the next constituent dialog and confirms it; what it showed goes to \p shown. */
std::function<void(QWidget *)> enter(const Entered &entered, QString *shown = nullptr,
                                     const Confirmation confirmation = Confirmation::OK_BUTTON)
{
  // The entered values are captured by copy, since the function runs later, when the caller's
  // temporary may be gone. The pointer must lead to a string that lives until the dialog has been
  // closed.
  return [entered, shown, confirmation](QWidget *widget) {
    auto *dialog = qobject_cast<EditDatabaseConstituentDialog *>(widget);
    // A different dialog makes the cast give null and fails the test. QVERIFY returns from this
    // lambda alone; the test body carries on after it.
    QVERIFY(dialog != nullptr);
    // Read before anything is filled in, so the text describes the dialog as it opened, for
    // example "acetic acid|-1..0|42.4,0|4.756": name, charge range, mobilities, pKa values.
    if (shown != nullptr) {
      QStringList mobilities;
      for (const double mobility : dialog->mobilities())
        mobilities << QString::number(mobility);
      QStringList pKas;
      for (const double pKa : dialog->pKas())
        pKas << QString::number(pKa);
      *shown = QStringLiteral("%1|%2..%3|%4|%5")
                   .arg(dialog->name())
                   .arg(dialog->chargeLow())
                   .arg(dialog->chargeHigh())
                   .arg(mobilities.join(','), pKas.join(','));
    }
    child<QLineEdit>(*dialog, "qle_name")->setText(entered.name);
    auto *charges = dialog->findChild<EditChargesWidget *>();
    // Puts the charges straight into the table's model instead of typing them cell by cell. The
    // buttons are then updated explicitly, as the user's own clicks were bypassed.
    charges->model().loadCharges(entered.pKas, entered.mobilities, entered.chargeLow, entered.chargeHigh);
    charges->updateChargeButtons();
    if (confirmation == Confirmation::OK_BUTTON) {
      child<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
    } else {
      // The shortcut is sent to the charges table, so it has to confirm the dialog even while that
      // table has the focus.
      auto *table = child<QWidget>(*dialog, "qtblView_charges");
      table->setFocus();
      QTest::keyClick(table, Qt::Key_Return, Qt::ControlModifier);
    }
  };
}

/*! Closes the next constituent dialog with Cancel, after reporting its name. */
std::function<void(QWidget *)> cancel(QString *shownName)
{
  return [shownName](QWidget *widget) {
    *shownName = child<QLineEdit>(*widget, "qle_name")->text();
    // The name is read before this click, while the dialog is still open.
    child<QDialogButtonBox>(*widget, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
  };
}

// Differs from the shipped acetic acid in one number, the mobility of charge -1: 40.0 instead of
// 42.4. A stored edit therefore shows in exactly one line of the query.
const Entered SLOWER_ACETIC_ACID{"acetic acid", {{-1, 4.756}}, {{-1, 40.0}, {0, 0.0}}, -1, 0};
const Entered ZONALIUM{"zonalium", {}, {{2, 30.0}}, 2, 2};

// Selects the button, the queued answers and the trigger in the test of refused changes.
enum class Change { ADD, EDIT, DELETE };

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(Confirmation)
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)

class DatabaseEditorDialogTest : public QObject {
  Q_OBJECT

private slots:
  // initTestCase() runs once, init() before each test and again before each of its data rows, so
  // no row sees the changes of another.
  void initTestCase();
  void init();

  void opensEmpty();
  void searchFollowsTyping_data();
  void searchFollowsTyping();
  void deleteAsks_data();
  void deleteAsks();
  void editAsksAfterTheDialog_data();
  void editAsksAfterTheDialog();
  void editedWithEmptySearchListsNothing();
  void addShowsTheNewName_data();
  void addShowsTheNewName();
  void invalidInputKeepsTheDialogOpen();
  void refusedChangeLeavesTheFile_data();
  void refusedChangeLeavesTheFile();
  void editAndDeleteNeedASelection();
  void doubleClickEditsTheRowShown_data();
  void doubleClickEditsTheRowShown();
  void closeAcceptsEscapeRejects();
  void failedLookupKeepsTheList();
  void closedDatabaseDoesNothing();

private:
  // Not a slot, so Qt Test does not take it for a test.
  static void useDatabase(const QString &fileName);
};

void DatabaseEditorDialogTest::initTestCase()
{
  // Comes first, because useDatabase() writes to the settings object.
  initSettings();
  QVERIFY(QFile::copy(ZLX_SHIPPED_DATABASE, "shipped.sql"));
}

void DatabaseEditorDialogTest::init()
{
  // Every test changes a copy of its own.
  QFile::remove("work.sql");
  // QFile::copy() does not overwrite, so the old copy has to be removed first. It also carries
  // over the permissions of the source, which may be read-only; the next line makes the copy
  // writable.
  QVERIFY(QFile::copy("shipped.sql", "work.sql"));
  QVERIFY(QFile::setPermissions("work.sql", QFile::ReadOwner | QFile::WriteOwner));
  useDatabase("work.sql");
}

void DatabaseEditorDialogTest::useDatabase(const QString &fileName)
{
  // Stored as an absolute path. An Editor that already exists is not expected to follow the
  // change.
  globalSettings->setValue("userDbPath", QDir::current().absoluteFilePath(fileName));
}

void DatabaseEditorDialogTest::opensEmpty()
{
  Editor editor;

  QCOMPARE(editor.dialog.windowTitle(), QStringLiteral("Database editor"));
  QCOMPARE(editor.dialog.objectName(), QStringLiteral("DatabaseEditorDialog"));
  // Nothing is searched until something is typed, so the list starts empty.
  QCOMPARE(editor.view()->model()->rowCount(), 0);
  QVERIFY(editor.view()->isSortingEnabled());
  auto *matchType = child<QComboBox>(editor.dialog, "qcbox_matchType");
  QCOMPARE(matchType->count(), 2);
  QCOMPARE(matchType->itemText(0), QStringLiteral("Name begins with..."));
  // The search takes the kind of match from the item's data and not from its text or position, so
  // both pairs are checked.
  QCOMPARE(matchType->itemData(0).value<DatabaseProxy::MatchType>(), DatabaseProxy::BEGINS_WITH);
  QCOMPARE(matchType->itemText(1), QStringLiteral("Name contains..."));
  QCOMPARE(matchType->itemData(1).value<DatabaseProxy::MatchType>(), DatabaseProxy::CONTAINS);
  QStringList buttons;
  for (const char *name : {"qpb_add", "qpb_edit", "qpb_delete", "qpb_allCompounds"})
    buttons << child<QPushButton>(editor.dialog, name)->text();
  QCOMPARE(buttons, (QStringList{"Add", "Edit", "Delete", "All compounds"}));
}

void DatabaseEditorDialogTest::searchFollowsTyping_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("containing");
  QTest::addColumn<QStringList>("listed");

  QTest::newRow("acet") << "acet" << false << QStringList{"acetic acid"};
  QTest::newRow("glyc") << "glyc" << false << GLYC_BEGINS;
  // "glyc" occurs inside one more name, which sorts after the three that begin with it.
  QTest::newRow("contains glyc") << "glyc" << true << (GLYC_BEGINS + QStringList{"thioglycolic acid"});
  // An empty text lists nothing, although by the letter it is contained in every name.
  QTest::newRow("nothing typed") << "" << true << QStringList{};
}

void DatabaseEditorDialogTest::searchFollowsTyping()
{
  QFETCH(QString, typed);
  QFETCH(bool, containing);
  QFETCH(QStringList, listed);

  Editor editor;
  // Makes the next call a real change. The field starts empty, and setting the same text again
  // emits no signal, so without this the row with nothing typed would not run a search.
  editor.type("x");
  editor.type(typed);
  // The text stays as it is, so this shows that a changed kind of match repeats the search by
  // itself.
  if (containing) {
    auto *matchType = child<QComboBox>(editor.dialog, "qcbox_matchType");
    QTest::keyClick(matchType, Qt::Key_Down); // activates the item, as the user does
    QCOMPARE(matchType->currentIndex(), 1);
  }

  QCOMPARE(editor.listed(), listed);
}

void DatabaseEditorDialogTest::deleteAsks_data()
{
  QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
  QTest::addColumn<QStringList>("listedAfterwards");

  QTest::newRow("No") << QDialogButtonBox::No << QStringList{"acetic acid"};
  QTest::newRow("Yes") << QDialogButtonBox::Yes << QStringList{};
}

void DatabaseEditorDialogTest::deleteAsks()
{
  QFETCH(QDialogButtonBox::StandardButton, answer);
  QFETCH(QStringList, listedAfterwards);

  Editor editor;
  editor.type("acet");
  editor.select(0);
  // Taken after the search and before the click, so a refused deletion can be compared byte by
  // byte.
  const QByteArray before = DatabaseFile::contents("work.sql");
  ModalBoxAnswerer answerer;
  answerer.answerNext(answer);

  editor.click("qpb_delete");

  QCOMPARE(described(answerer.boxes()), QStringList{CONFIRM + '|' + DELETE_ACETIC_ACID});
  QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Warning);
  QCOMPARE(editor.listed(), listedAfterwards);
  if (answer == QDialogButtonBox::No) {
    QCOMPARE(DatabaseFile::contents("work.sql"), before);
  } else {
    QCOMPARE(DatabaseFile::rows("work.sql", ACETIC_ACID_ROWS), QStringList{});
    // One less than the 506 shipped rows: acetic acid went and nothing else did.
    QCOMPARE(DatabaseFile::rows("work.sql", "SELECT COUNT(*) FROM constituents;"), QStringList{"505"});
  }
  QVERIFY(editor.dialog.isVisible());
}

void DatabaseEditorDialogTest::editAsksAfterTheDialog_data()
{
  QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
  QTest::addColumn<QStringList>("stored");

  QTest::newRow("No") << QDialogButtonBox::No << QStringList{"acetic acid|-1|42.4", "acetic acid|0|0.0"};
  QTest::newRow("Yes") << QDialogButtonBox::Yes << QStringList{"acetic acid|-1|40.0", "acetic acid|0|0.0"};
}

void DatabaseEditorDialogTest::editAsksAfterTheDialog()
{
  QFETCH(QDialogButtonBox::StandardButton, answer);
  QFETCH(QStringList, stored);

  Editor editor;
  editor.type("acet");
  editor.select(0);
  ModalBoxAnswerer answerer;
  QString shown;
  // Two answers in the order they are needed: the constituent dialog first, then the question
  // whether to store the change.
  answerer.actOnNext(enter(SLOWER_ACETIC_ACID, &shown));
  answerer.answerNext(answer);

  editor.click("qpb_edit");

  QCOMPARE(shown, QStringLiteral("acetic acid|-1..0|42.4,0|4.756"));
  // The constituent dialog is recorded as the first box, so mid(1) leaves the confirmation alone
  // to be compared.
  QCOMPARE(described(answerer.boxes()).mid(1), QStringList{CONFIRM + '|' + EDIT_ACETIC_ACID});
  QCOMPARE(DatabaseFile::rows("work.sql", ACETIC_ACID_ROWS), stored);
  // Searched again: the list shows the stored values.
  QCOMPARE(editor.listed(), QStringList{"acetic acid"});
  // The column is found by its header, so the test does not rely on its position. The view writes
  // 40 for the value that the query returns as "40.0".
  const QAbstractItemModel *shownModel = editor.view()->model();
  QStringList values;
  for (int column = 0; column < shownModel->columnCount(); ++column) {
    if (shownModel->headerData(column, Qt::Horizontal).toString() == QStringLiteral("μ (-1)"))
      values << shownModel->index(0, column).data().toString();
  }
  QCOMPARE(values, QStringList{answer == QDialogButtonBox::Yes ? "40" : "42.4"});
}

void DatabaseEditorDialogTest::editedWithEmptySearchListsNothing()
{
  Editor editor;
  editor.click("qpb_allCompounds");
  QCOMPARE(editor.listed().size(), 506);
  // Row 0 of the full list is the first name in alphabetical order, the one checked below.
  editor.select(0);
  ModalBoxAnswerer answerer;
  QString shown;
  // Keeps three charges, -2 to 0, with three mobilities and two pKa values, and changes the name,
  // so the new entry can be counted by it.
  answerer.actOnNext(enter({"renamed", {{-2, 5.879}, {-1, 3.127}}, {{-2, 51.1}, {-1, 25.5}, {0, 0.0}}, -2, 0}, &shown));
  answerer.answerNext(QDialogButtonBox::Yes);

  editor.click("qpb_edit");

  QVERIFY2(shown.startsWith("1,1-cyclobutanedicarboxylic acid|-2..0|"), qPrintable(shown));
  QCOMPARE(DatabaseFile::rows("work.sql", "SELECT COUNT(*) FROM constituents WHERE name = 'renamed';"),
           QStringList{"1"});
  // The empty search text finds nothing.
  QCOMPARE(editor.listed(), QStringList{});
}

void DatabaseEditorDialogTest::addShowsTheNewName_data()
{
  QTest::addColumn<Confirmation>("confirmation");

  QTest::newRow("OK") << Confirmation::OK_BUTTON;
  QTest::newRow("Ctrl+Return in the charges") << Confirmation::CTRL_RETURN;
}

void DatabaseEditorDialogTest::addShowsTheNewName()
{
  QFETCH(Confirmation, confirmation);

  Editor editor;
  // Starts from the full list, so that the single name expected afterwards has to come from adding
  // and not from an earlier search.
  editor.click("qpb_allCompounds");
  ModalBoxAnswerer answerer;
  QString shown;
  answerer.actOnNext(enter(ZONALIUM, &shown, confirmation));
  answerer.answerNext(QDialogButtonBox::Ok); // a confirmation would be recorded, not waited for

  editor.click("qpb_add");

  // A new dialog: no name, one charge 0; no question before adding.
  QCOMPARE(shown, QStringLiteral("|0..0|0|"));
  // The one box is the constituent dialog; the Ok queued above stays unused.
  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(DatabaseFile::rows("work.sql", "SELECT c.name, c.charge_low, c.charge_high, m.charge, m.mobility FROM "
                                          "constituents c JOIN constituent_mobilities m ON m.constituent_id = c.id "
                                          "WHERE c.name = 'zonalium';"),
           QStringList{"zonalium|2|2|2|30.0"});
  // The list shows the new constituent although the search field is empty. After an edit the
  // field's text is searched again, but here the new name itself decides what is listed.
  QCOMPARE(editor.listed(), QStringList{"zonalium"});
  QCOMPARE(child<QLineEdit>(editor.dialog, "qle_constituentName")->text(), QString());
}

void DatabaseEditorDialogTest::invalidInputKeepsTheDialogOpen()
{
  Editor editor;
  ModalBoxAnswerer answerer;
  QString stillOpen;
  // Three answers in turn: OK without a name, Ok to the message about it, and Cancel for the
  // dialog that is still open.
  answerer.actOnNext([](QWidget *dialog) {
    child<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click(); // no name
  });
  answerer.answerNext(QDialogButtonBox::Ok);
  answerer.actOnNext(cancel(&stillOpen));

  editor.click("qpb_add");

  // mid(1, 1) picks the message out of the three recorded entries; the first and the third are the
  // constituent dialog.
  QCOMPARE(described(answerer.boxes()).mid(1, 1),
           QStringList{"Invalid constituent properties|Constituent must have a name"});
  QCOMPARE(answerer.boxes().size(), 3); // the same dialog took the Cancel
  QCOMPARE(answerer.pendingAnswers(), 0);
  QCOMPARE(DatabaseFile::rows("work.sql", "SELECT COUNT(*) FROM constituents;"), QStringList{"506"});
}

void DatabaseEditorDialogTest::refusedChangeLeavesTheFile_data()
{
  QTest::addColumn<Change>("change");
  QTest::addColumn<QByteArray>("trigger");
  QTest::addColumn<QString>("failure");

  // Each trigger makes SQLite abort one kind of statement on the table, so the change fails inside
  // the database after the user has gone through the usual steps.
  QTest::newRow("add") << Change::ADD << QByteArray("BEFORE INSERT ON constituents")
                       << "Failed to add constituent to the database";
  QTest::newRow("edit") << Change::EDIT << QByteArray("BEFORE UPDATE ON constituents")
                        << "Failed to update constituent in the database";
  QTest::newRow("delete") << Change::DELETE << QByteArray("BEFORE DELETE ON constituents")
                          << "Failed to delete constituent from the database";
}

void DatabaseEditorDialogTest::refusedChangeLeavesTheFile()
{
  QFETCH(Change, change);
  QFETCH(QByteArray, trigger);
  QFETCH(QString, failure);

  // execute() returns the error text, so an empty string means that the trigger was created.
  QCOMPARE(DatabaseFile::execute("work.sql",
                                 "CREATE TRIGGER refuse " + trigger + " BEGIN SELECT RAISE(ABORT, 'refused'); END;"),
           QString());
  // Read after the trigger is in place, since creating it changes the file too.
  const QByteArray before = DatabaseFile::contents("work.sql");
  Editor editor;
  editor.type("acet");
  editor.select(0);
  ModalBoxAnswerer answerer;
  // The queue depends on the change: adding needs the dialog and the failure message, editing the
  // dialog, the question and the message, deleting the question and the message.
  if (change != Change::DELETE)
    answerer.actOnNext(enter(change == Change::ADD ? ZONALIUM : SLOWER_ACETIC_ACID));
  if (change != Change::ADD)
    answerer.answerNext(QDialogButtonBox::Yes);
  answerer.answerNext(QDialogButtonBox::Ok);

  editor.click(change == Change::ADD ? "qpb_add" : change == Change::EDIT ? "qpb_edit" : "qpb_delete");

  // The failure message is the last box in all three cases, whatever came before it.
  QCOMPARE(described(answerer.boxes()).last(), "Database operation failed|" + failure);
  QCOMPARE(answerer.boxes().last().icon, QMessageBox::Warning);
  QCOMPARE(answerer.pendingAnswers(), 0);
  // The failed change leaves no trace in the file, and the list still shows the constituent found
  // before it.
  QCOMPARE(DatabaseFile::contents("work.sql"), before);
  QCOMPARE(editor.listed(), QStringList{"acetic acid"});
  QVERIFY(editor.dialog.isVisible());
}

void DatabaseEditorDialogTest::editAndDeleteNeedASelection()
{
  Editor editor;
  editor.type("glyc");
  const QByteArray before = DatabaseFile::contents("work.sql");
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok); // a box or dialog would be recorded

  // Three rows are listed but none is selected, so neither button has anything to act on.
  editor.click("qpb_edit");
  editor.click("qpb_delete");
  // Gives the event loop time to open a dialog that was merely scheduled by the clicks.
  QTest::qWait(50);

  QCOMPARE(answerer.boxes().size(), 0);
  QCOMPARE(DatabaseFile::contents("work.sql"), before);
  QCOMPARE(editor.listed(), GLYC_BEGINS);
}

void DatabaseEditorDialogTest::doubleClickEditsTheRowShown_data()
{
  QTest::addColumn<bool>("onRowHeader");

  QTest::newRow("row header") << true;
  QTest::newRow("cell") << false;
}

void DatabaseEditorDialogTest::doubleClickEditsTheRowShown()
{
  QFETCH(bool, onRowHeader);

  Editor editor;
  // The clicks go to positions taken from the layout of the rows, which needs the window to be on
  // screen.
  QVERIFY(QTest::qWaitForWindowExposed(&editor.dialog));
  editor.type("glyc");
  // By mu(-1) descending glycolic acid comes first, last by name.
  DatabaseTableView *view = editor.view();
  // Looks for the mobility column by its header and sorts by it, so that the order on screen
  // differs from the order by name.
  for (int column = 0; column < view->model()->columnCount(); ++column) {
    if (view->model()->headerData(column, Qt::Horizontal).toString() == QStringLiteral("μ (-1)"))
      view->sortByColumn(column, Qt::DescendingOrder);
  }
  // The mobilities are 42.4, 37.4 and 36.4. Row 0 on screen is glycolic acid, while row 0 by name
  // would be glyceric acid, so the name shown tells which of them was used.
  QCOMPARE(editor.listed(), (QStringList{"glycolic acid", "glycine", "glyceric acid"}));
  ModalBoxAnswerer answerer;
  QString edited;
  answerer.actOnNext(cancel(&edited));

  if (onRowHeader) {
    QHeaderView *header = view->verticalHeader();
    // The middle of the first row's header, in the coordinates of the header's viewport, which is
    // the widget that receives the click.
    doubleClick(header->viewport(), Qt::LeftButton,
                QPoint(header->width() / 2, header->sectionViewportPosition(0) + header->sectionSize(0) / 2));
  } else {
    doubleClick(view->viewport(), Qt::LeftButton, view->visualRect(view->model()->index(0, 0)).center());
  }

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(edited, QStringLiteral("glycolic acid"));
}

void DatabaseEditorDialogTest::closeAcceptsEscapeRejects()
{
  {
    // A scope of its own gives either way of closing a fresh dialog and a fresh spy.
    Editor editor;
    // Qt gives a Close button the reject role, yet this dialog is expected to finish as accepted.
    child<QDialogButtonBox>(editor.dialog, "buttonBox")->button(QDialogButtonBox::Close)->click();
    QCOMPARE(editor.finished.size(), 1);
    QCOMPARE(editor.dialog.result(), int(QDialog::Accepted));
  }
  {
    Editor editor;
    // Sent to the view, as that may have the focus; the key has to pass from there to the dialog.
    QTest::keyClick(editor.view(), Qt::Key_Escape);
    QCOMPARE(editor.finished.size(), 1);
    QCOMPARE(editor.dialog.result(), int(QDialog::Rejected));
  }
}

void DatabaseEditorDialogTest::failedLookupKeepsTheList()
{
  // A second mobility for charge -1 of acetic acid, which the driver refuses to read.
  QCOMPARE(DatabaseFile::execute("work.sql", "INSERT INTO constituent_mobilities (constituent_id, charge, mobility) "
                                             "SELECT id, -1, 40.0 FROM constituents WHERE name = 'acetic acid';"),
           QString());
  // Opened after the row was inserted. The search for "glyc" does not touch acetic acid and
  // succeeds, which provides the list that the failed search must leave alone.
  Editor editor;
  editor.type("glyc");
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok);

  // A single change of the text causes a single lookup, hence one message.
  editor.type("acet");

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Database lookup failed"));
  // The message ends with the name of the error code; the text before it is left open.
  QVERIFY2(answerer.boxes().at(0).text.endsWith(" E_DB_DATA"), qPrintable(answerer.boxes().at(0).text));
  QCOMPARE(editor.listed(), GLYC_BEGINS);
}

void DatabaseEditorDialogTest::closedDatabaseDoesNothing()
{
  // Names a file that does not exist; init() switches back to a working copy before the next test.
  useDatabase("missing.sql");
  Editor editor;
  QVERIFY(!editor.dbProxy.isOpen());
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Cancel); // a box or dialog would be recorded

  editor.type("glyc");
  // Goes through all four buttons without a database. None may open a dialog, not even the one for
  // adding, which needs no selection.
  for (const char *button : {"qpb_allCompounds", "qpb_add", "qpb_edit", "qpb_delete"})
    editor.click(button);
  QTest::qWait(50);

  QCOMPARE(answerer.boxes().size(), 0);
  QCOMPARE(editor.listed(), QStringList{});
  QVERIFY(editor.dialog.isVisible());
}

ZLX_TEST_MAIN(DatabaseEditorDialogTest)

#include "databaseeditordialogtest.moc"
