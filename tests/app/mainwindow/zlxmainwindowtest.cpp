// The main window as a user drives it, over what start-up builds and a copy of the shipped
// database: the main road from entering a system to the electrophoregram, the failures a
// calculation reports, tracing, the title, the exit question, the database warning and the
// minimum height.
//
// The main road's numbers are derived in tests/app/calculator/reference_values.py (Debye-Hueckel
// and Onsager-Fuoss, the run-setup panel's default corrections): pH 4.71851, conductivity
// 0.0847043 S/m, Onsager-Fuoss mobilities Na+ 48.15, acetate 38.83, K+ 71.59; the potassium zone
// reaches the detector (41.5 cm of 50 cm at 20 kV) after 0.415 m / (71.59e-9 m^2/(V.s) * 40000 V/m)
// = 144.9 s = 2.415 min, the peak's maximum a fraction of a second later (the dispersion); with
// the uncorrected 76.2 it would be 2.269 min.

#include "calculatorinterface.h"
#include "compositioneditorwidget.h"
#include "constituentinput.h"
#include "editconstituentdialog.h"
#include "floatingvaluedelegate.h"
#include "mainwindowheight.h"
#include "modalboxanswerer.h"
#include "operationinprogressdialog.h"
#include "startedwindow.h"
#include "testmain.h"
#include "toggletracepointsdialog.h"
#include "tooltiptext.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolTip>
#include <qwt_plot.h>
#include <qwt_plot_canvas.h>
#include <qwt_plot_curve.h>

using testing_support::child;
using testing_support::ConstituentDatabase;
using testing_support::ConstituentInput;
using testing_support::described;
using testing_support::StartedWindow;
using testing_support::tooltipText;
using testing_support::VERSION;

namespace {

const QStringList FIXED_SIGNALS{"Conductivity", "pH response", "All analytes"};
const QStringList MAIN_ROAD_SIGNALS = FIXED_SIGNALS + QStringList{"c (acetic acid)", "c (potassium)", "c (sodium)"};

const ConstituentInput ACETIC_ACID{"acetic acid", -1, 0, {4.76}, {42.4, 0.0}, QString()};
const ConstituentInput SODIUM{"sodium", 1, 1, {}, {51.9}, QString()};
const ConstituentInput POTASSIUM{"potassium", 1, 1, {}, {76.2}, QString()};

double fieldValue(const StartedWindow &started, const char *name)
{
  return QLocale::c().toDouble(started.child<QLineEdit>(name)->text());
}

QComboBox *signalSelector(const StartedWindow &started) { return started.child<QComboBox>("qcbox_signal"); }

QStringList signalTexts(const StartedWindow &started)
{
  QStringList texts;
  for (int row = 0; row < signalSelector(started)->count(); ++row)
    texts << signalSelector(started)->itemText(row);
  return texts;
}

int columnTitled(const QAbstractItemModel &model, const QString &title)
{
  for (int column = 0; column < model.columnCount(); ++column) {
    if (model.headerData(column, Qt::Horizontal).toString() == title)
      return column;
  }
  qFatal("No column %s", qPrintable(title));
}

QVariant analyteCell(const StartedWindow &started, const QString &title)
{
  const QAbstractItemModel &model = *started.composition->analytesConstituentsModel();
  return model.index(0, columnTitled(model, title)).data();
}

// Adds a constituent through the composition editor's add dialog.
void addThroughTheDialog(ModalBoxAnswerer &answerer, CompositionEditorWidget &editor, const ConstituentInput &input,
                         const bool ligand)
{
  answerer.actOnNext([input, ligand](QWidget *dialog) {
    testing_support::fill(*qobject_cast<EditConstituentDialog *>(dialog), input);
    if (ligand)
      child<QComboBox>(*dialog, "qcbox_type")->setCurrentIndex(1);
    child<QDialogButtonBox>(*dialog, "bbox_dlgCtrls")->button(QDialogButtonBox::Ok)->click();
  });
  child<QPushButton>(editor, "qpb_add")->click();
}

// Opens the number editor of a concentration cell and types into it; the value is not committed yet.
QLineEdit *typeIntoCell(QTableView &table, const int row, const QString &columnTitle, const QString &text)
{
  const QModelIndex cell = table.model()->index(row, columnTitled(*table.model(), columnTitle));
  table.scrollTo(cell);
  QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, table.visualRect(cell).center());
  // Editors closed before wait for their deletion: the new one is the one with the focus.
  QLineEdit *editor = nullptr;
  const auto opened = [&table, &editor]() {
    for (QLineEdit *candidate : table.viewport()->findChildren<QLineEdit *>()) {
      if (candidate->hasFocus())
        editor = candidate;
    }
    return editor != nullptr;
  };
  if (!QTest::qWaitFor(opened))
    return nullptr;
  editor->selectAll();
  QTest::keyClicks(editor, text);
  return editor;
}

