/*
 * Tests the panel that holds the parameters of a run: its initial values, edits, loading, the
 * dialogs it opens and its destruction. The tests reach its child widgets by object name, act on
 * them, and read the outcome back through runSetup() and eofSetup(), while a QSignalSpy on
 * runSetupChanged records the reports and their bool argument. Tests that type use ShownPanel and
 * wait for isActive() first, since key focus needs an active window. Where a modal dialog may
 * open, its answer is queued in a ModalBoxAnswerer before the call that could open it.
 */
#include "maincontrolwidget.h"

#include "acetatebuffer.h"
#include "backgroundpropertiesmapping.h"
#include "doubleclick.h"
#include "eigenzonedetailsdialog.h"
#include "eigenzonedetailsmodel.h"
#include "fieldtyping.h"
#include "floatingvaluelineedit.h"
#include "ioniccompositiondialog.h"
#include "modalboxanswerer.h"
#include "requiredchild.h"
#include "resultsmodels.h"
#include "samplegdmproxy.h"
#include "systemeigenzonestablemodel.h"
#include "testmain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTableView>

#include <memory>

using testing_support::AcetateBuffer;
using testing_support::child;
using testing_support::typeAndCommit;
using EOF_Type = MainControlWidget::EOF_Type;

// Needed to carry a whole RunSetup in the data table of loadedRunIsShown().
Q_DECLARE_METATYPE(MainControlWidget::RunSetup)

// The pH values are derived in tests/app/uidialogs/adjustph_reference.py: with Debye-Hueckel
// activities (on in a new panel) the acetate buffer has pH 4.7185137 and reaches pH 5 at
// 13.1943008 mmol/L sodium.

namespace {

// The panel marks a value it objects to with a red base colour; the tests recognise the mark by
// exactly this colour.
bool isRed(const QWidget *widget) { return widget->palette().color(QPalette::Base) == QColor(Qt::red); }

// A panel over the acetate buffer and empty results, shown and active, so that its fields take the focus.
class ShownPanel {
public:
  // Without a proxy the panel works on the background proxy of its own bge. A proxy passed in must
  // outlive this object.
  explicit ShownPanel(GDMProxy *proxy = nullptr) : panel(proxy != nullptr ? *proxy : bge.backgroundProxy, results)
  {
    panel.show();
    panel.activateWindow();
  }

  // Waits until the window is active and returns false on a timeout. Check it before setting the
  // focus or typing, or the outcome depends on the window system's speed.
  bool isActive() { return QTest::qWaitForWindowActive(&panel); }

  FloatingValueLineEdit *field(const char *name) const { return child<FloatingValueLineEdit>(panel, name); }
  QComboBox *comboBox(const char *name) const { return child<QComboBox>(panel, name); }
  QPushButton *button(const char *name) const { return child<QPushButton>(panel, name); }

  // The order of these members matters: panel's initializer uses bge and results, so they must be
  // built before it, and they are destroyed after it.
  AcetateBuffer bge;
  ResultsModels results;
  MainControlWidget panel;
};

} // namespace

class MainControlWidgetTest : public QObject {
  Q_OBJECT

private slots:
  void newPanelHoldsTheInitialRun();
  void eofTypeShowsAndChecksItsValue_data();
  void eofTypeShowsAndChecksItsValue();
  void detectorIsCheckedAgainstTheCommittedTotalLength_data();
  void detectorIsCheckedAgainstTheCommittedTotalLength();
  void refusedValuesAreCommittedAndReported_data();
  void refusedValuesAreCommittedAndReported();
  void pendingEditIsCommittedWhenTheRunIsRead();
  void committingTheHeldValueReportsNothing_data();
  void committingTheHeldValueReportsNothing();
  void loadedRunIsShown_data();
  void loadedRunIsShown();
  void correctionsAskForANewCalculation_data();
  void correctionsAskForANewCalculation();
  void resultDialogsOpenWithoutModality();
  void adjustedpHIsReported_data();
  void adjustedpHIsReported();
  void adjustpHNeedsTheBGEProxy();
  void eigenzonesTableKeepsRoomOnAScreen();
  void readOutsKeepTheCalculatedValues();
  void panelGoesWhileAFieldIsEdited();
};

