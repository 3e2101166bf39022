/*
 * Drives ComplexationManager on a background and a sample composition and checks the dialogs it
 * opens, the changes it makes to both compositions and the hues it gives to constituents that
 * complex. The manager's calls return after their dialogs are closed, so each test queues its
 * answers in a ModalBoxAnswerer first, in the order in which the boxes will open, and inspects the
 * recorded boxes afterwards. Text snapshots from describe and formsText show what changed or
 * stayed, and a spy on complexationStatusChanged counts the notifications.
 */
#include "complexationmanager.h"
#include "editcomplexationform.h"
#include "gdmbuilder.h"
#include "modalboxanswerer.h"
#include "twocompositions.h"

#include "testmain.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QSignalSpy>

using namespace testing_support;

namespace {

/*!
 * BGE: nucleus M (charges 0..2) complexing ligand A (-1..0), free nuclei F (0..1) and G (-1..1)
 * and free ligand K (-2..-1). Analytes: free ligand C (-1) and ligand D (-1..-1) complexing M.
 */
struct System : TwoCompositions {
  // Background constituents are in both compositions, the first number being the BGE concentration
  // and the second the sample one: A reads A=4 in the BGE and A=5 in the sample. Analytes are in
  // the sample only and so take one number. Both partners are added before complex() links them.
  System()
  {
    addBackground(gdmNucleus("M", 0, 2), 2.0, 3.0);
    addBackground(gdmLigand("A", -1, 0), 4.0, 5.0);
    addBackground(gdmNucleus("F", 0, 1), 6.0, 7.0);
    addBackground(gdmNucleus("G", -1, 1), 8.0, 9.0);
    addBackground(gdmLigand("K", -2, -1), 1.0, 1.5);
    addAnalyte(gdmLigand("C", -1, -1), 0.5);
    addAnalyte(gdmLigand("D", -1, -1), 0.25);
    // Kxs 0.01 of the neutral complex, mobility 0.
    complex("M", "A", gdmComplexation({gdmComplexForm(1, -1, {2.0})}));
    // D is an analyte, so this complexation exists in the sample alone. It reads back as "(2,-1)
    // pB 3 u 10".
    complex("M", "D", gdmComplexation({gdmComplexForm(2, -1, {3.0})}));
  }
};

// What formsText gives for the M-A complexation set up in System, used to show that an edit of
// another pair left it alone.
const QString M_A_FORMS = "(1,-1) pB 2 u 0";

// Gives null for a dialog that is not a QMessageBox. buttonTexts and press use the result
// directly, so they are meant for message boxes and not for the editor.
QMessageBox *messageBox(QWidget *box) { return qobject_cast<QMessageBox *>(box); }

QStringList buttonTexts(QWidget *box)
{
  QStringList texts;
  for (const QAbstractButton *button : messageBox(box)->buttons())
    texts << button->text();
  return texts;
}

// The text must match exactly, including a doubled ampersand. QFAIL records the failure but
// returns from this function only, not from the test that queued the callback.
void press(QWidget *box, const QString &text)
{
  for (QAbstractButton *button : messageBox(box)->buttons()) {
    if (button->text() == text) {
      button->click();
      return;
    }
  }
  QFAIL(qPrintable("no button " + text));
}

/*! What the editor showed when it was opened. */
struct EditorSeen {
  QStringList ligands;
  QString current;
  // No row count is -1, so a callback that did not run cannot pass for an editor with an empty
  // table.
  int nucleusRows = -1;
};

// value(k) gives a default Box when fewer boxes were shown, so a missing box ends in a failed
// comparison instead of an access out of range.
ModalBoxAnswerer::Box box(const ModalBoxAnswerer &answerer, const int k) { return answerer.boxes().value(k); }

} // namespace

class ComplexationManagerTest : public QObject {
  Q_OBJECT

private slots:
  void dropOnItselfIsRefused();
  void dropOfAnUnknownNameDoesNothing_data();
  void dropOfAnUnknownNameDoesNothing();
  void typeConflictOffersToConvertWhatDoesNotComplex_data();
  void typeConflictOffersToConvertWhatDoesNotComplex();
  void conversionKeepsConcentrationsAndOpensTheEditor_data();
  void conversionKeepsConcentrationsAndOpensTheEditor();
  void ligandDroppedOnItsNucleusShowsItsParameters();
  void refusedStoreShowsTheEditorAgain_data();
  void refusedStoreShowsTheEditorAgain();
  void editFromTheTable();
  void complexesAnswersFromTheSample_data();
  void complexesAnswersFromTheSample();
  void groupsGetTheHuesOfTheirIds();
  void refreshKeepsTheHuesOfGroupsThatRemain();
};

