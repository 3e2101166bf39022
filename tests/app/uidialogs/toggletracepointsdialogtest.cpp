/*
 * Drives the tracepoint dialog through its widgets, looked up by object name, and checks the setup
 * that result() returns before and after OK. setupOf() builds the setup a dialog opens with,
 * pressOk() clicks OK and hands back the message boxes that came up, and compareStates() holds a
 * returned setup against the offered tracepoints. Each test builds its own dialog, so no state
 * passes from one test to another. Boxes, ids and expected states are matched by position
 * throughout, which makes the order of the tracepoints part of what is tested.
 */
#include "toggletracepointsdialog.h"

#include "modalboxanswerer.h"
#include "requiredchild.h"
#include "testmain.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>

#include <libDRIMO/tracepoints.h>
#include <libQORVETShared/owned.h>

using testing_support::child;

namespace {

using Tracepoints = std::vector<ToggleTracepointsDialog::TracepointInfo>;

// Ids apart from the positions, so that an id read from the wrong place shows.
const Tracepoints FILTERED{{7, "Solution p&H"}, {11, "PH response"}, {30, "Conductivity"}};

// The tracepoints of the model library, as the calculation bridge lists them.
Tracepoints libraryTracepoints()
{
  using namespace QORVET;
  const Owned<Vec<DRIMO::TracepointInfo>> infos(DRIMO::tracepointInfo());
  Tracepoints tracepoints;
  // An empty list makes the size check of listsTheLibraryTracepoints() fail with 0 against 43,
  // instead of a crash here.
  if (infos == nullptr)
    return tracepoints;
  for (size_t idx = 0; idx < infos->size(); idx++) {
    // The description's owner lives for one pass of the loop; fromUtf8() copies the text, so the
    // stored entry does not depend on it afterwards.
    const Owned<FixedString> description(infos->at(idx).description);
    tracepoints.push_back({infos->at(idx).id, QString::fromUtf8(description->c_str())});
  }
  return tracepoints;
}

// States are given by position in FILTERED, so `enabled` may hold three entries at most: {false,
// true, false} gives 7 off, 11 on, 30 off. With {} the setup names no tracepoint at all, and the
// dialog is still expected to return all three as off.
TracingSetup setupOf(const bool tracingEnabled, const QString &outputFile, const std::vector<bool> &enabled)
{
  TracingSetup setup;
  setup.tracingEnabled = tracingEnabled;
  setup.outputFile = outputFile;
  for (size_t idx = 0; idx < enabled.size(); idx++)
    setup.tracepoints.push_back({FILTERED[idx].id, enabled[idx]});
  return setup;
}

// Searching only the scroll area leaves out qcb_enableTracing, which is not a tracepoint. Boxes
// hidden by the filter are still found, since findChildren() does not look at visibility.
QList<QCheckBox *> tracepointBoxes(const QWidget &dialog)
{
  return child<QWidget>(dialog, "qscrArea_tracepoints")->findChildren<QCheckBox *>();
}

// One entry for each box in list order, hidden ones included, so the positions stay those of the
// offered tracepoints.
std::vector<bool> checkedStates(const QWidget &dialog)
{
  std::vector<bool> states;
  for (const QCheckBox *box : tracepointBoxes(dialog))
    states.push_back(box->isChecked());
  return states;
}

// Presses OK. A message box it opens is answered and returned, so that a test fails instead of waiting.
QVector<ModalBoxAnswerer::Box> pressOk(const QWidget &dialog)
{
  // The answerer has to be armed before the click: a modal box runs its own event loop inside
  // click(), which would not return until the box is closed. An empty return value means that OK
  // opened no box.
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok);
  child<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
  return answerer.boxes();
}

