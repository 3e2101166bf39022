// The commands of the main window's menus over what start-up builds and a copy of the shipped
// database: a new system, saving and loading systems through the file dialogs and the clipboard
// with the title, the current file and the unsaved-data warning they leave, loading another
// database, the export without results, the About and database dialogs, and the adjustment to a
// target uEff/kBGE. File dialogs are Qt's own widgets, answered like every modal box.

#include "aboutdialog.h"
#include "adjustueffoverkbgedialog.h"
#include "constituentinput.h"
#include "databaseeditordialog.h"
#include "databasefile.h"
#include "databaseproxy.h"
#include "doubletostringconvertor.h"
#include "filebytes.h"
#include "globalsettings.h"
#include "modalboxanswerer.h"
#include "operationinprogressdialog.h"
#include "startedwindow.h"
#include "testmain.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QGuiApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QTableView>
#include <QTemporaryDir>
#include <QWindow>

#include <functional>

using testing_support::child;
using testing_support::described;
using testing_support::listed;
using testing_support::StartedWindow;
using testing_support::VERSION;

namespace {

const QString EXIT_QUESTION = QStringLiteral("Do you really want to exit Zonalyx?");
const QString EXIT_QUESTION_UNSAVED = EXIT_QUESTION + QStringLiteral("\nAll unsaved data will be lost.");
// In the order the background model lists them: the list comparisons are sensitive to order.
const QStringList MAIN_ROAD_BGE{"acetic acid", "sodium"};

// The action's slots run before trigger() returns, and with them any modal dialog they open, so
// the answers must be queued on a ModalBoxAnswerer beforehand.
void trigger(const StartedWindow &started, const char *action) { started.child<QAction>(action)->trigger(); }

/*! What a file dialog showed. */
struct SeenFileDialog {
  // choose() fills these fields by position, so their order must match its braces.
  QFileDialog::AcceptMode mode = QFileDialog::AcceptOpen;
  QStringList filters;
  QString title;
  QString folder;
  bool hasParent = false;
  bool closed = false; // by the choice; false when the dialog refused it
};

/*! Chooses \p path in the next file dialog, or cancels it for a null path. */
std::function<void(QWidget *)> choose(const QString &path, SeenFileDialog *seen = nullptr)
{
  // The path is captured by value because the function runs later, when the dialog appears. What
  // `seen` points to must still exist then.
  return [path, seen](QWidget *widget) {
    auto *dialog = qobject_cast<QFileDialog *>(widget);
    // Some other dialog came up instead: it is rejected so that the command can return, and `seen`
    // keeps its old contents.
    if (dialog == nullptr) {
      qobject_cast<QDialog *>(widget)->reject();
      return;
    }
    // Read while the dialog is still untouched. The final true assumes that the choice will close
    // it; the visibility check below corrects that.
    SeenFileDialog shown{dialog->acceptMode(),
                         dialog->nameFilters(),
                         dialog->windowTitle(),
                         dialog->directory().absolutePath(),
                         dialog->parentWidget() != nullptr,
                         true};
    // Null, not merely empty: QString() cancels, while an empty but non-null string would be typed
    // into the name field.
    if (path.isNull()) {
      dialog->reject();
    } else {
      // Typed, as the user does: the dialog's own selectFile leaves a focused name field alone.
      child<QLineEdit>(*dialog, "fileNameEdit")->setText(path);
      // QFileDialog declares accept() protected while QDialog has it public, so the call goes
      // through the base class; being virtual, it still runs the file dialog's checks.
      static_cast<QDialog *>(dialog)->accept(); // the file dialog's own, as its Save or Open button
    }
    // A refused name leaves the dialog open. Rejecting it ends its event loop, otherwise the
    // command that opened it would never return.
    if (dialog->isVisible()) {
      shown.closed = false;
      dialog->reject();
    }
    if (seen != nullptr)
      *seen = shown;
  };
}

/*! Presses \p button on the next box and notes its default button. */
std::function<void(QWidget *)> press(const QMessageBox::StandardButton button,
                                     QMessageBox::StandardButton *defaultButton)
{
  // The default button is read before the click, while the box is still open. A box without one
  // yields NoButton, which fails the comparisons with No.
  return [button, defaultButton](QWidget *widget) {
    auto *box = qobject_cast<QMessageBox *>(widget);
    *defaultButton = box->standardButton(box->defaultButton());
    box->button(button)->click();
  };
}

/*! The question the window asks when it is closed, answered No. */
QString exitQuestion(const StartedWindow &started)
{
  // Answering No keeps the window open, so a test can ask again after each step. The text tells
  // whether the window counts its data as unsaved.
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::No);
  started.window->close();
  // value(0) gives a default-made box when nothing was asked, so the caller's comparison fails
  // instead of the access asserting.
  return answerer.boxes().value(0).text;
}