void MainControlWidgetTest::newPanelHoldsTheInitialRun()
{
  AcetateBuffer bge;
  ResultsModels results;
  MainControlWidget panel(bge.backgroundProxy, results);

  const MainControlWidget::RunSetup run = panel.runSetup();
  QCOMPARE(run.totalLength, 50.0);
  QCOMPARE(run.detectorPosition, 41.5);
  QCOMPARE(run.drivingVoltage, 20000.0);
  QVERIFY(run.positiveVoltage);
  QVERIFY(run.correctForDebyeHuckel);
  QVERIFY(run.correctForOnsagerFuoss);
  QVERIFY(!run.correctForViscosity);
  const MainControlWidget::EOFSetup eof = panel.eofSetup();
  QCOMPARE(eof.type, EOF_Type::EOF_NONE);
  QCOMPARE(eof.value, 0.0);

  QCOMPARE(child<QLineEdit>(panel, "qle_totalLength")->text(), QStringLiteral("50"));
  QCOMPARE(child<QLineEdit>(panel, "qle_detectorPosition")->text(), QStringLiteral("41.5"));
  // The display groups the digits, while the held value is the plain 20000 compared above.
  QCOMPARE(child<QLineEdit>(panel, "qle_drivingVoltage")->text(), QStringLiteral("20,000"));
  // The panel is not shown in this test, so isVisible() would be false for every child; isHidden()
  // tells whether this one was hidden explicitly.
  QVERIFY(child<QLabel>(panel, "ql_eofValue")->isHidden());
  QVERIFY(child<QLineEdit>(panel, "qle_eofValue")->isHidden());
  QCOMPARE(child<QComboBox>(panel, "qcbox_polarity")->currentText(), QStringLiteral("Positive"));
  QCOMPARE(child<QComboBox>(panel, "qcbox_eof")->currentText(), QStringLiteral("No EOF"));

  // The read-outs show results; nothing typed there would be read back.
  for (const char *name : {"qle_pH", "qle_ionicStrength", "qle_conductivity", "qle_resistivity", "qle_bufferCapacity",
                           "qle_eofMarkerTime", "qle_eofMobility"}) {
    // The name goes into the failure message, which otherwise would not tell which of the fields
    // in the loop failed.
    QVERIFY2(child<QLineEdit>(panel, name)->isReadOnly(), name);
    QCOMPARE(child<QLineEdit>(panel, name)->text(), QStringLiteral("0"));
  }
  QCOMPARE(child<QLabel>(panel, "ql_conducrivity")->text(), QStringLiteral("Conductivity (S/m)"));
  QCOMPARE(child<QLabel>(panel, "ql_resistivity")->text(), QStringLiteral("Resistivity (Ohm\u22C5m)"));
}

void MainControlWidgetTest::eofTypeShowsAndChecksItsValue_data()
{
  QTest::addColumn<int>("item");
  QTest::addColumn<EOF_Type>("type");
  QTest::addColumn<QString>("label");
  QTest::addColumn<bool>("zeroIsRed");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("value");
  QTest::addColumn<bool>("typedIsRed");

  // A marker time must be above zero, so both the initial 0 and -1 turn red. A mobility may be
  // zero or negative and stays unmarked.
  QTest::newRow("marker time") << 1 << EOF_Type::EOF_MARKER_TIME << "EOF Marker time (min)" << true << "2" << 2.0
                               << false;
  QTest::newRow("negative marker time") << 1 << EOF_Type::EOF_MARKER_TIME << "EOF Marker time (min)" << true << "-1"
                                        << -1.0 << true;
  QTest::newRow("mobility") << 2 << EOF_Type::EOF_MOBILITY << "EOF Mobility" << false << "-3" << -3.0 << false;
}