// The canvas point of time t (min), half-way up.
QPoint canvasPoint(const StartedWindow &started, const double t)
{
  return QPoint(qRound(started.plot()->transform(QwtPlot::xBottom, t)), started.plot()->canvas()->height() / 2);
}

void hoverAt(const StartedWindow &started, const double t)
{
  QMouseEvent move(QEvent::MouseMove, canvasPoint(started, t), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(started.plot()->canvas(), &move);
}

// Drags a zoom rectangle over the whole height of the canvas, from time `from` to time `to` (min).
void zoom(const StartedWindow &started, const double from, const double to)
{
  QWidget *const canvas = started.plot()->canvas();
  const QPoint start(canvasPoint(started, from).x(), 1);
  const QPoint end(canvasPoint(started, to).x(), canvas->height() - 2);
  QTest::mousePress(canvas, Qt::LeftButton, {}, start);
  QMouseEvent move(QEvent::MouseMove, end, Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(canvas, &move);
  QTest::mouseRelease(canvas, Qt::LeftButton, {}, end);
}

// The answers of a calculation's boxes; the progress dialog closes by itself.
struct CalculationAnswerer : ModalBoxAnswerer {
  explicit CalculationAnswerer(const int boxes = 0)
  {
    passOver(OperationInProgressDialog::staticMetaObject);
    // One more, so that an unexpected box is recorded instead of waiting for ever.
    for (int box = 0; box <= boxes; ++box)
      answerNext(QDialogButtonBox::Ok);
  }
};

void calculate(const StartedWindow &started) { started.toolbarButton("Calculate!")->click(); }

enum class Trigger { BUTTON, REFRESH_KEY, CTRL_RETURN };

// Switches tracing on with every tracepoint, writing to path, through "Set debugging output".
void enableTracing(const StartedWindow &started, const QString &path)
{
  ModalBoxAnswerer answerer;
  answerer.actOnNext([path](QWidget *dialog) {
    child<QCheckBox>(*dialog, "qcb_enableTracing")->setChecked(true);
    child<QPushButton>(*dialog, "qpb_enableAll")->click();
    auto *file = child<QLineEdit>(*dialog, "qle_outputFile");
    file->setText(path);
    emit file->editingFinished();
    child<QDialogButtonBox>(*dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
  });
  for (QAction *action : started.window->findChildren<QAction *>()) {
    if (action->objectName() == "actionSet_debugging_output")
      action->trigger();
  }
  QCOMPARE(answerer.boxes().size(), 1);
}

} // namespace

Q_DECLARE_METATYPE(Trigger)
Q_DECLARE_METATYPE(ConstituentDatabase)
Q_DECLARE_METATYPE(QDialogButtonBox::StandardButton)
Q_DECLARE_METATYPE(Qt::Key)

class ZLXMainWindowTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void init();

  void mainRoad();
  void destroyedWithAnOpenCellEditor();
  void calculationTriggers_data();
  void calculationTriggers();
  void runSetupChangeRedrawsWithoutCalculating_data();
  void runSetupChangeRedrawsWithoutCalculating();
  void markerTimeMustBePositive();
  void complexEigenmobilitiesLeaveTheBGE();
  void exportOfTheChosenSignal_data();
  void exportOfTheChosenSignal();
  void tracing_data();
  void tracing();
  void failedCalculationLeavesTheTraceFile();
  void title();
  void exitQuestion_data();
  void exitQuestion();
  void databaseWarning_data();
  void databaseWarning();
  void minimumHeightRule_data();
  void minimumHeightRule();
  void minimumHeightOnTheScreen();
  void menus();
};

void ZLXMainWindowTest::initTestCase() { QVERIFY(testing_support::copyShippedDatabase(ZLX_SHIPPED_DATABASE)); }

void ZLXMainWindowTest::init() { QToolTip::hideText(); }

void ZLXMainWindowTest::mainRoad()
{
  const StartedWindow started;
  QVERIFY(started.show());

  ModalBoxAnswerer dialogs;
  CompositionEditorWidget &bge = *started.child<BackgroundCompositionWidget>();
  CompositionEditorWidget &analytes = *started.child<AnalytesCompositionWidget>();
  addThroughTheDialog(dialogs, bge, ACETIC_ACID, true);
  addThroughTheDialog(dialogs, bge, SODIUM, false);
  addThroughTheDialog(dialogs, analytes, POTASSIUM, false);
  QCOMPARE(dialogs.boxes().size(), 3);
  QVERIFY(started.activate());

  QLineEdit *editor = typeIntoCell(*bge.table(), 0, "c BGE (mM)", "20");
  QVERIFY(editor != nullptr);
  QTest::keyClick(editor, Qt::Key_Return);
  QVERIFY(typeIntoCell(*analytes.table(), 0, "c Sample (mM)", "0.1") != nullptr);
  // Left open: the calculation commits what the editor holds.
  QVERIFY(typeIntoCell(*bge.table(), 1, "c BGE (mM)", "10") != nullptr);

  const CalculationAnswerer answerer;
  calculate(started);
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(described(answerer.boxes()), QStringList());

  QVERIFY(qAbs(fieldValue(started, "qle_pH") - 4.7185) <= 0.0005);
  QVERIFY(qAbs(fieldValue(started, "qle_conductivity") - 0.08470) <= 0.00005);
  QCOMPARE(started.child<QTableView>("qtbv_systemEigenzones")->model()->rowCount(), 2);

  // 2.415 min with the corrected mobility; 2.27 with the uncorrected one lies outside.
  const double timeMax = analyteCell(started, "Time Max (min)").toDouble();
  QVERIFY2(timeMax >= 2.40 && timeMax <= 2.44, qPrintable(QString::number(timeMax)));

  QCOMPARE(signalTexts(started), MAIN_ROAD_SIGNALS);
  QCOMPARE(signalSelector(started)->currentText(), QStringLiteral("Conductivity"));
  QVERIFY(started.curve()->dataSize() > 0);
  QCOMPARE(started.curve()->pen().color(), QColor(Qt::blue));

  QComboBox *const selector = signalSelector(started);
  selector->setCurrentIndex(2);
  emit selector->activated(2);
  QCOMPARE(started.curve()->pen().color(), QColor(0, 135, 38));
  // The peak is narrower than a pixel of the whole curve: zoomed in to a few seconds around it.
  zoom(started, timeMax - 0.05, timeMax + 0.05);
  hoverAt(started, timeMax);
  QCOMPARE(tooltipText(), QStringLiteral("potassium"));

  // A new BGE concentration invalidates the results: the curve goes at once, the rows stay.
  QToolTip::hideText();
  QVERIFY(started.activate());
  QLineEdit *changed = typeIntoCell(*bge.table(), 0, "c BGE (mM)", "25");
  QVERIFY(changed != nullptr);
  QTest::keyClick(changed, Qt::Key_Return);
  QCoreApplication::processEvents(); // Enter commits from the event loop
  QCOMPARE(started.curve()->dataSize(), size_t(0));
  QCOMPARE(fieldValue(started, "qle_pH"), 0.0);
  QCOMPARE(signalTexts(started), MAIN_ROAD_SIGNALS);
}

void ZLXMainWindowTest::destroyedWithAnOpenCellEditor()
{
  // The editor commits its value while the window's children go, after the window's own members.
  const StartedWindow started;
  started.enterMainRoadSystem();
  QVERIFY(started.show());
  const CalculationAnswerer answerer;
  calculate(started);
  QVERIFY(started.activate());
  QVERIFY(typeIntoCell(*started.child<BackgroundCompositionWidget>()->table(), 0, "c BGE (mM)", "25") != nullptr);
}

void ZLXMainWindowTest::calculationTriggers_data()
{
  QTest::addColumn<Trigger>("trigger");

  QTest::newRow("Calculate! button") << Trigger::BUTTON;
  QTest::newRow("refresh key") << Trigger::REFRESH_KEY;
  QTest::newRow("Ctrl+Return") << Trigger::CTRL_RETURN;
}

void ZLXMainWindowTest::calculationTriggers()
{
  QFETCH(Trigger, trigger);

  const StartedWindow started;
  started.enterMainRoadSystem();
  QVERIFY(started.show());
  auto *field = started.child<QLineEdit>("qle_drivingVoltage");
  field->setFocus();
  QVERIFY(field->hasFocus());

  const CalculationAnswerer answerer;
  switch (trigger) {
  case Trigger::BUTTON:
    // A mouse click would move the focus to the button; the field keeps it with a programmatic click.
    started.toolbarButton("Calculate!")->click();
    break;
  case Trigger::REFRESH_KEY:
    QTest::keySequence(field, QKeySequence::Refresh);
    break;
  case Trigger::CTRL_RETURN:
    QTest::keyClick(field, Qt::Key_Return, Qt::ControlModifier);
    break;
  }

  QCOMPARE(described(answerer.boxes()), QStringList());
  QVERIFY(started.curve()->dataSize() > 0);
  QCOMPARE(signalTexts(started), MAIN_ROAD_SIGNALS);
  // The panel gives up the focus while the run setup is read; it comes back once the loops are
  // done, and shows when the desktop makes the window active again.
  QTRY_COMPARE(started.window->focusWidget(), field);
  QVERIFY(started.activate());
  QVERIFY(field->hasFocus());
}

void ZLXMainWindowTest::runSetupChangeRedrawsWithoutCalculating_data()
{
  QTest::addColumn<Qt::Key>("commitKey");
  QTest::addColumn<bool>("focusStays"); // in the field, else on the panel's next widget

  QTest::newRow("Enter") << Qt::Key_Return << true;
  QTest::newRow("Tab") << Qt::Key_Tab << false;
}

void ZLXMainWindowTest::runSetupChangeRedrawsWithoutCalculating()
{
  QFETCH(Qt::Key, commitKey);
  QFETCH(bool, focusStays);

  const StartedWindow started;
  started.enterMainRoadSystem();
  QVERIFY(started.show());
  const CalculationAnswerer answerer;
  calculate(started);
  const double atFullVoltage = analyteCell(started, "Time Max (min)").toDouble();
  const double pH = fieldValue(started, "qle_pH");

  // Half the voltage, twice the time; the BGE stays calculated.
  QVERIFY(started.activate());
  started.typeRunSetupValue("qle_drivingVoltage", "10000", commitKey);
  const double atHalfVoltage = analyteCell(started, "Time Max (min)").toDouble();
  QVERIFY2(qAbs(atHalfVoltage / atFullVoltage - 2.0) < 0.01,
           qPrintable(QStringLiteral("%1 / %2").arg(atHalfVoltage).arg(atFullVoltage)));
  QCOMPARE(fieldValue(started, "qle_pH"), pH);
  QVERIFY(started.curve()->dataSize() > 0);
  QCOMPARE(described(answerer.boxes()), QStringList());

  // Reading the run setup for the redraw leaves the keyboard focus where the user put it.
  const QWidget *const field = started.child<QLineEdit>("qle_drivingVoltage");
  const QWidget *const focused = QApplication::focusWidget();
  QVERIFY(focused != nullptr);
  QCOMPARE(focused == field, focusStays);
  QVERIFY(started.child<MainControlWidget>("MainControlWidget")->isAncestorOf(focused));
}

void ZLXMainWindowTest::markerTimeMustBePositive()
{
  const StartedWindow started;
  started.enterMainRoadSystem();
  QVERIFY(started.show());
  auto *eof = started.child<QComboBox>("qcbox_eof");
  eof->setCurrentIndex(eof->findText("Marker time (min)"));
  started.typeRunSetupValue("qle_eofValue", "0");

  const CalculationAnswerer answerer(1);
  calculate(started);

  QCOMPARE(described(answerer.boxes()), QStringList{"Calculation failed|Value of EOF marker must be positive."});
  QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Critical);
  QCOMPARE(fieldValue(started, "qle_pH"), 0.0);
  QCOMPARE(signalTexts(started), FIXED_SIGNALS);
  QCOMPARE(started.curve()->dataSize(), size_t(0));
}