// Returns the "system" object of a saved file. A missing, unreadable or malformed file gives an
// empty object, whose totalLength reads as 0.0 and so matches neither the 50 nor the 60 the tests
// expect.
QJsonObject runSetupIn(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    return QJsonObject();
  return QJsonDocument::fromJson(file.readAll()).object().value("system").toObject();
}

/*! The main road's system in a shown window whose start title has gone. */
struct Window : StartedWindow {
  Window()
  {
    // qFatal ends the whole program: a failed check in a constructor could not stop the test
    // function that is making the window.
    if (!show())
      qFatal("The window does not show");
    enterMainRoadSystem();
  }

  /*! The start title goes after some 4.5 s; titles are checked after it. */
  bool titleSettled() const
  {
    // Gives up after 10 s and returns false. Tests that compare titles call this first, so that
    // the timed change from the start title to VERSION cannot fall between a command and its
    // check.
    return QTest::qWaitFor([this]() { return window->windowTitle() == VERSION; }, 10000);
  }

  QStringList backgroundListed() const { return listed(*composition->backgroundConstituentsModel()); }
  QStringList analytesListed() const { return listed(*composition->analytesConstituentsModel()); }
  double backgroundConcentration(const std::string &name) const
  {
    // Takes the first of the concentrations held for the name. It asks the data behind the window,
    // not the text of a table cell.
    return gearbox->backgroundGDMProxy()->concentrations(name).at(0);
  }
  /*! The number a run-setup or plot field shows, in the program's number format. */
  double fieldValue(const char *name) const
  {
    // Text that is not a number converts to 0.0, so a check against a non-zero value also shows
    // that the field could be read.
    return DoubleToStringConvertor::locale().toDouble(child<QLineEdit>(name)->text());
  }
};

} // namespace

// The two button enums are distinct C++ types, so each needs its own declaration, and a test must
// fetch a column with the very type it was added with.
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)
Q_DECLARE_METATYPE(QMessageBox::StandardButton)

class ZLXMainWindowCommandsTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();

  void newSystem_data();
  void newSystem();
  void saveAsThenSave();
  void failedSaveChangesNothing();
  void saveAsAsksBeforeReplacingTheJsonFile_data();
  void saveAsAsksBeforeReplacingTheJsonFile();
  void titleShowsTheFileNameLiterally_data();
  void titleShowsTheFileNameLiterally();
  void malformedFileLeavesTheSystem();
  void loadedFileShowsItsRunSetup();
  void clipboardRoundTrip();
  void openDatabase_data();
  void openDatabase();
  void unopenableDatabaseLeavesTheEditorIdle();
  void exportBeforeCalculationDoesNothing();
  void aboutAndDatabaseEditorRunModally();
  void adjustuEffOverkBGE_data();
  void adjustuEffOverkBGE();

private:
  // One folder serves all the tests and goes with the test object. Only d/system.json is removed
  // between tests; other files stay until a test replaces them.
  QTemporaryDir m_files;
};

// Sets up what the tests share: the database copy, a folder "d" for the files they write, and a
// regular file "f" used as an impossible folder.
void ZLXMainWindowCommandsTest::initTestCase()
{
  QVERIFY(testing_support::copyShippedDatabase(ZLX_SHIPPED_DATABASE));
  QVERIFY(m_files.isValid());
  QVERIFY(QDir(m_files.path()).mkpath("d"));
  // A regular file: nothing can be written below it, not even by root.
  QFile regular(m_files.filePath("f"));
  QVERIFY(regular.open(QIODevice::WriteOnly) && regular.write("not a folder") > 0);
}

void ZLXMainWindowCommandsTest::init()
{
  // Qt Test calls init() before every test and every data row. A system.json left by the previous
  // one would bring up the overwrite question in tests that queue no answer for it.
  QFile::remove(m_files.filePath("d/system.json"));
  // Text found on the clipboard afterwards must then come from the test's own command.
  QGuiApplication::clipboard()->clear();
}

void ZLXMainWindowCommandsTest::newSystem_data()
{
  QTest::addColumn<QMessageBox::StandardButton>("answer");

  QTest::newRow("No") << QMessageBox::No;
  QTest::newRow("Yes") << QMessageBox::Yes;
}

