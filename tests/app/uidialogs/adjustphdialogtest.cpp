/*
 * Drives the pH dialog over an acetic acid and sodium buffer and checks both what it shows and
 * what it leaves in the composition. A double click on a constituent's name searches for the
 * concentration that gives the target pH, and a concentration typed into the table recomputes the
 * pH. Both write to the composition while the dialog is still open, so the tests also check that
 * leaving without Ok puts the old values back. Form gathers the widgets and table actions they
 * share. A dialog must be active before its cells are used, and answers to message boxes must be
 * queued before the step that raises them.
 */
#include "adjustphdialog.h"

#include "acetatebuffer.h"
#include "cellediting.h"
#include "copiableitemstableview.h"
#include "doubleclick.h"
#include "floatingvaluelineedit.h"
#include "modalboxanswerer.h"
#include "requiredchild.h"
#include "testmain.h"

#include <QDialogButtonBox>
#include <QPushButton>

using testing_support::AcetateBuffer;
using testing_support::child;

// The pH values are derived in adjustph_reference.py: acetic acid 20 mmol/L (pKa 4.76) with
// sodium 10 mmol/L has pH 4.7615042, with 15 mmol/L 5.2377911, and pH 5 needs 12.6848677 mmol/L;
// no sodium above 1e-6 mmol/L brings it below pH 3.2358860.

namespace {

// Acetic acid is row 0 of the dialog's table. Form's row arguments count the same way, with the
// name in column 0 and the concentration in column 1.
constexpr int SODIUM_ROW = 1;
// The search stops within 1e-6 of the target pH, where 1 pH unit takes about 13 mmol/L.
constexpr double CONCENTRATION_TOLERANCE = 1e-4;

// The widgets of a dialog under test, shown and active.
class Form {
public:
  // Only looks the widgets up by object name; tests that click or type call show() on the dialog
  // themselves.
  explicit Form(AdjustpHDialog &dialog)
      : dialog(dialog), targetpH(child<FloatingValueLineEdit>(dialog, "qle_targetpH")),
        currentpH(child<QLineEdit>(dialog, "qle_currentpH")),
        table(child<CopiableItemsTableView>(dialog, "qtbv_bgeConstituents")),
        calcpH(child<QPushButton>(dialog, "qpb_calcpH")), buttons(child<QDialogButtonBox>(dialog, "buttonBox"))
  {
  }

  // This is the gesture that starts the adjustment: the dialog takes the target pH field as it
  // stands and varies the constituent of this row.
  void doubleClickName(int row) const
  {
    doubleClick(table->viewport(), Qt::LeftButton, table->visualRect(table->model()->index(row, 0)).center());
  }

  void typeConcentration(int row, const QString &text) const
  {
    testing_support::typeIntoCellAndCommit(*table, table->model()->index(row, 1), text);
  }

  // Gives the cell's number as text, so a stored 10.0 reads as "10".
  QString shownConcentration(int row) const { return table->model()->index(row, 1).data().toString(); }

  // The reference and the pointers belong to the dialog, so a Form must not be used after its
  // dialog is gone.
  AdjustpHDialog &dialog;
  FloatingValueLineEdit *const targetpH;
  QLineEdit *const currentpH;
  CopiableItemsTableView *const table;
  QPushButton *const calcpH;
  QDialogButtonBox *const buttons;
};

// Returns the result instead of checking it here, so that QVERIFY in the calling test ends that
// test when the window does not become active.
bool show(QDialog &dialog)
{
  dialog.show();
  dialog.activateWindow();
  return QTest::qWaitForWindowActive(&dialog);
}

} // namespace

// Every test builds its own buffer and dialog, so a concentration changed in one test or data row
// does not reach the next.
class AdjustpHDialogTest : public QObject {
  Q_OBJECT

private slots:
  void showsTheBGEAndItsComputedpH();
  void failedpHCalculationKeepsThepHGiven();
  void invalidTargetChangesNothing_data();
  void invalidTargetChangesNothing();
  void adjustmentIsKeptOnlyByOk_data();
  void adjustmentIsKeptOnlyByOk();
  void typedConcentrationUpdatesThepH_data();
  void typedConcentrationUpdatesThepH();
  void resetRestoresTheConcentrationsButNotThepH();
  void unreachableTargetLeavesTheBGE();
};

void AdjustpHDialogTest::showsTheBGEAndItsComputedpH()
{
  AcetateBuffer bge;
  AdjustpHDialog dialog(bge.backgroundProxy, false, false, 7.0);
  const Form form(dialog);

  QCOMPARE(dialog.windowTitle(), QStringLiteral("Adjust BGE pH"));
  QCOMPARE(dialog.objectName(), QStringLiteral("AdjustpHDialog"));
  // Computed when the dialog is made, whatever pH it was given.
  QCOMPARE(form.currentpH->text(), QStringLiteral("4.7615"));
  QVERIFY(form.currentpH->isReadOnly());
  QCOMPARE(form.table->model()->rowCount(), 2);
  QCOMPARE(form.table->model()->index(0, 0).data().toString(), QStringLiteral("acetic acid"));
  QCOMPARE(form.shownConcentration(SODIUM_ROW), QStringLiteral("10"));
  QCOMPARE(form.table->selectionMode(), QAbstractItemView::SingleSelection);
  QVERIFY(form.buttons->button(QDialogButtonBox::Ok) != nullptr);
  QVERIFY(form.buttons->button(QDialogButtonBox::Close) != nullptr);
  QVERIFY(form.buttons->button(QDialogButtonBox::Reset) != nullptr);
}