void MainControlWidgetTest::eofTypeShowsAndChecksItsValue()
{
  QFETCH(int, item);
  QFETCH(EOF_Type, type);
  QFETCH(QString, label);
  QFETCH(bool, zeroIsRed);
  QFETCH(QString, typed);
  QFETCH(double, value);
  QFETCH(bool, typedIsRed);

  ShownPanel shown;
  QVERIFY(shown.isActive());
  QSignalSpy runSetupChanged(&shown.panel, &MainControlWidget::runSetupChanged);
  FloatingValueLineEdit *const eofValue = shown.field("qle_eofValue");

  shown.comboBox("qcbox_eof")->setCurrentIndex(item);

  QCOMPARE(child<QLabel>(shown.panel, "ql_eofValue")->text(), label);
  QVERIFY(eofValue->isVisible());
  QCOMPARE(eofValue->text(), QStringLiteral("0"));
  QCOMPARE(isRed(eofValue), zeroIsRed);
  // Choosing the type is a change of the run by itself and is reported once, before any value is
  // typed. The argument is false here, unlike after Ok in the corrections dialog.
  QCOMPARE(runSetupChanged.count(), 1);
  QCOMPARE(runSetupChanged.at(0).at(0).toBool(), false);

  typeAndCommit(*eofValue, typed, Qt::Key_Tab);
  QCOMPARE(isRed(eofValue), typedIsRed);
  QCOMPARE(shown.panel.eofSetup().type, type);
  // Holds for the red -1 too: the mark does not keep a value from being committed.
  QCOMPARE(shown.panel.eofSetup().value, value);

  shown.comboBox("qcbox_eof")->setCurrentIndex(0);
  QVERIFY(!eofValue->isVisible());
  QCOMPARE(shown.panel.eofSetup().type, EOF_Type::EOF_NONE);
}

void MainControlWidgetTest::detectorIsCheckedAgainstTheCommittedTotalLength_data()
{
  // The check must follow a commit by either key: Tab commits by leaving the field, Enter is the
  // other way.
  QTest::addColumn<Qt::Key>("commitKey");
  QTest::newRow("leaving the field") << Qt::Key_Tab;
  QTest::newRow("Enter") << Qt::Key_Return;
}

void MainControlWidgetTest::detectorIsCheckedAgainstTheCommittedTotalLength()
{
  QFETCH(Qt::Key, commitKey);

  ShownPanel shown;
  QVERIFY(shown.isActive());
  FloatingValueLineEdit *const total = shown.field("qle_totalLength");
  FloatingValueLineEdit *const detector = shown.field("qle_detectorPosition");

  // The initial total length is 50, so a detector at 60 lies beyond the end and turns red, yet 60
  // is what runSetup() gives.
  typeAndCommit(*detector, QStringLiteral("60"), commitKey);
  QVERIFY(isRed(detector));
  QCOMPARE(shown.panel.runSetup().detectorPosition, 60.0);

  // Only the total length is edited from here on, but the detector must be judged again: 60 fits
  // into 70 and loses its mark, then exceeds 55 and gets it back.
  typeAndCommit(*total, QStringLiteral("70"), commitKey);
  QVERIFY(!isRed(detector));
  QCOMPARE(detector->text(), QStringLiteral("60"));

  typeAndCommit(*total, QStringLiteral("55"), commitKey);
  QVERIFY(isRed(detector));
  QCOMPARE(shown.panel.runSetup().totalLength, 55.0);
}

void MainControlWidgetTest::refusedValuesAreCommittedAndReported_data()
{
  QTest::addColumn<QString>("field");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("value");

  // Zero is the boundary and is refused for all three fields; the row with -20 adds a value below
  // it.
  QTest::newRow("no capillary") << "qle_totalLength"
                                << "0" << 0.0;
  QTest::newRow("negative capillary") << "qle_totalLength"
                                      << "-20" << -20.0;
  QTest::newRow("detector at the inlet") << "qle_detectorPosition"
                                         << "0" << 0.0;
  QTest::newRow("no voltage") << "qle_drivingVoltage"
                              << "0" << 0.0;
}