// Saves first so that there is a current file and a title to lose. No must leave both the system
// and the title; Yes must empty the tables and the sample composition behind them and forget the
// file.
void ZLXMainWindowCommandsTest::newSystem()
{
  QFETCH(QMessageBox::StandardButton, answer);

  const Window started;
  QVERIFY(started.titleSettled());
  ModalBoxAnswerer answerer;
  answerer.actOnNext(choose(m_files.filePath("d/system")));
  trigger(started, "actionSave_as");
  QCOMPARE(started.window->windowTitle(), VERSION + " - system");

  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  answerer.actOnNext(press(answer, &defaultButton));
  trigger(started, "actionNew");

  // File dialogs are recorded as well: box 0 is the one of Save as, box 1 the question.
  const ModalBoxAnswerer::Box box = answerer.boxes().at(1);
  QCOMPARE(box.icon, QMessageBox::Question);
  QCOMPARE(box.text, QStringLiteral("Create new system"));
  QCOMPARE(box.informativeText,
           QStringLiteral("Are you sure you want to discard the current system and create a new one?"));
  QCOMPARE(defaultButton, QMessageBox::No);
  if (answer == QMessageBox::No) {
    QCOMPARE(started.backgroundListed(), MAIN_ROAD_BGE);
    QCOMPARE(started.window->windowTitle(), VERSION + " - system");
    return;
  }
  QCOMPARE(started.backgroundListed(), QStringList{});
  QCOMPARE(started.analytesListed(), QStringList{});
  // The composition itself, not just the table model that lists it, must be empty.
  QCOMPARE(started.gearbox->sampleComposition()->size(), size_t(0));
  QCOMPARE(started.window->windowTitle(), VERSION);
  // No current file any more: Save asks for a name.
  SeenFileDialog seen;
  // The null path cancels the dialog; that it came up in save mode is the proof that no current
  // file was left.
  answerer.actOnNext(choose(QString(), &seen));
  trigger(started, "actionSave");
  QCOMPARE(seen.mode, QFileDialog::AcceptSave);
  // The first file dialog, the question and the cancelled file dialog: cancelling brings up
  // nothing more.
  QCOMPARE(answerer.boxes().size(), 3);
}

// Follows one file through its life: created by Save as, left alone when Save is answered No,
// rewritten when it is answered Yes. At each step the exit question shows whether the unsaved-data
// warning is on.
void ZLXMainWindowCommandsTest::saveAsThenSave()
{
  const Window started;
  QVERIFY(started.titleSettled());
  const QString written = m_files.filePath("d/system.json");

  ModalBoxAnswerer answerer;
  SeenFileDialog seen;
  // Typed without a suffix: the file written is system.json, while the title and the question of
  // Save go on using the name as typed, "system".
  answerer.actOnNext(choose(m_files.filePath("d/system"), &seen));
  trigger(started, "actionSave_as");

  QCOMPARE(seen.mode, QFileDialog::AcceptSave);
  QCOMPARE(seen.filters, QStringList{"JSON file (*.json)"});
  QCOMPARE(seen.title, QStringLiteral("Save composition"));
  QVERIFY(!seen.hasParent);
  QVERIFY(seen.closed);
  QVERIFY(QFile::exists(written));
  // The suffix replaces the plain name; there must not be a second file without it.
  QVERIFY(!QFile::exists(m_files.filePath("d/system")));
  // 50 is the length before the test types 60, so the number in the file tells which state was
  // saved last.
  QCOMPARE(runSetupIn(written).value("totalLength").toDouble(), 50.0);
  QCOMPARE(started.window->windowTitle(), VERSION + " - system");
  QCOMPARE(exitQuestion(started), EXIT_QUESTION);

  // Save writes the current file after asking; No writes nothing and keeps the warning.
  started.typeRunSetupValue("qle_totalLength", "60");
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  answerer.actOnNext(press(QMessageBox::No, &defaultButton));
  trigger(started, "actionSave");
  QCOMPARE(answerer.boxes().last().text, QStringLiteral("Confim action"));
  QCOMPARE(answerer.boxes().last().informativeText, QStringLiteral("Overwrite existing file system?"));
  QCOMPARE(answerer.boxes().last().icon, QMessageBox::Question);
  QCOMPARE(defaultButton, QMessageBox::No);
  // The window already holds 60; the 50 still in the file shows that No wrote nothing.
  QCOMPARE(runSetupIn(written).value("totalLength").toDouble(), 50.0);
  QCOMPARE(exitQuestion(started), EXIT_QUESTION_UNSAVED);

  answerer.actOnNext(press(QMessageBox::Yes, &defaultButton));
  trigger(started, "actionSave");
  QCOMPARE(runSetupIn(written).value("totalLength").toDouble(), 60.0);
  QCOMPARE(exitQuestion(started), EXIT_QUESTION);

  // The next Save as starts where the last file went.
  answerer.actOnNext(choose(QString(), &seen));
  trigger(started, "actionSave_as");
  // Cancelling still reports the folder the dialog opened in, and the title below shows that a
  // cancelled Save as keeps the current file.
  QCOMPARE(seen.folder, m_files.filePath("d"));
  QCOMPARE(started.window->windowTitle(), VERSION + " - system");
}