void ZLXMainWindowTest::complexEigenmobilitiesLeaveTheBGE()
{
  // The shipped table's values (data/constituents.csv); the model finds a complex pair of
  // eigenmobilities near 7.81 +- 0.11i.
  const StartedWindow started;
  started.addBackground(testing_support::gdmConstituent(gdm::ConstituentType::NUCLEUS, "phosphoric acid", -3, 0,
                                                        {12.67, 7.21, 2.16}, {71.5, 61.4, 34.6, 0.0}),
                        20.0, 20.0);
  started.addBackground(testing_support::gdmConstituent(gdm::ConstituentType::NUCLEUS, "aspartic acid", -2, 1,
                                                        {10.0, 3.9, 2.28}, {55.3, 30.1, 0.0, 26.5}),
                        20.0, 20.0);
  started.addBackground(testing_support::gdmConstituent(gdm::ConstituentType::NUCLEUS, "glutamic acid", -2, 1,
                                                        {9.96, 4.324, 2.16}, {54.3, 27.4, 0.0, 27.6}),
                        10.0, 10.0);
  started.gearbox->sampleGDMProxy()->insert(testing_support::potassium());
  started.gearbox->sampleGDMProxy()->setConcentrations("potassium", {0.1});
  started.composition->analytesConstituentsModel()->appendConstituent("potassium");
  QVERIFY(started.show());

  const CalculationAnswerer answerer(1);
  calculate(started);

  QCOMPARE(described(answerer.boxes()),
           QStringList{"Calculation incomplete|Solver was unable to calculate electromigration properties of the "
                       "system. Properties of background electrolyte, however, are available.\n\nError reported by "
                       "the solver:\nDetected complex eigenmobilities"});
  QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Warning);
  QVERIFY(fieldValue(started, "qle_pH") > 0.0);
  QCOMPARE(signalTexts(started), FIXED_SIGNALS);
  QCOMPARE(started.curve()->dataSize(), size_t(0));
}