void MainControlWidgetTest::refusedValuesAreCommittedAndReported()
{
  QFETCH(QString, field);
  QFETCH(QString, typed);
  QFETCH(double, value);

  ShownPanel shown;
  QVERIFY(shown.isActive());
  QSignalSpy runSetupChanged(&shown.panel, &MainControlWidget::runSetupChanged);
  // The byte array from toLatin1() lives until the end of this statement, long enough for the
  // lookup by name.
  FloatingValueLineEdit *const entry = shown.field(field.toLatin1().constData());

  typeAndCommit(*entry, typed, Qt::Key_Tab);

  // Red, yet committed: the calculation refuses such a run with a message of its own.
  QVERIFY(isRed(entry));
  QCOMPARE(runSetupChanged.count(), 1);
  QCOMPARE(runSetupChanged.at(0).at(0).toBool(), false);
  const MainControlWidget::RunSetup run = shown.panel.runSetup();
  // Maps the row's field name to the member it should have changed. A row for another field needs
  // an entry here: value() returns 0.0 for an unknown key, which a row expecting zero would take
  // for a match.
  const QMap<QString, double> values{{"qle_totalLength", run.totalLength},
                                     {"qle_detectorPosition", run.detectorPosition},
                                     {"qle_drivingVoltage", run.drivingVoltage}};
  QCOMPARE(values.value(field), value);
}

void MainControlWidgetTest::pendingEditIsCommittedWhenTheRunIsRead()
{
  ShownPanel shown;
  QVERIFY(shown.isActive());
  FloatingValueLineEdit *const voltage = shown.field("qle_drivingVoltage");
  // Neither Tab nor Enter follows the typing, so the edit is still pending when runSetup() is
  // called, and that call has to commit it. Selecting all first makes the keys replace the shown
  // 20,000 rather than add to it.
  voltage->setFocus();
  voltage->selectAll();
  QTest::keyClicks(voltage, QStringLiteral("15000"));
  QCOMPARE(shown.panel.runSetup().drivingVoltage, 15000.0);

  // Row 2 is the mobility, whose field is hidden until a type is chosen and could not take the
  // focus before that.
  shown.comboBox("qcbox_eof")->setCurrentIndex(2);
  FloatingValueLineEdit *const eofValue = shown.field("qle_eofValue");
  eofValue->setFocus();
  eofValue->selectAll();
  QTest::keyClicks(eofValue, QStringLiteral("12.5"));
  QCOMPARE(shown.panel.eofSetup().value, 12.5);
}

void MainControlWidgetTest::committingTheHeldValueReportsNothing_data()
{
  QTest::addColumn<QString>("typed");
  QTest::newRow("as shown") << "50";
  // Another text for the same number: whether to report is decided by the value, not by the
  // characters typed.
  QTest::newRow("with decimals") << "50.00";
}

void MainControlWidgetTest::committingTheHeldValueReportsNothing()
{
  QFETCH(QString, typed);

  ShownPanel shown;
  QVERIFY(shown.isActive());
  QSignalSpy runSetupChanged(&shown.panel, &MainControlWidget::runSetupChanged);

  typeAndCommit(*shown.field("qle_totalLength"), typed, Qt::Key_Tab);

  QCOMPARE(runSetupChanged.count(), 0);
  QCOMPARE(shown.panel.runSetup().totalLength, 50.0);
}

void MainControlWidgetTest::loadedRunIsShown_data()
{
  QTest::addColumn<MainControlWidget::RunSetup>("run");
  QTest::addColumn<double>("eofValue");
  QTest::addColumn<QVariant>("eofType");
  QTest::addColumn<QString>("polarityShown");
  QTest::addColumn<QString>("eofShown");
  QTest::addColumn<EOF_Type>("eofSelected");
  QTest::addColumn<int>("reports");

  // Shown with the decimals each value needs: 12.3456789 is cut short of its 8 decimals at the
  // five of the number format, and rounded (12.34568).
  const MainControlWidget::RunSetup loaded{60.25, 45.5, 25000.0, false, false, true, true};
  // Both selections change and the values are told: three reports.
  QTest::newRow("mobility") << loaded << 12.3456789 << QVariant::fromValue(EOF_Type::EOF_MOBILITY) << "Negative"
                            << "Mobility" << EOF_Type::EOF_MOBILITY << 3;
  QTest::newRow("marker time") << loaded << 4.0 << QVariant::fromValue(EOF_Type::EOF_MARKER_TIME) << "Negative"
                               << "Marker time (min)" << EOF_Type::EOF_MARKER_TIME << 3;
  // Neither selection changes: the values are told all the same.
  const MainControlWidget::RunSetup positive{60.25, 45.5, 25000.0, true, false, true, true};
  // This run differs from the loaded one above only in its polarity, which is the one a new panel
  // already has. With "No EOF" also selected from the start, a single report remains.
  QTest::newRow("no EOF") << positive << 0.0 << QVariant::fromValue(EOF_Type::EOF_NONE) << "Positive"
                          << "No EOF" << EOF_Type::EOF_NONE << 1;
  // The variant holds a plain int, not an EOF_Type. The panel must then fall back to the first row
  // instead of leaving the box without a selection.
  QTest::newRow("no EOF type: the first") << positive << 0.0 << QVariant(7) << "Positive"
                                          << "No EOF" << EOF_Type::EOF_NONE << 1;
}