// Types a path into the output field and leaves the field, as a user does.
void typeOutputFile(QWidget &dialog, const QString &path)
{
  // A message box may have taken the activation; without it the field gets no focus to leave.
  dialog.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  // Keys are added to the text already in the field, so the callers start with an empty one.
  auto *field = child<QLineEdit>(dialog, "qle_outputFile");
  field->setFocus();
  QTest::keyClicks(field, path);
  // Tab moves the focus on, and with that QLineEdit emits editingFinished, which typing alone does
  // not do.
  QTest::keyClick(field, Qt::Key_Tab);
}

// Ids and states must match in the order of `tracepoints`, and `enabled` needs an entry for each
// of them.
void compareStates(const TracingSetup &setup, const Tracepoints &tracepoints, const std::vector<bool> &enabled)
{
  // A failed comparison returns from this helper, so the loop below does not index a setup of
  // another length.
  QCOMPARE(setup.tracepoints.size(), tracepoints.size());
  for (size_t idx = 0; idx < tracepoints.size(); idx++) {
    QCOMPARE(setup.tracepoints[idx].id, tracepoints[idx].id);
    // An element of std::vector<bool> may be a proxy object; the cast gives QCOMPARE two operands
    // of type bool.
    QCOMPARE(setup.tracepoints[idx].enabled, bool(enabled[idx]));
  }
}

} // namespace

// QTest runs the private slots as tests, except that a slot ending in _data fills the rows for the
// test named without that ending.
class ToggleTracepointsDialogTest : public QObject {
  Q_OBJECT

private slots:
  void emptyListOnlyInforms();
  void listsTheLibraryTracepoints();
  void tracingWithoutFileIsRefused();
  void typedPathIsKeptAsTyped_data();
  void typedPathIsKeptAsTyped();
  void tracingOffNeedsNoFile();
  void browseChoosesTheFile();
  void statesAreTakenWhenAccepted();
  void filter_data();
  void filter();
  void enableAndDisableAllReachHiddenBoxes();
  void reopeningShowsTheAcceptedSetup();
  void tracingOffDisablesTheChoice();
};

void ToggleTracepointsDialogTest::emptyListOnlyInforms()
{
  // Tracing is on and a path is set, so that either would show in the widgets if the dialog
  // applied the setup despite the empty list.
  ToggleTracepointsDialog dialog({}, setupOf(true, "/tmp/trace.txt", {}));
  QSignalSpy finished(&dialog, &QDialog::finished);
  dialog.show();

  // The message is expected in the place of the boxes, as the only label of the scroll area.
  const QList<QLabel *> labels = child<QWidget>(dialog, "qscrArea_tracepoints")->findChildren<QLabel *>();
  QCOMPARE(labels.size(), 1);
  QCOMPARE(labels.at(0)->text(),
           QStringLiteral("No tracepoints are available.\nDRIMO library was probably built without tracing support."));
  QVERIFY(labels.at(0)->wordWrap());
  // The setup is not shown, since there is nothing it could apply to.
  QVERIFY(!child<QCheckBox>(dialog, "qcb_enableTracing")->isChecked());
  QVERIFY(child<QLineEdit>(dialog, "qle_outputFile")->text().isEmpty());

  QVERIFY(pressOk(dialog).isEmpty());
  QCOMPARE(finished.count(), 1);
  // OK ends this dialog as rejected, so a caller that acts on Accepted only will not take over a
  // setup.
  QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

void ToggleTracepointsDialogTest::listsTheLibraryTracepoints()
{
  const Tracepoints tracepoints = libraryTracepoints();
  // The number is that of the library's own list and has to change when a tracepoint is added or
  // removed there.
  QCOMPARE(tracepoints.size(), size_t(43));
  const ToggleTracepointsDialog dialog(tracepoints, TracingSetup());

  const QList<QCheckBox *> boxes = tracepointBoxes(dialog);
  QCOMPARE(boxes.size(), int(tracepoints.size()));
  for (size_t idx = 0; idx < tracepoints.size(); idx++) {
    QCOMPARE(boxes.at(int(idx))->text(), tracepoints[idx].description);
    // The id travels with the box in its TPID property, apart from the text and the position.
    QCOMPARE(boxes.at(int(idx))->property("TPID").toInt(), tracepoints[idx].id);
    QVERIFY(!boxes.at(int(idx))->isChecked());
  }
  // A default setup names none of the tracepoints, yet the result must list each of them, switched
  // off.
  compareStates(dialog.result(), tracepoints, std::vector<bool>(tracepoints.size(), false));
}

void ToggleTracepointsDialogTest::tracingWithoutFileIsRefused()
{
  ToggleTracepointsDialog dialog(FILTERED, TracingSetup());
  QSignalSpy finished(&dialog, &QDialog::finished);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));
  // The default setup has tracing off, so one click turns it on, and from then on OK asks for a
  // file.
  child<QCheckBox>(dialog, "qcb_enableTracing")->click();

  const QVector<ModalBoxAnswerer::Box> boxes = pressOk(dialog);

  QCOMPARE(boxes.size(), 1);
  QCOMPARE(boxes.at(0).title, QStringLiteral("Invalid input"));
  QCOMPARE(boxes.at(0).text, QStringLiteral("Output file must be set"));
  QCOMPARE(boxes.at(0).icon, QMessageBox::Warning);
  // A refused OK neither finishes nor hides the dialog, so the same dialog can be completed and
  // accepted below.
  QCOMPARE(finished.count(), 0);
  QVERIFY(dialog.isVisible());

  typeOutputFile(dialog, "/tmp/t.txt");
  QVERIFY(pressOk(dialog).isEmpty());
  QCOMPARE(finished.count(), 1);
  QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Accepted));
}