void ComplexationManagerTest::dropOnItselfIsRefused()
{
  System system;
  const QString before = system.describe();
  ComplexationManager manager(system.background, system.sample);
  // The spy is attached after the manager is built, so it counts only what the drop causes.
  QSignalSpy changed(&manager, &ComplexationManager::complexationStatusChanged);

  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok);
  manager.makeComplexation("M", "M");

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(box(answerer, 0).title, QStringLiteral("Invalid input"));
  QCOMPARE(box(answerer, 0).text, QStringLiteral("Constituent cannot form a complex with itself"));
  QCOMPARE(box(answerer, 0).icon, QMessageBox::Information);
  QCOMPARE(system.describe(), before);
  QCOMPARE(changed.size(), 0);
}

void ComplexationManagerTest::dropOfAnUnknownNameDoesNothing_data()
{
  QTest::addColumn<QString>("dragged");
  QTest::addColumn<QString>("target");

  // An empty target stands for a drop that hit no row.
  QTest::newRow("between rows") << "A"
                                << "";
  QTest::newRow("unknown dragged") << "X"
                                   << "M";
  // The refusal of a constituent dropped on itself needs a known name: M on M brings a message, X
  // on X brings nothing.
  QTest::newRow("unknown on itself") << "X"
                                     << "X";
}

void ComplexationManagerTest::dropOfAnUnknownNameDoesNothing()
{
  QFETCH(QString, dragged);
  QFETCH(QString, target);

  System system;
  const QString before = system.describe();
  ComplexationManager manager(system.background, system.sample);
  ModalBoxAnswerer answerer;
  // Nothing should open here. The queued answer is there to close a box that opens all the same,
  // so that the test fails on the count instead of waiting for input.
  answerer.answerNext(QDialogButtonBox::Cancel);
  manager.makeComplexation(dragged.toStdString(), target.toStdString());
  // Running the event loop for 30 ms lets a box that opens with a delay appear before the boxes
  // are counted.
  QTest::qWait(30);

  QCOMPARE(answerer.boxes().size(), 0);
  QCOMPARE(system.describe(), before);
}

void ComplexationManagerTest::typeConflictOffersToConvertWhatDoesNotComplex_data()
{
  QTest::addColumn<QString>("dragged");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QStringList>("buttons");

  // Both are nuclei and neither complexes anything, so either may be converted. The button of the
  // dragged constituent comes first.
  QTest::newRow("two free nuclei") << "F"
                                   << "G"
                                   << QStringList{"Convert \"F\" to ligand", "Convert \"G\" to ligand", "Cancel"};
  QTest::newRow("two free ligands") << "C"
                                    << "K"
                                    << QStringList{"Convert \"C\" to nucleus", "Convert \"K\" to nucleus", "Cancel"};
  // M already complexes A and D, and converting it would break those pairs, so only F gets a
  // button.
  QTest::newRow("complexed nucleus on a free one") << "M"
                                                   << "F" << QStringList{"Convert \"F\" to ligand", "Cancel"};
  // D and A both complex M, which leaves nothing to convert and only Cancel to press.
  QTest::newRow("two complexed ligands") << "D"
                                         << "A" << QStringList{"Cancel"};
  // The name reads as typed: a single & would mark a shortcut.
  QTest::newRow("name with an ampersand")
      << "F&G"
      << "F" << QStringList{"Convert \"F&&G\" to ligand", "Convert \"F\" to ligand", "Cancel"};
}

void ComplexationManagerTest::typeConflictOffersToConvertWhatDoesNotComplex()
{
  QFETCH(QString, dragged);
  QFETCH(QString, target);
  QFETCH(QStringList, buttons);

  System system;
  // Added before the snapshot and for every row, though only the last row drags it. As a nucleus
  // it conflicts with nucleus F.
  system.addAnalyte(gdmNucleus("F&G", 0, 1));
  const QString before = system.describe();
  ComplexationManager manager(system.background, system.sample);
  QSignalSpy changed(&manager, &ComplexationManager::complexationStatusChanged);

  ModalBoxAnswerer answerer;
  QStringList offered;
  // The texts are copied while the box is open; the widget pointer is not used after the callback.
  answerer.actOnNext([&offered](QWidget *conflict) {
    offered = buttonTexts(conflict);
    press(conflict, "Cancel");
  });
  manager.makeComplexation(dragged.toStdString(), target.toStdString());

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(box(answerer, 0).title, QStringLiteral("Constituent types conflict"));
  QCOMPARE(box(answerer, 0).text, QStringLiteral("Constituents have incompatible types to form a complexation "
                                                 "relationship. What do you want to do?"));
  QCOMPARE(box(answerer, 0).icon, QMessageBox::Question);
  QCOMPARE(offered, buttons);
  QCOMPARE(system.describe(), before);
  QCOMPARE(changed.size(), 0);
}

