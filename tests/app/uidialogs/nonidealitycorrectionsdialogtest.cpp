/*
 * Operates the nonideality corrections dialog through its check boxes and buttons and checks which
 * of the three corrections are on afterwards. Since exec() blocks until the dialog closes, a test
 * first queues on a ModalBoxAnswerer what is to happen, then calls exec() and reads dialog.state()
 * when it returns. Questions that the dialog raises use up entries of the same queue, so the order
 * of queueing matters. The first and the last test do without exec(): one reads the initial state,
 * the other sets a state directly.
 */
#include "nonidealitycorrectionsdialog.h"

#include "modalboxanswerer.h"
#include "testmain.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QPushButton>

namespace {

using State = NonidealityCorrectionsDialog::State;

// Compared in full with the text of the box, so a change of wording or line breaks in the dialog
// has to be repeated here.
const QString CONFIRMATION =
    QStringLiteral("Current implementation of viscosity correction is very approximative and unlikely to yield better "
                   "results unless you are familiar with its specifics and scope of validity.\n\n"
                   "Are you sure you want to enable viscosity corrrection?");

// Finds the box by object name at any depth below the dialog. The callers use the result at once,
// so the name must exist in the dialog.
QCheckBox *box(QWidget *dialog, const char *name) { return dialog->findChild<QCheckBox *>(QLatin1String(name)); }

void press(QWidget *dialog, QDialogButtonBox::StandardButton button)
{
  // click() runs the connected handlers before it returns.
  dialog->findChild<QDialogButtonBox *>(QStringLiteral("buttonBox"))->button(button)->click();
}

// The three ways of turning the dialog down.
void rejectBy(QWidget *dialog, const QString &way)
{
  // Any text other than "Cancel" and "Escape" ends in close(), the table's "close" among them.
  if (way == "Cancel")
    press(dialog, QDialogButtonBox::Cancel);
  else if (way == "Escape")
    QTest::keyClick(dialog, Qt::Key_Escape);
  else
    dialog->close();
}

} // namespace

// Found by the comparisons of Qt Test, which look in the namespace of the state.
static bool operator==(const State &a, const State &b)
{
  // A field added to State has to be compared here too, or the tests would pass over a difference
  // in it.
  return a.debyeHuckel == b.debyeHuckel && a.onsagerFuoss == b.onsagerFuoss && a.viscosity == b.viscosity;
}

// Gives Qt Test a readable state for its failure message, for example "{1, 1, 0}" for the initial
// one. Qt Test frees the text with delete[], which is why it comes from qstrdup.
static char *toString(const State &state)
{
  return qstrdup(
      QStringLiteral("{%1, %2, %3}").arg(state.debyeHuckel).arg(state.onsagerFuoss).arg(state.viscosity).toLatin1());
}

class NonidealityCorrectionsDialogTest : public QObject {
  Q_OBJECT

private slots:
  void startsWithActivityAndMobilityCorrections();
  void rejectionPutsTheOpeningStateBack_data();
  void rejectionPutsTheOpeningStateBack();
  void acceptanceKeepsTheChanges();
  void viscosityIsConfirmed_data();
  void viscosityIsConfirmed();
  void confirmedViscosityIsUndoneByCancelWithoutAsking();
  void restoredStateIsNotConfirmed();
};

void NonidealityCorrectionsDialogTest::startsWithActivityAndMobilityCorrections()
{
  const NonidealityCorrectionsDialog dialog;
  QCOMPARE(dialog.windowTitle(), QStringLiteral("Set nonideality corrections"));
  QCOMPARE(dialog.state(), (State{true, true, false}));
}

void NonidealityCorrectionsDialogTest::rejectionPutsTheOpeningStateBack_data()
{
  QTest::addColumn<QString>("way");
  QTest::newRow("Cancel") << "Cancel";
  QTest::newRow("Escape") << "Escape";
  QTest::newRow("window's close button") << "close";
}

void NonidealityCorrectionsDialogTest::rejectionPutsTheOpeningStateBack()
{
  QFETCH(QString, way);

  NonidealityCorrectionsDialog dialog;
  ModalBoxAnswerer answerer;
  State whileOpen{};
  answerer.actOnNext([&](QWidget *shown) {
    box(shown, "qcb_debyeHuckel")->click();
    box(shown, "qcb_onsagerFuoss")->click();
    // Read before the dialog is turned down, to show that state() follows the clicks at once:
    // {true, true, false} has become {false, false, false}.
    whileOpen = dialog.state();
    rejectBy(shown, way);
  });

  QCOMPARE(dialog.exec(), int(QDialog::Rejected));
  QCOMPARE(whileOpen, (State{false, false, false}));
  QCOMPARE(dialog.state(), (State{true, true, false}));
}