void ZLXMainWindowTest::exportOfTheChosenSignal_data()
{
  QTest::addColumn<bool>("calculated");
  QTest::addColumn<QString>("header"); // empty: nothing exported

  QTest::newRow("after a calculation") << true << "time (min);c potassium (mM)";
  QTest::newRow("before any calculation") << false << QString();
}

void ZLXMainWindowTest::exportOfTheChosenSignal()
{
  QFETCH(bool, calculated);
  QFETCH(QString, header);

  const QString untouched = QStringLiteral("on the clipboard before");
  QApplication::clipboard()->setText(untouched);
  const StartedWindow started;
  started.enterMainRoadSystem();
  QVERIFY(started.show());
  if (calculated) {
    const CalculationAnswerer answerer;
    calculate(started);
    QComboBox *const selector = signalSelector(started);
    selector->setCurrentIndex(selector->findText("c (potassium)"));
  }

  // The options dialog, if one comes: ";" and the period, to the clipboard.
  ModalBoxAnswerer answerer;
  answerer.actOnNext([](QWidget *dialog) {
    child<QLineEdit>(*dialog, "qle_fieldDelimiter")->setText(";");
    child<QComboBox>(*dialog, "qcbox_decimalSeparator")->setCurrentIndex(0);
    child<QPushButton>(*dialog, "qpb_toClipboard")->click();
  });
  started.child<QAction>("actionExportEFGAsCSV")->trigger();

  const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
  if (header.isEmpty()) {
    QVERIFY(answerer.boxes().isEmpty());
    QCOMPARE(lines, QStringList{untouched});
    return;
  }
  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(lines.value(0), header);
  // One line per point of the plotted curve.
  QCOMPARE(static_cast<size_t>(lines.size() - 1), started.curve()->dataSize());
}