void ComplexationManagerTest::conversionKeepsConcentrationsAndOpensTheEditor_data()
{
  QTest::addColumn<QString>("dragged");
  QTest::addColumn<QString>("target");
  QTest::addColumn<QString>("button");
  QTest::addColumn<QString>("ligand");
  QTest::addColumn<int>("nucleusRows");
  QTest::addColumn<QString>("after");

  // nucleusRows is the number of charges of the partner that remains a nucleus: F with 0..1 gives
  // 2, G with -1..1 gives 3 and C with -1..-1 gives 1. In the after text only the letter of the
  // converted constituent changes, in both compositions if it belongs to the BGE, while all
  // concentrations and existing complexations stay.
  QTest::newRow("target to ligand") << "F"
                                    << "G"
                                    << "Convert \"G\" to ligand"
                                    << "G" << 2
                                    << "BGE: L:A N:F L:G L:K N:M | M-A(1,-1) | A=4 F=6 G=8 K=1 M=2\n"
                                       "sample: L:A L:C L:D N:F L:G L:K N:M | M-A(1,-1) M-D(2,-1) | "
                                       "A=5 C=0.5 D=0.25 F=7 G=9 K=1.5 M=3";
  QTest::newRow("dragged to ligand") << "F"
                                     << "G"
                                     << "Convert \"F\" to ligand"
                                     << "F" << 3
                                     << "BGE: L:A L:F N:G L:K N:M | M-A(1,-1) | A=4 F=6 G=8 K=1 M=2\n"
                                        "sample: L:A L:C L:D L:F N:G L:K N:M | M-A(1,-1) M-D(2,-1) | "
                                        "A=5 C=0.5 D=0.25 F=7 G=9 K=1.5 M=3";
  // C is in the sample only, so the BGE line is the same as before the conversion.
  QTest::newRow("analyte to nucleus") << "C"
                                      << "K"
                                      << "Convert \"C\" to nucleus"
                                      << "K" << 1
                                      << "BGE: L:A N:F N:G L:K N:M | M-A(1,-1) | A=4 F=6 G=8 K=1 M=2\n"
                                         "sample: L:A N:C L:D N:F N:G L:K N:M | M-A(1,-1) M-D(2,-1) | "
                                         "A=5 C=0.5 D=0.25 F=7 G=9 K=1.5 M=3";
}

void ComplexationManagerTest::conversionKeepsConcentrationsAndOpensTheEditor()
{
  QFETCH(QString, dragged);
  QFETCH(QString, target);
  QFETCH(QString, button);
  QFETCH(QString, ligand);
  QFETCH(int, nucleusRows);
  QFETCH(QString, after);

  System system;
  ComplexationManager manager(system.background, system.sample);
  QSignalSpy changed(&manager, &ComplexationManager::complexationStatusChanged);

  ModalBoxAnswerer answerer;
  // Two actions are queued because one drop opens two boxes in turn: the conflict question, then
  // the editor for the pair that has become possible.
  answerer.actOnNext([&button](QWidget *conflict) { press(conflict, button); });
  EditorSeen seen;
  answerer.actOnNext([&seen](QWidget *dialog) {
    const EditComplexationForm form(dialog);
    // The form is read before it is cancelled, as the dialog closes with that call.
    seen = {form.ligandNames(), form.currentLigand(), form.model()->rowCount()};
    form.cancel();
  });
  manager.makeComplexation(dragged.toStdString(), target.toStdString());

  QCOMPARE(answerer.boxes().size(), 2);
  QCOMPARE(box(answerer, 1).title, QStringLiteral("Edit complexation"));
  // The nucleus had no ligands before, so the editor lists just the one from this drop.
  QCOMPARE(seen.ligands, QStringList{ligand});
  QCOMPARE(seen.current, ligand);
  QCOMPARE(seen.nucleusRows, nucleusRows);
  // The conversion stays when the editor is cancelled, and is told like any change.
  QCOMPARE(system.describe(), after);
  // Only a lower bound is checked: the conversion has to be announced, but the number of signals
  // is left open.
  QVERIFY(changed.size() >= 1);
  // Cancelling stored no complexation, so the new pair has no group and the ligand no hue.
  QVERIFY(manager.complexationStatus(ligand.toStdString()).empty());
}