// A good save comes first, then an edit, then a Save as that cannot succeed. The title, the
// unsaved-data warning and the current file must all be as they were before the failure.
void ZLXMainWindowCommandsTest::failedSaveChangesNothing()
{
  const Window started;
  QVERIFY(started.titleSettled());
  ModalBoxAnswerer answerer;
  answerer.actOnNext(choose(m_files.filePath("d/system")));
  trigger(started, "actionSave_as");
  started.typeRunSetupValue("qle_totalLength", "60");

  SeenFileDialog seen;
  // "f" is a regular file, so f/system.json cannot be created below it.
  answerer.actOnNext(choose(m_files.filePath("f/system"), &seen));
  answerer.answerNext(QDialogButtonBox::Ok);
  trigger(started, "actionSave_as");

  // The file dialog took the name, so the failure reported next comes from writing the file and
  // not from the dialog.
  QVERIFY(seen.closed);
  QCOMPARE(described(answerer.boxes()).last(), QStringLiteral("Unable to save system|Cannot open output file"));
  QCOMPARE(answerer.boxes().last().icon, QMessageBox::Warning);
  QCOMPARE(started.window->windowTitle(), VERSION + " - system");
  QCOMPARE(exitQuestion(started), EXIT_QUESTION_UNSAVED);
  // The current file is still the one saved before.
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  answerer.actOnNext(press(QMessageBox::No, &defaultButton));
  trigger(started, "actionSave");
  QCOMPARE(answerer.boxes().last().informativeText, QStringLiteral("Overwrite existing file system?"));
  // No was answered, so the file has the 50 of the first save although the window holds 60.
  QCOMPARE(runSetupIn(m_files.filePath("d/system.json")).value("totalLength").toDouble(), 50.0);
}

void ZLXMainWindowCommandsTest::saveAsAsksBeforeReplacingTheJsonFile_data()
{
  QTest::addColumn<QMessageBox::StandardButton>("answer");

  QTest::newRow("No") << QMessageBox::No;
  QTest::newRow("Yes") << QMessageBox::Yes;
}

void ZLXMainWindowCommandsTest::saveAsAsksBeforeReplacingTheJsonFile()
{
  // The file dialog asks only about the name as typed, d/system, which does not exist; the file
  // written is d/system.json, which does.
  QFETCH(QMessageBox::StandardButton, answer);

  const Window started;
  QVERIFY(started.titleSettled());
  const QString written = m_files.filePath("d/system.json");
  QFile old(written);
  // Two bytes that no saved system would consist of: finding them again after No proves that the
  // file was not touched.
  QVERIFY(old.open(QIODevice::WriteOnly) && old.write("{}") == 2);
  // Closing flushes the bytes to disk before the program looks at the file.
  old.close();

  ModalBoxAnswerer answerer;
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  answerer.actOnNext(choose(m_files.filePath("d/system")));
  answerer.actOnNext(press(answer, &defaultButton));
  trigger(started, "actionSave_as");

  QCOMPARE(answerer.boxes().size(), 2);
  QCOMPARE(answerer.boxes().at(1).icon, QMessageBox::Question);
  QCOMPARE(answerer.boxes().at(1).text, QStringLiteral("Confim action"));
  // The question names the file that would be replaced, suffix included, unlike that of Save,
  // which repeats the typed name.
  QCOMPARE(answerer.boxes().at(1).informativeText, QStringLiteral("Overwrite existing file system.json?"));
  QCOMPARE(defaultButton, QMessageBox::No);
  if (answer == QMessageBox::No) {
    QCOMPARE(testing_support::readAll(written), QByteArray("{}"));
    // Refusing leaves the window as if Save as had not been chosen: no name in the title and the
    // data still unsaved.
    QCOMPARE(started.window->windowTitle(), VERSION);
    QCOMPARE(exitQuestion(started), EXIT_QUESTION_UNSAVED);
    return;
  }
  QCOMPARE(runSetupIn(written).value("totalLength").toDouble(), 50.0);
  QCOMPARE(started.window->windowTitle(), VERSION + " - system");
  QCOMPARE(exitQuestion(started), EXIT_QUESTION);
}