void ZLXMainWindowTest::tracing_data()
{
  QTest::addColumn<QString>("file");
  QTest::addColumn<QStringList>("boxes");

  QTest::newRow("a file that can be written") << "trace.txt" << QStringList();
  QTest::newRow("a file in a missing folder") << "missing/trace.txt" << QStringList{"Trace|Failed to write trace file"};
}

void ZLXMainWindowTest::tracing()
{
  QFETCH(QString, file);
  QFETCH(QStringList, boxes);

  const QTemporaryDir folder;
  const QString path = folder.filePath(file);
  const StartedWindow started;
  started.enterMainRoadSystem();
  QVERIFY(started.show());
  enableTracing(started, path);

  const CalculationAnswerer answerer(boxes.size());
  calculate(started);

  QCOMPARE(described(answerer.boxes()), boxes);
  // The results stay whether or not the trace could be written.
  QVERIFY(qAbs(fieldValue(started, "qle_pH") - 4.7185) <= 0.0005);
  QVERIFY(started.curve()->dataSize() > 0);
  QFile trace(path);
  if (boxes.isEmpty()) {
    QVERIFY(trace.open(QIODevice::ReadOnly));
    QVERIFY(trace.size() > 0);
  } else {
    QVERIFY(!trace.exists());
  }
}