void ComplexationManagerTest::ligandDroppedOnItsNucleusShowsItsParameters()
{
  System system;
  ComplexationManager manager(system.background, system.sample);
  // Runs before the spy is attached, because refreshAll emits complexationStatusChanged itself and
  // would spoil the count of 1 below.
  manager.refreshAll();
  QSignalSpy changed(&manager, &ComplexationManager::complexationStatusChanged);

  ModalBoxAnswerer answerer;
  EditorSeen seen;
  QString kxsShown;
  answerer.actOnNext([&](QWidget *dialog) {
    const EditComplexationForm form(dialog);
    seen = {form.ligandNames(), form.currentLigand(), form.model()->rowCount()};
    kxsShown = form.kxs(1, -1);
    // Arguments are nucleus charge, ligand charge, mobilities and Kxs. Kxs 100 is stored as pB =
    // -log10(100) = -2.
    QVERIFY(form.type(0, -1, "10", "100"));
    form.ok();
  });
  manager.makeComplexation("A", "M");

  QCOMPARE(answerer.boxes().size(), 1);
  // The editor opens for the whole nucleus: D is listed too, although only A was dropped, and A is
  // the one selected.
  QCOMPARE(seen.ligands, QStringList({"A", "D"}));
  QCOMPARE(seen.current, QStringLiteral("A"));
  QCOMPARE(kxsShown, QStringLiteral("0.01"));
  // Kxs 100: pB -2; both compositions hold M and A.
  const QString stored = "(0,-1) pB -2 u 10 (1,-1) pB 2 u 0";
  QCOMPARE(formsText(system.background, "M", "A"), stored);
  QCOMPARE(formsText(system.sample, "M", "A"), stored);
  // D was listed but not edited, and accepting the editor must leave its parameters as they were.
  QCOMPARE(formsText(system.sample, "M", "D"), QStringLiteral("(2,-1) pB 3 u 10"));
  QCOMPARE(changed.size(), 1);
  // M is the only nucleus that complexes, so its group has id 0 and hue 225.
  QCOMPARE(manager.complexationStatus("M"), std::vector<int>{225});
}

void ComplexationManagerTest::refusedStoreShowsTheEditorAgain_data()
{
  QTest::addColumn<bool>("corrected");

  QTest::newRow("then cancelled") << false;
  QTest::newRow("then corrected") << true;
}

void ComplexationManagerTest::refusedStoreShowsTheEditorAgain()
{
  QFETCH(bool, corrected);

  System system;
  const QString before = system.describe();
  ComplexationManager manager(system.background, system.sample);
  QSignalSpy changed(&manager, &ComplexationManager::complexationStatusChanged);

  ModalBoxAnswerer answerer;
  answerer.actOnNext([](QWidget *dialog) {
    const EditComplexationForm form(dialog);
    // Three mobilities against two Kxs: the editor accepts the text, and the mismatch is found
    // when the values are to be stored.
    QVERIFY(form.type(0, -1, "10;20;30", "100;10"));
    form.ok();
  });
  // Closes the message about the mismatch, which comes between the two showings of the editor.
  answerer.answerNext(QDialogButtonBox::Ok);
  QString mobilitiesKept;
  QString kxsKept;
  answerer.actOnNext([&](QWidget *dialog) {
    const EditComplexationForm form(dialog);
    // Read before anything is typed again, to show that the refused input is still there for the
    // user to correct.
    mobilitiesKept = form.mobilities(0, -1);
    kxsKept = form.kxs(0, -1);
    if (corrected) {
      QVERIFY(form.type(0, -1, "10;20", "100;10"));
      form.ok();
    } else {
      form.cancel();
    }
  });
  manager.makeComplexation("C", "M");

  QCOMPARE(answerer.boxes().size(), 3);
  QCOMPARE(box(answerer, 0).title, QStringLiteral("Edit complexation"));
  QCOMPARE(box(answerer, 1).title, QStringLiteral("Invalid complexation parameters"));
  QCOMPARE(box(answerer, 1).text, QStringLiteral("Mismatching number of mobilities and pBs"));
  QCOMPARE(box(answerer, 2).title, QStringLiteral("Edit complexation"));
  QCOMPARE(mobilitiesKept, QStringLiteral("10;20;30"));
  QCOMPARE(kxsKept, QStringLiteral("100;10"));

  // Holds for both rows: neither the refused attempt nor the corrected one may touch the other
  // complexation of M.
  for (const gdm::GDM *composition : {&system.background, &system.sample})
    QCOMPARE(formsText(*composition, "M", "A"), M_A_FORMS);
  if (corrected) {
    // Kxs 100 and 10: pB -2 and -1; C is an analyte, so the BGE has no such complexation.
    QCOMPARE(formsText(system.sample, "M", "C"), QStringLiteral("(0,-1) pB -2;-1 u 10;20"));
    QCOMPARE(formsText(system.background, "M", "C"), QStringLiteral("none"));
    QCOMPARE(changed.size(), 1);
    // The test never calls a refresh, so the hue shows that storing the parameters updates the
    // groups as well.
    QCOMPARE(manager.complexationStatus("C"), std::vector<int>{225});
  } else {
    // After a refusal and a cancel nothing may be half stored, and no change is announced.
    QCOMPARE(system.describe(), before);
    QCOMPARE(changed.size(), 0);
  }
}