void AdjustpHDialogTest::failedpHCalculationKeepsThepHGiven()
{
  // Acetic acid at 1000 mol/L with Debye-Hueckel activities is beyond the solver.
  AcetateBuffer bge;
  bge.backgroundProxy.setConcentrations(AcetateBuffer::ACETIC_ACID, {1e6, 20.0});
  ModalBoxAnswerer answerer;
  // The pH is calculated in the dialog's constructor, so the answer has to be queued before the
  // dialog is made.
  answerer.answerNext(QDialogButtonBox::Ok);

  AdjustpHDialog dialog(bge.backgroundProxy, true, false, 7.25);

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Failed to calculate pH"));
  QCOMPARE(answerer.boxes().at(0).text, QStringLiteral("Error returned: Solver failure: E_NRS_STUCK"));
  // With no computed value to show, the field falls back to the 7.25 passed in, not to a blank or
  // a zero.
  QCOMPARE(Form(dialog).currentpH->text(), QStringLiteral("7.25"));
}

void AdjustpHDialogTest::invalidTargetChangesNothing_data()
{
  QTest::addColumn<QString>("target");
  QTest::newRow("not a number") << "abc";
  QTest::newRow("empty") << "";
}

void AdjustpHDialogTest::invalidTargetChangesNothing()
{
  QFETCH(QString, target);

  AcetateBuffer bge;
  AdjustpHDialog dialog(bge.backgroundProxy, false, false, 7.0);
  QVERIFY(show(dialog));
  const Form form(dialog);
  form.targetpH->setText(target);
  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok);

  form.doubleClickName(SODIUM_ROW);

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Invalid input"));
  QCOMPARE(answerer.boxes().at(0).text, QStringLiteral("Invalid pH value"));
  // The pair is the BGE concentration followed by the one in the sample. Neither may move when the
  // target cannot be read.
  QCOMPARE(bge.concentrations(AcetateBuffer::SODIUM), (std::vector<double>{10.0, 7.0}));
  QCOMPARE(form.currentpH->text(), QStringLiteral("4.7615"));
}

void AdjustpHDialogTest::adjustmentIsKeptOnlyByOk_data()
{
  QTest::addColumn<QString>("end");
  QTest::addColumn<int>("result");
  QTest::addColumn<bool>("kept");

  QTest::newRow("Ok") << "Ok" << int(QDialog::Accepted) << true;
  QTest::newRow("Close") << "Close" << int(QDialog::Rejected) << false;
  // QDialog turns both Escape and closing the window into a rejection, so these rows expect the
  // same as Close.
  QTest::newRow("Escape") << "Escape" << int(QDialog::Rejected) << false;
  QTest::newRow("window's close button") << "window" << int(QDialog::Rejected) << false;
}

void AdjustpHDialogTest::adjustmentIsKeptOnlyByOk()
{
  QFETCH(QString, end);
  QFETCH(int, result);
  QFETCH(bool, kept);

  AcetateBuffer bge;
  AdjustpHDialog dialog(bge.backgroundProxy, false, false, 7.0);
  QVERIFY(show(dialog));
  const Form form(dialog);
  form.targetpH->setText(QStringLiteral("5"));

  form.doubleClickName(SODIUM_ROW);

  // Read before the dialog ends, as this is the value that Ok must keep and the other endings must
  // discard.
  const std::vector<double> adjusted = bge.concentrations(AcetateBuffer::SODIUM);
  // A pH error of 1e-6 at about 13 mmol/L per pH unit is about 1.3e-5 mmol/L, well inside the
  // tolerance of 1e-4.
  QVERIFY(std::abs(adjusted.at(0) - 12.6848677) < CONCENTRATION_TOLERANCE);
  // The adjustment touches sodium's BGE concentration only; its sample concentration stays at 7,
  // and acetic acid, checked below, keeps both of its values.
  QCOMPARE(adjusted.at(1), 7.0);
  // The pH reached may miss 5 by up to 1e-6, which the rounding of the display hides.
  QCOMPARE(form.currentpH->text(), QStringLiteral("5"));
  QCOMPARE(form.table->model()->index(SODIUM_ROW, 1).data().toDouble(), adjusted.at(0));
  QCOMPARE(bge.concentrations(AcetateBuffer::ACETIC_ACID), (std::vector<double>{20.0, 20.0}));

  if (end == "Ok")
    form.buttons->button(QDialogButtonBox::Ok)->click();
  else if (end == "Close")
    form.buttons->button(QDialogButtonBox::Close)->click();
  else if (end == "Escape")
    QTest::keyClick(&dialog, Qt::Key_Escape);
  else
    dialog.close();

  QVERIFY(!dialog.isVisible());
  QCOMPARE(dialog.result(), result);
  // The adjusted value was already in the composition before the dialog closed, so a rejected
  // dialog has to restore 10 actively.
  QCOMPARE(bge.concentrations(AcetateBuffer::SODIUM), kept ? adjusted : (std::vector<double>{10.0, 7.0}));
  QCOMPARE(bge.concentrations(AcetateBuffer::ACETIC_ACID), (std::vector<double>{20.0, 20.0}));
}