void MainControlWidgetTest::loadedRunIsShown()
{
  QFETCH(MainControlWidget::RunSetup, run);
  QFETCH(double, eofValue);
  QFETCH(QVariant, eofType);
  QFETCH(QString, polarityShown);
  QFETCH(QString, eofShown);
  QFETCH(EOF_Type, eofSelected);
  QFETCH(int, reports);

  AcetateBuffer bge;
  ResultsModels results;
  MainControlWidget panel(bge.backgroundProxy, results);
  QSignalSpy runSetupChanged(&panel, &MainControlWidget::runSetupChanged);
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::No); // for a viscosity question, which must not come

  panel.setRunSetup(eofValue, run, eofType);
  // Lets pending events run, so that a question opened with a delay would be caught by the checks
  // below as well.
  QCoreApplication::processEvents();

  QVERIFY(answerer.boxes().isEmpty());
  QCOMPARE(runSetupChanged.count(), reports);
  for (const QList<QVariant> &report : runSetupChanged)
    QCOMPARE(report.at(0).toBool(), false);
  QCOMPARE(child<QComboBox>(panel, "qcbox_polarity")->currentText(), polarityShown);
  QCOMPARE(child<QComboBox>(panel, "qcbox_eof")->currentText(), eofShown);
  QCOMPARE(child<QLineEdit>(panel, "qle_totalLength")->text(), QStringLiteral("60.25"));
  QCOMPARE(child<QLineEdit>(panel, "qle_detectorPosition")->text(), QStringLiteral("45.5"));
  QCOMPARE(child<QLineEdit>(panel, "qle_drivingVoltage")->text(), QStringLiteral("25,000"));
  if (eofSelected == EOF_Type::EOF_MOBILITY)
    QCOMPARE(child<QLineEdit>(panel, "qle_eofValue")->text(), QStringLiteral("12.34568"));
  // This panel is never shown, so the test asks for isHidden() and not for isVisible().
  QCOMPARE(child<QLineEdit>(panel, "qle_eofValue")->isHidden(), eofSelected == EOF_Type::EOF_NONE);

  const MainControlWidget::RunSetup read = panel.runSetup();
  QCOMPARE(read.totalLength, run.totalLength);
  QCOMPARE(read.detectorPosition, run.detectorPosition);
  QCOMPARE(read.drivingVoltage, run.drivingVoltage);
  QCOMPARE(read.positiveVoltage, run.positiveVoltage);
  QCOMPARE(read.correctForDebyeHuckel, run.correctForDebyeHuckel);
  QCOMPARE(read.correctForOnsagerFuoss, run.correctForOnsagerFuoss);
  QCOMPARE(read.correctForViscosity, run.correctForViscosity);
  QCOMPARE(panel.eofSetup().type, eofSelected);
  // The field may read 12.34568, but the held value must still be 12.3456789: eofSetup() commits
  // pending edits, and it must not mistake the rounded display for one.
  QCOMPARE(panel.eofSetup().value, eofValue);
}