void ComplexationManagerTest::editFromTheTable()
{
  System system;
  ComplexationManager manager(system.background, system.sample);
  manager.refreshAll();
  QSignalSpy changed(&manager, &ComplexationManager::complexationStatusChanged);

  ModalBoxAnswerer answerer;
  // One answer covers both calls below: the ligand A brings a message, while the unknown X opens
  // nothing, which the count of 1 confirms.
  answerer.answerNext(QDialogButtonBox::Ok);
  manager.editComplexation("A");
  manager.editComplexation("X");
  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(box(answerer, 0).title, QStringLiteral("Invalid input"));
  QCOMPARE(box(answerer, 0).text, QStringLiteral("Please use nuclei to edit complexations"));

  // The nucleus's editor has its ligands only; removing them all and accepting erases them.
  EditorSeen seen;
  answerer.actOnNext([&seen](QWidget *dialog) {
    const EditComplexationForm form(dialog);
    seen = {form.ligandNames(), form.currentLigand(), form.model()->rowCount()};
    // Called twice because M has two ligands, D and A.
    form.removeLigand();
    form.removeLigand();
    form.ok();
  });
  manager.editComplexation("M");

  QCOMPARE(answerer.boxes().size(), 2);
  QCOMPARE(seen.ligands, QStringList({"A", "D"}));
  // With no ligand dropped, the editor opens on D, the last in the list, whereas dropping A on M
  // selects A.
  QCOMPARE(seen.current, QStringLiteral("D"));
  // The empty place between the bars is the list of complexations. The constituents, their types
  // and their concentrations outlive the removal.
  QCOMPARE(system.describe(), QStringLiteral("BGE: L:A N:F N:G L:K N:M |  | A=4 F=6 G=8 K=1 M=2\n"
                                             "sample: L:A L:C L:D N:F N:G L:K N:M |  | "
                                             "A=5 C=0.5 D=0.25 F=7 G=9 K=1.5 M=3"));
  QCOMPARE(changed.size(), 1);
  QVERIFY(!manager.complexes("M"));
  // The hues go with the accepted edit, without a refresh called from the test.
  QVERIFY(manager.complexationStatus("M").empty());
  QVERIFY(manager.complexationStatus("A").empty());
}

void ComplexationManagerTest::complexesAnswersFromTheSample_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("complexes");

  QTest::newRow("BGE nucleus") << "M" << true;
  QTest::newRow("BGE ligand") << "A" << true;
  // M-D is not in the BGE, so this row would be false if the answer came from the background.
  QTest::newRow("analyte ligand") << "D" << true;
  QTest::newRow("free nucleus") << "F" << false;
  QTest::newRow("free ligand") << "C" << false;
  QTest::newRow("unknown") << "X" << false;
}

void ComplexationManagerTest::complexesAnswersFromTheSample()
{
  QFETCH(QString, name);
  QFETCH(bool, complexes);

  System system;
  // No refresh is called, so the answer cannot depend on groups having been assigned beforehand.
  const ComplexationManager manager(system.background, system.sample);
  QCOMPARE(manager.complexes(name.toStdString()), complexes);
}