void ZLXMainWindowTest::failedCalculationLeavesTheTraceFile()
{
  const QTemporaryDir folder;
  const QString path = folder.filePath("trace.txt");
  const QByteArray previousTrace("the trace of an earlier run\n");
  {
    QFile trace(path);
    QVERIFY(trace.open(QIODevice::WriteOnly));
    QCOMPARE(trace.write(previousTrace), qint64(previousTrace.size()));
  }
  const StartedWindow started;
  started.enterMainRoadSystem();
  // As a loaded file can hold it: no proxy raised the value to the model's floor.
  gdm::GDM &background = *started.gearbox->backgroundComposition();
  background.setConcentrations(background.find("sodium"), {0.0});
  QVERIFY(started.show());
  enableTracing(started, path);

  const CalculationAnswerer answerer(1);
  calculate(started);

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QString("Calculation failed"));
  QFile trace(path);
  QVERIFY(trace.open(QIODevice::ReadOnly));
  QCOMPARE(trace.readAll(), previousTrace);
}

void ZLXMainWindowTest::title()
{
  const StartedWindow started;
  const QString startTitle = started.window->windowTitle();
  QVERIFY2(startTitle.endsWith(" " + VERSION) && startTitle.size() > VERSION.size() + 1, qPrintable(startTitle));

  QTest::qWait(4000);
  QCOMPARE(started.window->windowTitle(), startTitle);
  QTRY_COMPARE_WITH_TIMEOUT(started.window->windowTitle(), VERSION, 2000);
}

void ZLXMainWindowTest::exitQuestion_data()
{
  QTest::addColumn<bool>("edited");
  QTest::addColumn<QDialogButtonBox::StandardButton>("answer");
  QTest::addColumn<QString>("question");

  const QString question = QStringLiteral("Do you really want to exit Zonalyx?");
  const QString unsaved = question + QStringLiteral("\nAll unsaved data will be lost.");
  QTest::newRow("unedited, No") << false << QDialogButtonBox::No << question;
  QTest::newRow("unedited, Yes") << false << QDialogButtonBox::Yes << question;
  QTest::newRow("edited, No") << true << QDialogButtonBox::No << unsaved;
  QTest::newRow("edited, Yes") << true << QDialogButtonBox::Yes << unsaved;
}

void ZLXMainWindowTest::exitQuestion()
{
  QFETCH(bool, edited);
  QFETCH(QDialogButtonBox::StandardButton, answer);
  QFETCH(QString, question);

  const StartedWindow started;
  QVERIFY(started.show());
  if (edited)
    started.typeRunSetupValue("qle_totalLength", "60");

  ModalBoxAnswerer answerer;
  answerer.answerNext(answer);
  started.window->close();

  QCOMPARE(described(answerer.boxes()), QStringList{"Confirm action|" + question});
  QCOMPARE(started.window->isVisible(), answer != QDialogButtonBox::Yes);
}