void ZLXMainWindowCommandsTest::titleShowsTheFileNameLiterally_data()
{
  QTest::addColumn<QString>("name");

  // A window title takes "[*]" for the place of its unsaved-changes mark, and "[*][*]" for "[*]".
  QTest::newRow("mark placeholder") << QStringLiteral("a[*]b.json");
  // Set unescaped as a window title, this would show as "[*].json", one pair short.
  QTest::newRow("escaped placeholder") << QStringLiteral("[*][*].json");
  QTest::newRow("markup") << QStringLiteral("<b>x & <i>y.json");
}

void ZLXMainWindowCommandsTest::titleShowsTheFileNameLiterally()
{
  QFETCH(QString, name);

  const Window started;
  QVERIFY(started.titleSettled());
  ModalBoxAnswerer answerer;
  SeenFileDialog seen;
  // These names already end in .json, so the file must be found under exactly the name typed.
  answerer.actOnNext(choose(m_files.filePath("d/" + name), &seen));
  trigger(started, "actionSave_as");

  QVERIFY(seen.closed);
  QVERIFY(QFile::exists(m_files.filePath("d/" + name)));
  // What the window system shows, not the text the window was given.
  QCOMPARE(started.window->windowHandle()->title(), VERSION + " - " + name);
}

void ZLXMainWindowCommandsTest::malformedFileLeavesTheSystem()
{
  const Window started;
  QVERIFY(started.titleSettled());
  const QString path = m_files.filePath("d/array.json");
  QFile file(path);
  // Well-formed JSON whose root is an array instead of an object, so the parser accepts it and the
  // loader has to refuse it. The 6 is the number of bytes written.
  QVERIFY(file.open(QIODevice::WriteOnly) && file.write("[1, 2]") == 6);
  file.close();

  ModalBoxAnswerer answerer;
  SeenFileDialog seen;
  answerer.actOnNext(choose(path, &seen));
  answerer.answerNext(QDialogButtonBox::Ok);
  trigger(started, "actionLoad");

  QCOMPARE(seen.mode, QFileDialog::AcceptOpen);
  QCOMPARE(seen.filters, QStringList{"JSON file (*.json)"});
  QVERIFY(!seen.hasParent);
  QCOMPARE(described(answerer.boxes()).last(),
           QStringLiteral("Unable to load system|Malformed JSON file: Bad root object"));
  QCOMPARE(answerer.boxes().last().icon, QMessageBox::Warning);
  // The refusal must come before anything is replaced: both lists, the concentration and the title
  // are those from before the load.
  QCOMPARE(started.backgroundListed(), MAIN_ROAD_BGE);
  QCOMPARE(started.analytesListed(), QStringList{"potassium"});
  QCOMPARE(started.backgroundConcentration("sodium"), 10.0);
  QCOMPARE(started.window->windowTitle(), VERSION);
}

void ZLXMainWindowCommandsTest::loadedFileShowsItsRunSetup()
{
  const Window started;
  QVERIFY(started.titleSettled());
  const QString path = m_files.filePath("d/hand.json");
  // QFile::copy does not overwrite, so a copy left in the folder would make it fail.
  QFile::remove(path);
  QVERIFY(QFile::copy(QFINDTESTDATA("../data/handwrittensystem.json"), path));

  ModalBoxAnswerer answerer;
  answerer.actOnNext(choose(path));
  trigger(started, "actionLoad");

  // The loaded constituents replace the main road's; none of acetic acid, sodium or potassium may
  // remain beside them.
  QCOMPARE(started.backgroundListed(), (QStringList{"Cl", "Mes", "Zn"}));
  QCOMPARE(started.analytesListed(), QStringList{"Tyr"});
  QCOMPARE(started.child<QComboBox>("qcbox_eof")->currentText(), QStringLiteral("Marker time (min)"));
  QCOMPARE(started.fieldValue("qle_eofValue"), 2.5);
  QCOMPARE(started.fieldValue("qle_totalLength"), 60.0);
  QCOMPARE(started.fieldValue("qle_detectorPosition"), 52.5);
  QCOMPARE(started.fieldValue("qle_drivingVoltage"), 25000.0);
  QCOMPARE(started.child<QComboBox>("qcbox_polarity")->currentText(), QStringLiteral("Negative"));
  QCOMPARE(started.fieldValue("qle_injZoneLength"), 2.25);
  QCOMPARE(started.window->windowTitle(), VERSION + " - hand.json");
  // Loading does not switch the unsaved-data warning off as saving does, though the file has
  // become the current one.
  QCOMPARE(exitQuestion(started), EXIT_QUESTION_UNSAVED);

  // The file is the current one, and the next Load starts in its folder.
  QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
  // No keeps the copied file as it is; only the name in the question matters here.
  answerer.actOnNext(press(QMessageBox::No, &defaultButton));
  trigger(started, "actionSave");
  QCOMPARE(answerer.boxes().last().informativeText, QStringLiteral("Overwrite existing file hand.json?"));
  SeenFileDialog seen;
  answerer.actOnNext(choose(QString(), &seen));
  trigger(started, "actionLoad");
  QCOMPARE(seen.folder, m_files.filePath("d"));
}