void NonidealityCorrectionsDialogTest::acceptanceKeepsTheChanges()
{
  NonidealityCorrectionsDialog dialog;
  ModalBoxAnswerer answerer;
  answerer.actOnNext([](QWidget *shown) {
    box(shown, "qcb_debyeHuckel")->click();
    press(shown, QDialogButtonBox::Ok);
  });
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  QCOMPARE(dialog.state(), (State{false, true, false}));

  // The next opening starts from what was accepted, and a cancellation returns to it.
  answerer.actOnNext([](QWidget *shown) {
    // Debye-Hückel was accepted as off, so this click turns it on and the next turns Onsager-Fuoss
    // off. Cancel must bring back {false, true, false}, not the {true, true, false} of a new
    // dialog.
    box(shown, "qcb_debyeHuckel")->click();
    box(shown, "qcb_onsagerFuoss")->click();
    press(shown, QDialogButtonBox::Cancel);
  });
  QCOMPARE(dialog.exec(), int(QDialog::Rejected));
  QCOMPARE(dialog.state(), (State{false, true, false}));

  // Accepted without a change is still accepted.
  answerer.answerNext(QDialogButtonBox::Ok);
  QCOMPARE(dialog.exec(), int(QDialog::Accepted));
  QCOMPARE(dialog.state(), (State{false, true, false}));
}

void NonidealityCorrectionsDialogTest::viscosityIsConfirmed_data()
{
  QTest::addColumn<int>("answer");
  QTest::addColumn<bool>("viscosity");

  QTest::newRow("yes") << int(QDialogButtonBox::Yes) << true;
  QTest::newRow("no") << int(QDialogButtonBox::No) << false;
}

void NonidealityCorrectionsDialogTest::viscosityIsConfirmed()
{
  QFETCH(int, answer);
  QFETCH(bool, viscosity);

  NonidealityCorrectionsDialog dialog;
  ModalBoxAnswerer answerer;
  // The dialog takes the first entry of the queue and the question the second, so both are queued
  // in this order and before exec().
  answerer.actOnNext([](QWidget *shown) {
    box(shown, "qcb_viscosity")->click();
    press(shown, QDialogButtonBox::Ok);
  });
  answerer.answerNext(static_cast<QDialogButtonBox::StandardButton>(answer));

  QCOMPARE(dialog.exec(), int(QDialog::Accepted));

  // The dialog itself is recorded as box 0, which puts the question at index 1.
  QCOMPARE(answerer.boxes().size(), 2);
  const ModalBoxAnswerer::Box &confirmation = answerer.boxes().at(1);
  QCOMPARE(confirmation.title, QStringLiteral("Confirm action"));
  QCOMPARE(confirmation.text, CONFIRMATION);
  QCOMPARE(confirmation.icon, QMessageBox::Warning);
  QVERIFY(confirmation.pressed);
  // Answering No keeps just the viscosity correction off; the dialog is still accepted and the
  // other two stay on.
  QCOMPARE(dialog.state(), (State{true, true, viscosity}));
}

void NonidealityCorrectionsDialogTest::confirmedViscosityIsUndoneByCancelWithoutAsking()
{
  NonidealityCorrectionsDialog dialog;
  ModalBoxAnswerer answerer;
  answerer.actOnNext([](QWidget *shown) {
    box(shown, "qcb_viscosity")->click();
    press(shown, QDialogButtonBox::Cancel);
  });
  answerer.answerNext(QDialogButtonBox::Yes);
  answerer.answerNext(QDialogButtonBox::No); // for a second question, which must not come

  QCOMPARE(dialog.exec(), int(QDialog::Rejected));

  QCOMPARE(answerer.boxes().size(), 2);
  // The question used up the Yes and the No is left. Had Cancel asked again while switching
  // viscosity off, there would be three boxes and no pending answer.
  QCOMPARE(answerer.pendingAnswers(), 1);
  QCOMPARE(dialog.state(), (State{true, true, false}));
}

void NonidealityCorrectionsDialogTest::restoredStateIsNotConfirmed()
{
  NonidealityCorrectionsDialog dialog;
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::No); // for a question, which must not come

  dialog.restoreState({false, true, true});
  // Gives a question that was merely posted to the event loop the chance to appear before the
  // check.
  QCoreApplication::processEvents();

  QVERIFY(answerer.boxes().isEmpty());
  QCOMPARE(dialog.state(), (State{false, true, true}));
}

ZLX_TEST_MAIN(NonidealityCorrectionsDialogTest)
#include "nonidealitycorrectionsdialogtest.moc"