void ZLXMainWindowTest::databaseWarning_data()
{
  QTest::addColumn<ConstituentDatabase>("database");
  QTest::addColumn<QStringList>("boxes");

  QTest::newRow("shipped file") << ConstituentDatabase::SHIPPED_COPY << QStringList();
  QTest::newRow("no file") << ConstituentDatabase::NONE
                           << QStringList{"Database error|Zonalyx failed to load database of constituents. You may "
                                          "want to try to load a database file manually."};
}

void ZLXMainWindowTest::databaseWarning()
{
  QFETCH(ConstituentDatabase, database);
  QFETCH(QStringList, boxes);

  const StartedWindow started(database);
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok);
  answerer.answerNext(QDialogButtonBox::Ok); // a second warning would be recorded, not waited for
  QVERIFY(answerer.boxes().isEmpty());
  QVERIFY(started.show());
  QTest::qWait(100);

  QCOMPARE(described(answerer.boxes()), boxes);
}

void ZLXMainWindowTest::minimumHeightRule_data()
{
  QTest::addColumn<int>("screenHeight");
  QTest::addColumn<double>("logicalDpi");
  QTest::addColumn<int>("minimumHeight");

  // 0.7 h below 800 pixels at 96 dpi, halves rounded up; 800 above.
  QTest::newRow("768 px at 96 dpi") << 768 << 96.0 << 538;   // 537.6
  QTest::newRow("1080 px at 96 dpi") << 1080 << 96.0 << 800; // h 1080
  QTest::newRow("768 px at 120 dpi") << 768 << 120.0 << 800; // h 960
  QTest::newRow("600 px at 100 dpi") << 600 << 100.0 << 438; // h 625, 437.5
  QTest::newRow("800 px at 96 dpi") << 800 << 96.0 << 560;   // h 800 is not above 800
  QTest::newRow("833 px at 92.2 dpi") << 833 << 92.2 << 560; // h 800.03 rounds to 800
}

void ZLXMainWindowTest::minimumHeightRule()
{
  QFETCH(int, screenHeight);
  QFETCH(double, logicalDpi);
  QFETCH(int, minimumHeight);

  QCOMPARE(mainWindowMinimumHeight(screenHeight, logicalDpi), minimumHeight);
}

void ZLXMainWindowTest::minimumHeightOnTheScreen()
{
  const StartedWindow started;
  QVERIFY(started.show());
  const QScreen *const screen = started.window->windowHandle()->screen();
  QTRY_COMPARE(started.window->minimumHeight(),
               mainWindowMinimumHeight(screen->geometry().height(), screen->logicalDotsPerInch()));
  // The offscreen screen: 800 x 600 at 100 dpi.
  QCOMPARE(started.window->minimumHeight(), 438);
}

void ZLXMainWindowTest::menus()
{
  const StartedWindow started;
  QStringList entries;
  for (QAction *menu : started.child<QMenuBar>()->actions()) {
    QStringList texts;
    for (QAction *action : menu->menu()->actions())
      texts << action->text();
    entries << menu->text() + ": " + texts.join(", ");
  }
  QCOMPARE(entries,
           (QStringList{"Fi&le: &New, &Load, &Save, Save as, System from clipboard, System to clipboard, &Exit",
                        "E&xport: &Electrophoregram", "Database: &Database editor, &Load another database",
                        "Ad&vanced: Adjust composition for target \u03bcEff/\u03baBGE, &Set debugging output",
                        "He&lp: &Check for update, &About"}));
  QStringList buttons;
  for (const QPushButton *button : started.child<QToolBar>("mainToolBar")->findChildren<QPushButton *>())
    buttons << button->text();
  QCOMPARE(buttons, (QStringList{"New", "Load", "Save", "Save as", "Calculate!"}));
}

ZLX_TEST_MAIN(ZLXMainWindowTest)

#include "zlxmainwindowtest.moc"