// Copies an edited system out, empties the window and brings the system back. Copying must change
// neither the title nor the warning; pasting must restore compositions and run setup but leave no
// current file.
void ZLXMainWindowCommandsTest::clipboardRoundTrip()
{
  const Window started;
  QVERIFY(started.titleSettled());
  ModalBoxAnswerer answerer;
  answerer.actOnNext(choose(m_files.filePath("d/system")));
  trigger(started, "actionSave_as");
  started.typeRunSetupValue("qle_totalLength", "60");

  trigger(started, "actionSystem_to_clipboard");
  QVERIFY(QGuiApplication::clipboard()->text().startsWith('{'));
  QCOMPARE(started.window->windowTitle(), VERSION + " - system");
  QCOMPARE(exitQuestion(started), EXIT_QUESTION_UNSAVED);
  answerer.answerNext(QDialogButtonBox::Yes);
  trigger(started, "actionNew");
  QCOMPARE(started.backgroundListed(), QStringList{});
  // A third value: without it, the 60 expected after pasting could simply have been left in the
  // field by New.
  started.typeRunSetupValue("qle_totalLength", "70");

  trigger(started, "actionSystem_from_clipboard");

  QCOMPARE(started.backgroundListed(), MAIN_ROAD_BGE);
  QCOMPARE(started.analytesListed(), QStringList{"potassium"});
  QCOMPARE(started.backgroundConcentration("acetic acid"), 20.0);
  QCOMPARE(started.backgroundConcentration("sodium"), 10.0);
  QCOMPARE(started.gearbox->sampleGDMProxy()->concentrations("potassium").at(0), 0.1);
  QCOMPARE(started.fieldValue("qle_totalLength"), 60.0);
  QCOMPARE(started.window->windowTitle(), VERSION);
  // Loaded from the clipboard, the system has no file: Save asks for one.
  SeenFileDialog seen;
  answerer.actOnNext(choose(QString(), &seen));
  trigger(started, "actionSave");
  QCOMPARE(seen.mode, QFileDialog::AcceptSave);
  // The queued cancel was used up, so Save did open its dialog.
  QCOMPARE(answerer.pendingAnswers(), 0);
}

// Either answer opens the database at once; they differ in whether userDbPath is set.
void ZLXMainWindowCommandsTest::openDatabase_data()
{
  QTest::addColumn<QDialogButtonBox::StandardButton>("answer");

  QTest::newRow("kept for the next start") << QDialogButtonBox::Yes;
  QTest::newRow("for this run only") << QDialogButtonBox::No;
}