void ComplexationManagerTest::groupsGetTheHuesOfTheirIds()
{
  // Nuclei N0 ... N8 each complex ligand L; K and the free nucleus F complex nothing.
  TwoCompositions system;
  system.addBackground(gdmLigand("L", -1, -1));
  system.addBackground(gdmLigand("K", -1, -1));
  system.addAnalyte(gdmNucleus("F", 1, 1));
  for (int k = 0; k < 9; ++k) {
    const std::string nucleus = "N" + std::to_string(k);
    system.addAnalyte(gdmNucleus(nucleus, 1, 1));
    system.complex(nucleus, "L", gdmComplexation({gdmComplexForm(1, -1, {2.0})}));
  }
  ComplexationManager manager(system.background, system.sample);
  QSignalSpy changed(&manager, &ComplexationManager::complexationStatusChanged);
  // Hues are not worked out on construction: until the first refresh even a complexing nucleus has
  // none.
  QVERIFY(manager.complexationStatus("N0").empty());
  manager.refreshAll();
  // One signal for the whole refresh, not one for each of the nine groups.
  QCOMPARE(changed.size(), 1);

  // Hue of id k = (105 + step(0) + ... + step(k)) mod 360, step 120 but at ids 3, 6 (k a multiple
  // of 3): 120 / (2k / 3) = 60 and 30. 225, 345, 465 = 105, 165, 285, 405 = 45, 75, 195, 315.
  const std::vector<int> hues{225, 345, 105, 165, 285, 45, 75, 195, 315};
  for (int k = 0; k < 9; ++k)
    QCOMPARE(manager.complexationStatus("N" + std::to_string(k)), std::vector<int>{hues[k]});
  // A ligand gets one hue for each nucleus it complexes, in name order of the nuclei, which is the
  // order of ids here.
  QCOMPARE(manager.complexationStatus("L"), hues);
  QVERIFY(manager.complexationStatus("K").empty());
  QVERIFY(manager.complexationStatus("F").empty());
}

void ComplexationManagerTest::refreshKeepsTheHuesOfGroupsThatRemain()
{
  // Nuclei N1 ... N4 each complex ligand L; N2 also complexes ligand J.
  TwoCompositions system;
  system.addBackground(gdmLigand("L", -1, -1));
  system.addBackground(gdmLigand("J", -1, -1));
  for (const std::string nucleus : {"N1", "N2", "N3", "N4"}) {
    system.addBackground(gdmNucleus(nucleus, 1, 1));
    system.complex(nucleus, "L", gdmComplexation({gdmComplexForm(1, -1, {2.0})}));
  }
  // The hue belongs to the nucleus and not to the pair, so J shows 345, the same as N2 has in the
  // list of L.
  system.complex("N2", "J", gdmComplexation({gdmComplexForm(1, -1, {2.0})}));
  ComplexationManager manager(system.background, system.sample);
  manager.refreshAll();
  QCOMPARE(manager.complexationStatus("L"), std::vector<int>({225, 345, 105, 165}));
  QCOMPARE(manager.complexationStatus("J"), std::vector<int>{345});

  // Takes away the group with id 1. J loses its only partner, while L keeps three.
  system.remove("N2");
  manager.refresh();
  // N3 and N4 keep ids 2 and 3 with hues 105 and 165. Had the ids been counted anew, the list
  // would read 225, 345, 105.
  QCOMPARE(manager.complexationStatus("L"), std::vector<int>({225, 105, 165}));
  QVERIFY(manager.complexationStatus("J").empty());

  // A new group takes the free id 1, and with it its hue; N0 comes first in name order.
  system.addAnalyte(gdmNucleus("N0", 1, 1));
  system.complex("N0", "L", gdmComplexation({gdmComplexForm(1, -1, {2.0})}));
  manager.refresh();
  QCOMPARE(manager.complexationStatus("N0"), std::vector<int>{345});
  // The list follows the names, not the ids: N0 with id 1, then N1, N3 and N4 with ids 0, 2 and 3.
  QCOMPARE(manager.complexationStatus("L"), std::vector<int>({345, 225, 105, 165}));

  // Unlike refresh, refreshAll forgets the ids and numbers the nuclei by name: N0, N1, N3, N4
  // become 0 to 3. N0 and N1 thereby swap hues, and N4 keeps 165 only because it is still the
  // fourth.
  manager.refreshAll();
  QCOMPARE(manager.complexationStatus("L"), std::vector<int>({225, 345, 105, 165}));
  QCOMPARE(manager.complexationStatus("N4"), std::vector<int>{165});
}

ZLX_TEST_MAIN(ComplexationManagerTest)
#include "complexationmanagertest.moc"