void MainControlWidgetTest::correctionsAskForANewCalculation_data()
{
  QTest::addColumn<bool>("untickDebyeHuckel");
  QTest::addColumn<int>("button");
  // Holds the argument of each expected signal in order, so one comparison covers both how many
  // reports came and what they said.
  QTest::addColumn<QList<bool>>("reports");
  QTest::addColumn<bool>("debyeHuckel");

  // Ok asks for a new calculation even when nothing was changed.
  QTest::newRow("Ok without a change") << false << int(QDialogButtonBox::Ok) << QList<bool>{true} << true;
  QTest::newRow("Ok after a change") << true << int(QDialogButtonBox::Ok) << QList<bool>{true} << false;
  // Cancel drops the unticking: nothing is reported and the correction stays on.
  QTest::newRow("Cancel after a change") << true << int(QDialogButtonBox::Cancel) << QList<bool>{} << true;
}

void MainControlWidgetTest::correctionsAskForANewCalculation()
{
  QFETCH(bool, untickDebyeHuckel);
  QFETCH(int, button);
  QFETCH(QList<bool>, reports);
  QFETCH(bool, debyeHuckel);

  AcetateBuffer bge;
  ResultsModels results;
  MainControlWidget panel(bge.backgroundProxy, results);
  QSignalSpy runSetupChanged(&panel, &MainControlWidget::runSetupChanged);
  ModalBoxAnswerer answerer;
  // The lambda runs inside the click() on the panel's button, while the dialog blocks it.
  // Capturing the locals by reference is therefore sound, and the action must be queued before
  // that click.
  answerer.actOnNext([&](QWidget *dialog) {
    QCOMPARE(dialog->windowTitle(), QStringLiteral("Set nonideality corrections"));
    // A click toggles the box; it unticks here because the correction is on in a new panel.
    if (untickDebyeHuckel)
      child<QCheckBox>(*dialog, "qcb_debyeHuckel")->click();
    child<QDialogButtonBox>(*dialog, "buttonBox")
        ->button(static_cast<QDialogButtonBox::StandardButton>(button))
        ->click();
  });

  child<QPushButton>(panel, "qpb_nonidealityCorrections")->click();

  QCOMPARE(answerer.boxes().size(), 1);
  QList<bool> reported;
  for (const QList<QVariant> &report : runSetupChanged)
    reported.append(report.at(0).toBool());
  QCOMPARE(reported, reports);
  QCOMPARE(panel.runSetup().correctForDebyeHuckel, debyeHuckel);
}

void MainControlWidgetTest::resultDialogsOpenWithoutModality()
{
  AcetateBuffer bge;
  ResultsModels results;
  EigenzoneDetailsModel *const details = results.eigenzoneDetailsModel();
  // One zone 0.02 S/m above the BGE; the panel switches the model to plain values.
  details->displayDeltas(true);
  // The zone's conductivity is 0.1 and its difference from the BGE 0.02, so the value read below
  // shows which of the two modes the model is in.
  details->setEigenzones({"sodium"}, {{false, false, 20.0, 5.0, 0.1, 0.02, 4.8, 0.04, 0.5, {10.0}, {0.0}}});
  MainControlWidget panel(bge.backgroundProxy, results);
  panel.show();
  QVERIFY(QTest::qWaitForWindowExposed(&panel));
  // Row 4 is the conductivity, column 0 the only zone. The same index is read again after each
  // change of mode.
  const QModelIndex conductivity = details->index(4, 0);
  QCOMPARE(conductivity.data().toDouble(), 0.1);

  // The panel creates both dialogs up front and keeps them hidden, so they can be found before
  // either button is pressed.
  auto *const detailsDialog = panel.findChild<EigenzoneDetailsDialog *>();
  auto *const compositionDialog = panel.findChild<IonicCompositionDialog *>();
  QVERIFY(detailsDialog != nullptr && compositionDialog != nullptr);
  QVERIFY(!detailsDialog->isVisible() && !compositionDialog->isVisible());

  // The first click returns with its dialog still open, which a dialog run by exec() would not
  // allow; only so can the second one open beside it.
  child<QPushButton>(panel, "qpb_details")->click();
  child<QPushButton>(panel, "qpb_bgeIonicComposition")->click();

  QVERIFY(detailsDialog->isVisible());
  QVERIFY(compositionDialog->isVisible());
  QVERIFY(!detailsDialog->isModal() && !compositionDialog->isModal());
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QCOMPARE(compositionDialog->windowTitle(), QStringLiteral("BGE ionic composition"));
  QCOMPARE(detailsDialog->size(), detailsDialog->sizeHint());

  auto *const deltas = child<QCheckBox>(*detailsDialog, "qcbox_dispalyDeltas");
  // One click turns the differences on in the model itself, so the value changes from 0.1 to 0.02
  // without the dialog being closed.
  deltas->click();
  QCOMPARE(conductivity.data().toDouble(), 0.02);

  // Closed and opened again, the dialog is the same, its box too.
  detailsDialog->accept();
  QVERIFY(!detailsDialog->isVisible());
  child<QPushButton>(panel, "qpb_details")->click();
  QVERIFY(detailsDialog->isVisible());
  QVERIFY(deltas->isChecked());
  QCOMPARE(conductivity.data().toDouble(), 0.02);
}