void ToggleTracepointsDialogTest::typedPathIsKeptAsTyped_data()
{
  QTest::addColumn<QString>("path");

  QTest::newRow("absolute") << "/tmp/t.txt";
  QTest::newRow("relative") << "traces/out.txt";
  QTest::newRow("with a drive letter") << "C:/traces/out.txt";
  // The literal holds a single backslash, which is a legal character in a Unix file name and must
  // not come back as a slash.
  QTest::newRow("backslash in a name") << "/tmp/a\\b.txt";
}

void ToggleTracepointsDialogTest::typedPathIsKeptAsTyped()
{
  QFETCH(QString, path);

  ToggleTracepointsDialog dialog(FILTERED, setupOf(true, QString(), {}));
  QSignalSpy accepted(&dialog, &QDialog::accepted);
  dialog.show();
  QVERIFY(QTest::qWaitForWindowActive(&dialog));

  typeOutputFile(dialog, path);
  QVERIFY(pressOk(dialog).isEmpty());

  QCOMPARE(accepted.count(), 1);
  // Both the result and the field must hold the typed text: "traces/out.txt" is not made absolute
  // and no separator is converted.
  QCOMPARE(dialog.result().outputFile, path);
  QVERIFY(dialog.result().tracingEnabled);
  QCOMPARE(child<QLineEdit>(dialog, "qle_outputFile")->text(), path);
}

void ToggleTracepointsDialogTest::tracingOffNeedsNoFile()
{
  ToggleTracepointsDialog dialog(FILTERED, TracingSetup());
  QSignalSpy accepted(&dialog, &QDialog::accepted);

  // The dialog is not shown in this test; click() needs an enabled button, not a visible one.
  QVERIFY(pressOk(dialog).isEmpty());
  QCOMPARE(accepted.count(), 1);
  const TracingSetup setup = dialog.result();
  QVERIFY(!setup.tracingEnabled);
  QVERIFY(setup.outputFile.isEmpty());
  compareStates(setup, FILTERED, {false, false, false});
}