void ZLXMainWindowCommandsTest::openDatabase()
{
  QFETCH(QDialogButtonBox::StandardButton, answer);

  // A database of its own: the shipped one and a constituent the shipped one lacks.
  const QString other = m_files.filePath("d/other.sql");
  // Both data rows use this path, and QFile::copy would refuse to overwrite the first row's file.
  QFile::remove(other);
  QVERIFY(QFile::copy("zlx_db.sql", other));
  // execute() returns the error text, so an empty string means success. The new constituent has
  // charges 0 to 0, hence a single mobility row; its id is looked up by name.
  QCOMPARE(DatabaseFile::execute(other, "INSERT INTO constituents (name, charge_low, charge_high) "
                                        "VALUES ('zonalium', 0, 0);"
                                        "INSERT INTO constituent_mobilities (constituent_id, charge, mobility) "
                                        "SELECT id, 0, 0.0 FROM constituents WHERE name = 'zonalium';"),
           QString());
  const Window started;
  ModalBoxAnswerer answerer;
  SeenFileDialog seen;
  answerer.actOnNext(choose(other, &seen));
  answerer.answerNext(answer);

  trigger(started, "actionOpen_database");

  QCOMPARE(seen.title, QStringLiteral("Load database file"));
  QCOMPARE(seen.filters, QStringList{"SQLite3 database (*.sql)"});
  QVERIFY(seen.hasParent);
  // Entry 0 is the file dialog, so mid(1) leaves just the message boxes.
  QCOMPARE(described(answerer.boxes()).mid(1),
           QStringList{"Question|Do you want to set this database as default database?"});
  QCOMPARE(answerer.boxes().last().icon, QMessageBox::Question);
  // "zonal" matches only the added constituent, so one hit proves that the running program has
  // switched databases, whichever answer was given.
  QCOMPARE(started.gearbox->databaseProxy()->search("zonal", DatabaseProxy::BEGINS_WITH).size(), size_t(1));
  if (answer == QDialogButtonBox::Yes)
    QCOMPARE(globalSettings->value("userDbPath").toString(), QFileInfo(other).absoluteFilePath());
  else
    QVERIFY(!globalSettings->contains("userDbPath"));

  // The next start opens the database that the setting names, as the Gearbox's proxy does.
  DatabaseProxy nextStart;
  // The fresh proxy finds the constituent only if the setting was stored: 1 hit after Yes, 0 after
  // No.
  QCOMPARE(nextStart.search("zonal", DatabaseProxy::BEGINS_WITH).size(),
           size_t(answer == QDialogButtonBox::Yes ? 1 : 0));

  // The dialog starts in the folder of the database opened last.
  answerer.actOnNext(choose(QString(), &seen));
  trigger(started, "actionOpen_database");
  QCOMPARE(seen.folder, m_files.filePath("d"));
  // Leaves no stored path behind; the next test checks that there is none.
  globalSettings->remove("userDbPath");
}

// A text file with a database's suffix gets through the dialog's filter but cannot be opened as a
// database. The warning must come, no path may be stored, and the editor must still open and close
// without further boxes.
void ZLXMainWindowCommandsTest::unopenableDatabaseLeavesTheEditorIdle()
{
  const QString notes = m_files.filePath("d/notes.sql");
  QFile file(notes);
  QVERIFY(file.open(QIODevice::WriteOnly) && file.write("acetic acid, 4.756, 42.4\n") > 0);
  file.close();
  const Window started;
  ModalBoxAnswerer answerer;
  answerer.actOnNext(choose(notes));
  answerer.answerNext(QDialogButtonBox::Ok);

  trigger(started, "actionOpen_database");

  QCOMPARE(described(answerer.boxes()).mid(1), QStringList{"Database error|Cannot open selected database file"});
  QCOMPARE(answerer.boxes().last().icon, QMessageBox::Warning);
  QVERIFY(!globalSettings->contains("userDbPath"));
  // The database that was open is closed too: the editor finds nothing and asks nothing.
  QVERIFY(!started.gearbox->databaseProxy()->isOpen());
  QStringList found;
  answerer.actOnNext([&found](QWidget *editor) {
    // Inside the lambda a failed QVERIFY records the failure and leaves the lambda only, not the
    // test function.
    QVERIFY(qobject_cast<DatabaseEditorDialog *>(editor) != nullptr);
    // "acet" begins "acetic acid", a constituent the shipped database has, so an empty list here
    // means that no database answered.
    child<QLineEdit>(*editor, "qle_constituentName")->setText("acet");
    for (const char *button : {"qpb_allCompounds", "qpb_add"})
      child<QPushButton>(*editor, button)->click();
    const QAbstractItemModel *list = child<QTableView>(*editor, "qtbv_constituents")->model();
    // The constituent names are read from the row headers, not from the cells.
    for (int row = 0; row < list->rowCount(); ++row)
      found << list->headerData(row, Qt::Vertical).toString();
    child<QDialogButtonBox>(*editor, "buttonBox")->button(QDialogButtonBox::Close)->click();
  });
  answerer.answerNext(QDialogButtonBox::Ok); // a box or dialog from the editor would be recorded
  trigger(started, "actionDatabase_editor");
  // The file dialog, the warning and the editor itself; a fourth entry would be something the
  // editor opened.
  QCOMPARE(answerer.boxes().size(), 3);
  QCOMPARE(found, QStringList{});
}