void MainControlWidgetTest::adjustedpHIsReported_data()
{
  QTest::addColumn<int>("button");
  QTest::addColumn<int>("reports");
  QTest::addColumn<double>("sodium");

  QTest::newRow("Ok") << int(QDialogButtonBox::Ok) << 1 << 13.1943008;
  // Close must discard the adjustment although the same double click came before it: the sodium is
  // still the initial 10 and nothing is reported.
  QTest::newRow("Close") << int(QDialogButtonBox::Close) << 0 << 10.0;
}

void MainControlWidgetTest::adjustedpHIsReported()
{
  QFETCH(int, button);
  QFETCH(int, reports);
  QFETCH(double, sodium);

  ShownPanel shown;
  QVERIFY(shown.isActive());
  QSignalSpy pHAdjusted(&shown.panel, &MainControlWidget::pHAdjusted);
  ModalBoxAnswerer answerer;
  QString pHAtOpening;
  // The opening pH is stored and compared after the dialog has closed. It has to be read first,
  // before the target is typed and the double click starts the adjustment.
  answerer.actOnNext([&](QWidget *dialog) {
    pHAtOpening = child<QLineEdit>(*dialog, "qle_currentpH")->text();
    child<QLineEdit>(*dialog, "qle_targetpH")->setText(QStringLiteral("5"));
    auto *const table = child<QTableView>(*dialog, "qtbv_bgeConstituents");
    // An item view takes mouse events at its viewport, and visualRect() is given in the viewport's
    // coordinates. The click on the second row picks the constituent to adjust; the sodium checked
    // at the end has to be in that row.
    doubleClick(table->viewport(), Qt::LeftButton, table->visualRect(table->model()->index(1, 0)).center());
    child<QDialogButtonBox>(*dialog, "buttonBox")
        ->button(static_cast<QDialogButtonBox::StandardButton>(button))
        ->click();
  });

  shown.button("qpb_adjustpH")->click();

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Adjust BGE pH"));
  // The panel's corrections: Debye-Hueckel on.
  QCOMPARE(pHAtOpening, QStringLiteral("4.7185"));
  QCOMPARE(pHAdjusted.count(), reports);
  // 1e-4 allows for small numerical differences and is far below the 3.19 mmol/L between the two
  // expected outcomes, so neither can pass for the other.
  QVERIFY(std::abs(shown.bge.concentrations(AcetateBuffer::SODIUM).at(0) - sodium) < 1e-4);
}

void MainControlWidgetTest::adjustpHNeedsTheBGEProxy()
{
  AcetateBuffer bge;
  SampleGDMProxy sampleProxy(bge.sample, QORVET::DRIMO::minimumSafeConcentration());
  // The sample proxy replaces the default one, so the panel does not work on the background proxy
  // of shown.bge. bge and sampleProxy are declared first and thus outlive the panel.
  ShownPanel shown(&sampleProxy);
  QVERIFY(shown.isActive());
  {
    // The block ends this answerer, with its unused Close answer, before the next one is created
    // for the corrections dialog.
    ModalBoxAnswerer answerer;
    answerer.answerNext(QDialogButtonBox::Close); // for a dialog, which must not come
    shown.button("qpb_adjustpH")->click();
    QCoreApplication::processEvents();
    QVERIFY(answerer.boxes().isEmpty());
  }

  // The panel goes on working.
  QSignalSpy runSetupChanged(&shown.panel, &MainControlWidget::runSetupChanged);
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok);
  shown.button("qpb_nonidealityCorrections")->click();
  QCOMPARE(runSetupChanged.count(), 1);
  typeAndCommit(*shown.field("qle_totalLength"), QStringLiteral("60"), Qt::Key_Tab);
  QCOMPARE(shown.panel.runSetup().totalLength, 60.0);
}