void ToggleTracepointsDialogTest::browseChoosesTheFile()
{
  ToggleTracepointsDialog dialog(FILTERED, setupOf(true, QString(), {}));
  dialog.show();
  const QString path = QDir::current().absoluteFilePath("chosen.txt");

  // The file dialog runs its own event loop; it is answered like a user typing a name.
  QString mode;
  // The timer has to be set before the click, because click() does not return while the file
  // dialog is open. Its zero delay makes it fire once an event loop runs, which is then the one of
  // the file dialog.
  QTimer::singleShot(0, [&]() {
    // The timer may fire before the file dialog has become the active modal widget, so this polls
    // instead of checking once.
    QTRY_VERIFY(qobject_cast<QFileDialog *>(QApplication::activeModalWidget()) != nullptr);
    auto *fileDialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
    // The mode is only stored here and compared after click() has returned; a failed comparison at
    // this point would leave the lambda with the file dialog still open.
    mode = fileDialog->acceptMode() == QFileDialog::AcceptSave ? "save" : "open";
    fileDialog->selectFile(path);
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(fileDialog, "accept");
  });
  child<QPushButton>(dialog, "qpb_chooseOutputFile")->click();

  QCOMPARE(mode, QStringLiteral("save"));
  QCOMPARE(child<QLineEdit>(dialog, "qle_outputFile")->text(), path);
  QVERIFY(pressOk(dialog).isEmpty());
  QCOMPARE(dialog.result().outputFile, path);
}

void ToggleTracepointsDialogTest::statesAreTakenWhenAccepted()
{
  // Tracing must be on here: with tracing off the boxes are disabled, and click() does nothing on
  // a disabled box.
  ToggleTracepointsDialog dialog(FILTERED, setupOf(true, "/tmp/trace.txt", {}));
  const QList<QCheckBox *> boxes = tracepointBoxes(dialog);
  boxes.at(0)->click();
  boxes.at(2)->click();

  // Until OK the setup is the one the dialog was opened with.
  compareStates(dialog.result(), FILTERED, {false, false, false});
  QVERIFY(pressOk(dialog).isEmpty());
  compareStates(dialog.result(), FILTERED, {true, false, true});
}

void ToggleTracepointsDialogTest::filter_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<std::vector<bool>>("shown");

  // "ph" is found in "Solution p&H", read as "Solution pH", and in "PH response", with letter case
  // ignored both times.
  QTest::newRow("ph") << "ph" << std::vector<bool>{true, true, false};
  QTest::newRow("PH") << "PH" << std::vector<bool>{true, true, false};
  QTest::newRow("cleared") << "" << std::vector<bool>{true, true, true};
  QTest::newRow("inner word") << "ducti" << std::vector<bool>{false, false, true};
  // The space belongs to the searched text and does not split it into words: "n p" runs from the
  // end of "Solution" into "pH".
  QTest::newRow("space") << "n p" << std::vector<bool>{true, false, false};
  // "&" marks the mnemonic of a box, it is not part of the description.
  QTest::newRow("mnemonic marker") << "p&h" << std::vector<bool>{false, false, false};
  QTest::newRow("nothing") << "pKa" << std::vector<bool>{false, false, false};
}

void ToggleTracepointsDialogTest::filter()
{
  QFETCH(QString, text);
  QFETCH(std::vector<bool>, shown);

  ToggleTracepointsDialog dialog(FILTERED, setupOf(true, "/tmp/trace.txt", {}));
  auto *filterField = child<QLineEdit>(dialog, "qle_filter");
  // Hidden first, so that showing is tested as well as hiding.
  filterField->setText("hides everything");
  filterField->setText(text);

  std::vector<bool> visible;
  // isVisibleTo() tells whether a box would show if the dialog did. The dialog is not shown here,
  // so isVisible() would be false for every box.
  for (const QCheckBox *box : tracepointBoxes(dialog))
    visible.push_back(box->isVisibleTo(&dialog));
  QCOMPARE(visible, shown);
}