void ZLXMainWindowCommandsTest::exportBeforeCalculationDoesNothing()
{
  const Window started;
  {
    // The inner scope ends this answerer, with its unused Cancel, before exitQuestion makes its
    // own.
    ModalBoxAnswerer answerer;
    answerer.answerNext(QDialogButtonBox::Cancel); // the export's options or a box would be recorded

    trigger(started, "actionExportEFGAsCSV");
    // Runs the event loop for a moment, so that a box opened with a delay would be recorded too.
    QTest::qWait(50);

    QCOMPARE(answerer.boxes().size(), 0);
  }
  QCOMPARE(exitQuestion(started), EXIT_QUESTION_UNSAVED); // entering the system, not the export
}

void ZLXMainWindowCommandsTest::aboutAndDatabaseEditorRunModally()
{
  const Window started;
  ModalBoxAnswerer answerer;
  QStringList opened;
  const auto close = [&opened](QWidget *dialog) {
    // Notes the class and whether the dialog has a parent; the comparison below expects one for
    // the database editor and none for the About dialog.
    opened << QString::fromLatin1(dialog->metaObject()->className()) + (dialog->parentWidget() ? " child" : "");
    qobject_cast<QDialog *>(dialog)->accept();
  };
  // Queued twice, once for each of the two commands below.
  answerer.actOnNext(close);
  answerer.actOnNext(close);

  trigger(started, "actionAbout");
  trigger(started, "actionDatabase_editor");

  QCOMPARE(opened, (QStringList{"AboutDialog", "DatabaseEditorDialog child"}));
  QCOMPARE(started.backgroundListed(), MAIN_ROAD_BGE);
}

void ZLXMainWindowCommandsTest::adjustuEffOverkBGE_data()
{
  QTest::addColumn<QDialogButtonBox::StandardButton>("ending");

  QTest::newRow("Ok") << QDialogButtonBox::Ok;
  QTest::newRow("Cancel") << QDialogButtonBox::Cancel;
}

// Calculates first, so that there are results to lose. Ok must store the edited concentration and
// drop those results; Cancel must keep both the concentration and the curve.
void ZLXMainWindowCommandsTest::adjustuEffOverkBGE()
{
  QFETCH(QDialogButtonBox::StandardButton, ending);

  const Window started;
  {
    ModalBoxAnswerer calculation;
    // The progress dialog closes by itself, so it must not use up the Ok, which is there for an
    // unexpected box.
    calculation.passOver(OperationInProgressDialog::staticMetaObject);
    calculation.answerNext(QDialogButtonBox::Ok); // a box would be recorded
    started.toolbarButton("Calculate!")->click();
  }
  // The number of points drawn is the mark to compare with after the dialog.
  const size_t drawn = started.curve()->dataSize();
  QVERIFY(drawn > 0);

  ModalBoxAnswerer answerer;
  double sodiumRatio = 0.0;
  answerer.actOnNext([&sodiumRatio, ending](QWidget *dialog) {
    QVERIFY(qobject_cast<AdjustuEffOverkBGEDialog *>(dialog) != nullptr);
    QAbstractItemModel *table = child<QTableView>(*dialog, "qtbv_allConstituents")->model();
    // Row 1 is sodium, column 3 its ratio and column 2 its concentration. The ratio is read before
    // the edit, so it belongs to 10 mM: about 48.15 / 0.0847 = 568, the mobility over the
    // conductivity derived in zlxmainwindowtest.cpp.
    sodiumRatio = table->index(1, 3).data().toDouble();
    table->setData(table->index(1, 2), 15.0, Qt::EditRole); // as the cell's editor commits it
    child<QDialogButtonBox>(*dialog, "buttonBox")->button(ending)->click();
  });
  trigger(started, "actionAdjust_composition_for_target_uEff_over_kBGE");

  // The run setup's corrections, Debye-Hueckel and Onsager-Fuoss (tests/app/calculator/reference_values.py).
  QVERIFY2(qAbs(sodiumRatio - 568.4109535) < 1e-3, qPrintable(QString::number(sodiumRatio, 'g', 10)));
  if (ending == QDialogButtonBox::Ok) {
    QCOMPARE(started.backgroundConcentration("sodium"), 15.0);
    QCOMPARE(started.curve()->dataSize(), size_t(0)); // the results are gone
  } else {
    // The 15 was already set in the dialog's table, so 10 here shows that the edit does not reach
    // the composition without Ok.
    QCOMPARE(started.backgroundConcentration("sodium"), 10.0);
    QCOMPARE(started.curve()->dataSize(), drawn);
  }
}

ZLX_TEST_MAIN(ZLXMainWindowCommandsTest)

#include "zlxmainwindowcommandstest.moc"