void MainControlWidgetTest::eigenzonesTableKeepsRoomOnAScreen()
{
  AcetateBuffer bge;
  ResultsModels results;
  MainControlWidget panel(bge.backgroundProxy, results);
  auto *const table = child<QTableView>(panel, "qtbv_systemEigenzones");
  // The small fixed height that holds until the panel learns of a screen.
  QCOMPARE(table->minimumHeight(), 40);
  QCOMPARE(table->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
  QCOMPARE(table->model(), results.systemEigenzonesModel());

  // A window can be without a screen; the call must then change nothing.
  panel.onScreenChanged(nullptr);
  QCOMPARE(table->minimumHeight(), 40);
  // With a screen the table keeps room for four lines of the panel's font: a font height of 16
  // pixels, for example, gives 64.
  panel.onScreenChanged(QGuiApplication::primaryScreen());
  QCOMPARE(table->minimumHeight(), 4 * panel.fontMetrics().height());
}

void MainControlWidgetTest::readOutsKeepTheCalculatedValues()
{
  ShownPanel shown;
  QVERIFY(shown.isActive());
  // A reference to the stored values themselves, so the test can write results as a calculation
  // would and later see whether a field has written into them.
  QVector<double> &properties = shown.results.backgroundProperties();
  const int pH = static_cast<int>(BackgroundPropertiesMapping::Items::PH);
  const int bufferCapacity = static_cast<int>(BackgroundPropertiesMapping::Items::BUFFER_CAPACITY);
  properties[pH] = 4.761504167;
  properties[bufferCapacity] = 12.5;
  // Writing into the vector notifies nobody. This call, made after both writes, is what brings the
  // new values into the fields.
  shown.results.notifyBackgroundPropertiesChanged();
  // Five decimals at most, the trailing zero of 4.76150 dropped.
  FloatingValueLineEdit *const pHField = shown.field("qle_pH");
  QCOMPARE(pHField->text(), QStringLiteral("4.7615"));

  // Visiting a read-out does not store the rounded text it shows.
  pHField->setFocus();
  QTest::keyClick(pHField, Qt::Key_Tab);
  // Storing the shown 4.7615 would lose about 4e-6, far more than the relative 1e-12 or so that
  // QCOMPARE lets pass for doubles.
  QCOMPARE(properties.at(pH), 4.761504167);

  FloatingValueLineEdit *const bufferCapacityField = shown.field("qle_bufferCapacity");
  bufferCapacityField->setFocus();
  // The field is read-only, so the key must change neither its text nor the stored 12.5.
  QTest::keyClicks(bufferCapacityField, QStringLiteral("9"));
  QTest::keyClick(bufferCapacityField, Qt::Key_Tab);
  QCOMPARE(bufferCapacityField->text(), QStringLiteral("12.5"));
  QCOMPARE(properties.at(bufferCapacity), 12.5);
}

// Destroys the whole ShownPanel while a typed but uncommitted edit still has the focus, so that
// losing the focus falls into the middle of the destruction.
void MainControlWidgetTest::panelGoesWhileAFieldIsEdited()
{
  // The form is destroyed after the panel's own members; the field losing the focus then must
  // not write into them (the sanitizer build sees it).
  auto shown = std::make_unique<ShownPanel>();
  QVERIFY(shown->isActive());
  FloatingValueLineEdit *const total = shown->field("qle_totalLength");
  total->setFocus();
  QTest::keyClicks(total, QStringLiteral("70"));
  // Makes sure the case is really set up: without the focus, the destruction would not touch the
  // pending edit and the test would prove nothing.
  QVERIFY(total->hasFocus());

  // No comparison follows, as the panel is gone; the test passes when this destruction runs
  // through.
  shown.reset();
}

ZLX_TEST_MAIN(MainControlWidgetTest)
#include "maincontrolwidgettest.moc"