void AdjustpHDialogTest::typedConcentrationUpdatesThepH_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<double>("stored");
  QTest::addColumn<QString>("pH");

  // The reference pH for 15 mmol/L is 5.2377911, shown rounded to four decimals as 5.2378.
  QTest::newRow("a concentration") << "15" << 15.0 << "5.2378";
  // The number parser takes these; the concentration stays as it was.
  QTest::newRow("nan") << "nan" << 10.0 << "4.7615";
  QTest::newRow("inf") << "inf" << 10.0 << "4.7615";
}

void AdjustpHDialogTest::typedConcentrationUpdatesThepH()
{
  QFETCH(QString, typed);
  QFETCH(double, stored);
  QFETCH(QString, pH);

  AcetateBuffer bge;
  AdjustpHDialog dialog(bge.backgroundProxy, false, false, 7.0);
  QVERIFY(show(dialog));
  const Form form(dialog);

  form.typeConcentration(SODIUM_ROW, typed);

  QCOMPARE(bge.concentrations(AcetateBuffer::SODIUM), (std::vector<double>{stored, 7.0}));
  QCOMPARE(form.currentpH->text(), pH);

  // Typed concentrations are undone by Close just as those found by the search are.
  form.buttons->button(QDialogButtonBox::Close)->click();
  QCOMPARE(bge.concentrations(AcetateBuffer::SODIUM), (std::vector<double>{10.0, 7.0}));
}

void AdjustpHDialogTest::resetRestoresTheConcentrationsButNotThepH()
{
  AcetateBuffer bge;
  AdjustpHDialog dialog(bge.backgroundProxy, false, false, 7.0);
  QVERIFY(show(dialog));
  const Form form(dialog);
  form.typeConcentration(SODIUM_ROW, QStringLiteral("15"));
  QCOMPARE(form.currentpH->text(), QStringLiteral("5.2378"));

  form.buttons->button(QDialogButtonBox::Reset)->click();

  QVERIFY(dialog.isVisible());
  QCOMPARE(bge.concentrations(AcetateBuffer::SODIUM), (std::vector<double>{10.0, 7.0}));
  QCOMPARE(form.shownConcentration(SODIUM_ROW), QStringLiteral("10"));
  // This pH still belongs to the 15 mmol/L typed before. Reset puts back the concentrations
  // without calculating, so the two disagree until the pH is calculated again below.
  QCOMPARE(form.currentpH->text(), QStringLiteral("5.2378"));

  form.calcpH->click();
  QCOMPARE(form.currentpH->text(), QStringLiteral("4.7615"));
}

void AdjustpHDialogTest::unreachableTargetLeavesTheBGE()
{
  AcetateBuffer bge;
  AdjustpHDialog dialog(bge.backgroundProxy, false, false, 7.0);
  QVERIFY(show(dialog));
  const Form form(dialog);
  // Even with almost no sodium the buffer stays above pH 3.2358860, so a target of 2 has no
  // solution and the search runs out of iterations.
  form.targetpH->setText(QStringLiteral("2"));
  ModalBoxAnswerer answerer;
  // Starts at a value other than PlainText, so the later comparison fails if the action never ran.
  Qt::TextFormat format = Qt::AutoText;
  answerer.actOnNext([&format](QWidget *box) {
    format = qobject_cast<QMessageBox *>(box)->textFormat();
    qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
  });

  form.doubleClickName(SODIUM_ROW);

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Failed to adjust pH"));
  QCOMPARE(answerer.boxes().at(0).text,
           QStringLiteral("Maximum number of iterations exceeded\n\nNote that it may not be possible to achieve the "
                          "target pH by adjusting the concentration of sodium."));
  QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Warning);
  // The name is shown as it was typed.
  QCOMPARE(format, Qt::PlainText);
  // The search tries other concentrations on its way; after a failure the composition must hold
  // the one it started from, and the pH shown must still match it.
  QCOMPARE(bge.concentrations(AcetateBuffer::SODIUM), (std::vector<double>{10.0, 7.0}));
  QCOMPARE(form.currentpH->text(), QStringLiteral("4.7615"));
}

// The moc output is included after this because the Q_OBJECT class is defined in this source file
// and not in a header.
ZLX_TEST_MAIN(AdjustpHDialogTest)
#include "adjustphdialogtest.moc"