void ToggleTracepointsDialogTest::enableAndDisableAllReachHiddenBoxes()
{
  ToggleTracepointsDialog dialog(FILTERED, setupOf(true, "/tmp/trace.txt", {false, true, false}));
  // "cond" leaves only "Conductivity" on view, so the two boxes before it are the hidden ones that
  // the buttons must reach.
  child<QLineEdit>(dialog, "qle_filter")->setText("cond");

  child<QPushButton>(dialog, "qpb_enableAll")->click();
  // The parentheses keep the commas of the initializer list from splitting the macro's arguments.
  QCOMPARE(checkedStates(dialog), (std::vector<bool>{true, true, true}));
  child<QPushButton>(dialog, "qpb_disableAll")->click();
  QCOMPARE(checkedStates(dialog), (std::vector<bool>{false, false, false}));
  child<QPushButton>(dialog, "qpb_enableAll")->click();

  QVERIFY(pressOk(dialog).isEmpty());
  compareStates(dialog.result(), FILTERED, {true, true, true});
}

void ToggleTracepointsDialogTest::reopeningShowsTheAcceptedSetup()
{
  TracingSetup accepted;
  {
    ToggleTracepointsDialog first(FILTERED, TracingSetup());
    first.show();
    // Tracing goes on first, since the tracepoint boxes and the path field are disabled without
    // it.
    child<QCheckBox>(first, "qcb_enableTracing")->click();
    tracepointBoxes(first).at(1)->click();
    typeOutputFile(first, "/tmp/trace.txt");
    QVERIFY(pressOk(first).isEmpty());
    QCOMPARE(first.result().outputFile, QStringLiteral("/tmp/trace.txt"));
    // The setup is copied out before the first dialog is destroyed, so the second one works from
    // the copy alone.
    accepted = first.result();
  }

  ToggleTracepointsDialog second(FILTERED, accepted);
  QSignalSpy finished(&second, &QDialog::finished);
  QCOMPARE(checkedStates(second), (std::vector<bool>{false, true, false}));
  QCOMPARE(child<QLineEdit>(second, "qle_outputFile")->text(), QStringLiteral("/tmp/trace.txt"));
  QVERIFY(child<QCheckBox>(second, "qcb_enableTracing")->isChecked());
  // Read before any button is pressed: the result must already equal the setup that the dialog was
  // given.
  const TracingSetup unchanged = second.result();
  QCOMPARE(unchanged.outputFile, accepted.outputFile);
  QCOMPARE(unchanged.tracingEnabled, accepted.tracingEnabled);
  compareStates(unchanged, FILTERED, {false, true, false});

  tracepointBoxes(second).at(0)->click();
  child<QDialogButtonBox>(second, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
  QCOMPARE(finished.count(), 1);
  QCOMPARE(finished.at(0).at(0).toInt(), int(QDialog::Rejected));
}

void ToggleTracepointsDialogTest::tracingOffDisablesTheChoice()
{
  ToggleTracepointsDialog dialog(FILTERED, setupOf(false, "/tmp/trace.txt", {true, false, false}));
  dialog.show();
  auto *tracing = child<QCheckBox>(dialog, "qcb_enableTracing");
  auto *field = child<QLineEdit>(dialog, "qle_outputFile");
  auto *browse = child<QPushButton>(dialog, "qpb_chooseOutputFile");
  // Five flags in a fixed order: the path field, the browse button and the three tracepoint boxes.
  // The comparisons below expect all five to switch together.
  const auto choiceEnabled = [&]() {
    std::vector<bool> enabled{field->isEnabled(), browse->isEnabled()};
    for (const QCheckBox *box : tracepointBoxes(dialog))
      enabled.push_back(box->isEnabled());
    return enabled;
  };

  QCOMPARE(choiceEnabled(), std::vector<bool>(5, false));
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Cancel);
  QTest::mouseClick(browse, Qt::LeftButton);
  // A box would need the event loop to appear, so it gets 50 ms before the list of answered boxes
  // is checked.
  QTest::qWait(50);
  QVERIFY(answerer.boxes().isEmpty());

  tracing->click();
  QCOMPARE(choiceEnabled(), std::vector<bool>(5, true));
  tracing->click();
  QCOMPARE(choiceEnabled(), std::vector<bool>(5, false));
}

ZLX_TEST_MAIN(ToggleTracepointsDialogTest)

#include "toggletracepointsdialogtest.moc"
