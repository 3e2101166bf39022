/*
 * Tests the complexation editor from loading to storing. System prepares a background and a sample
 * composition with known complexations of M, and Editor opens a dialog on a nucleus of the sample,
 * remembering the relationships it held at first. The tests change the tree through
 * EditComplexationForm, then read the dialog's relationships or store them into both compositions.
 * Storing takes the first and the final relationships together, so the snapshot has to be made
 * before anything is edited. The form shows Kx values while the relationships hold pB =
 * -log10(Kx).
 */
#include "editcomplexationdialog.h"
#include "complexationeditormapping.h"
#include "complexationrelationshipsmodel.h"
#include "editcomplexationform.h"
#include "gdmbuilder.h"
#include "modalboxanswerer.h"
#include "twocompositions.h"

#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>

using namespace testing_support;

namespace {

/*!
 * Nucleus M (charges 0..2) in the BGE complexes the BGE ligands A (-1..0) and B (-2..-1); C
 * (-1) is an analyte ligand and N (0..1) an analyte nucleus, neither complexed.
 */
struct System : TwoCompositions {
  // The constituents come first because the complexations refer to them by name. Those added to
  // the background also appear in the sample, whereas C and N are in the sample alone.
  System()
  {
    addBackground(gdmNucleus("M", 0, 2));
    addBackground(gdmLigand("A", -1, 0));
    addBackground(gdmLigand("B", -2, -1));
    addAnalyte(gdmLigand("C", -1, -1));
    addAnalyte(gdmNucleus("N", 0, 1));
    // Mobilities 10 per charge of the complex, 0 for a neutral one.
    complex("M", "A", gdmComplexation({gdmComplexForm(1, -1, {2.0}), gdmComplexForm(2, 0, {1.5, 3.25})}));
    complex("M", "B", gdmComplexation({gdmComplexForm(0, -2, {4.0})}));
  }
};

/*! The editor of a nucleus of the sample, as the manager makes it. */
struct Editor {
  // The nucleus is looked up in the sample, which holds background constituents and analytes
  // alike, so both M and N can be edited. An empty addedLigand means that no ligand is added, not
  // a ligand with an empty name.
  Editor(const System &system, const std::string &nucleus, const std::string &addedLigand = std::string())
      : dialog(makeEditComplexationDialog(system.sample, model, system.sample.find(nucleus),
                                          addedLigand.empty() ? std::nullopt
                                                              : std::make_optional(system.sample.find(addedLigand)))),
        form(dialog.get())
  {
  }

  // Stores what the dialog holds now over what it held when it was made.
  bool store(System &system, const std::string &nucleus) const
  {
    // initialState still names ligands that were removed in the dialog since, which the
    // relationships read here no longer contain.
    return storeComplexations(system.background, system.sample, nucleus, dialog->relationships(), initialState);
  }

  // Members are initialized in this order whatever the constructor's list says: the dialog needs
  // the model, and form and initialState need the dialog. Destruction runs in reverse, so the
  // dialog goes before the model it shows. The tester watches the model throughout and turns an
  // inconsistent change into a test failure.
  ComplexationRelationshipsModel model;
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
  std::unique_ptr<EditComplexationDialog> dialog;
  EditComplexationForm form;
  const ComplexationRelationships initialState = dialog->relationships();
};

// Each form reads as nucleus charge and ligand charge, then one pB and one mobility per number of
// bound ligands. Form (2,0) binds up to two neutral ligands, so its charge stays 2 and both
// mobilities are 20.
const QString M_A_FORMS = "(1,-1) pB 2 u 0 (2,0) pB 1.5;3.25 u 20;20";
const QString M_B_FORMS = "(0,-2) pB 4 u 20";

} // namespace

// QtTest runs the private slots and takes a slot ending in _data as the source of rows for the
// test of the same name. Each test builds its own System, so stored changes do not reach the next
// one.
class EditComplexationDialogTest : public QObject {
  Q_OBJECT

private slots:
  void loaderListsTheLigandsThenTheAddedOne();
  void loaderKeepsTheParametersOfAnAddedLigandThatComplexes();
  void removingALigandShowsThePreviousOne_data();
  void removingALigandShowsThePreviousOne();
  void relationshipsCollectEveryLigandsTree();
  void loadedFormsStoreBackUnchanged();
  void storeRefusesWithoutWritingAnything_data();
  void storeRefusesWithoutWritingAnything();
  void storeWritesWhereNucleusAndLigandAre_data();
  void storeWritesWhereNucleusAndLigandAre();
  void storeErasesWhatTheEditorNoLongerHolds();
  void storeFailingPartWayWritesNothing();
  void acceptCommitsTheOpenEditor();
  void acceptedSizeOpensTheNextDialog();
};

void EditComplexationDialogTest::loaderListsTheLigandsThenTheAddedOne()
{
  System system;
  Editor editor(system, "M", "C");

  QCOMPARE(editor.form.ligandNames(), QStringList({"A", "B", "C"}));
  QCOMPARE(editor.form.ligands()->itemData(1).toString(), QStringLiteral("B"));
  QCOMPARE(editor.form.currentLigand(), QStringLiteral("C"));
  QCOMPARE(editor.dialog->windowTitle(), QStringLiteral("Edit complexation"));

  // C's tree: the nucleus charges 0..2, each with C's one charge, all lists empty, expanded.
  const QAbstractItemModel &model = *editor.form.model();
  QCOMPARE(model.rowCount(), 3);
  // The nucleus charges start at 0 and rise by one, so top serves both as row number and as
  // charge.
  for (int top = 0; top < 3; ++top) {
    QCOMPARE(model.rowCount(model.index(top, 0)), 1);
    QVERIFY(editor.form.tree()->isExpanded(model.index(top, 0)));
    QCOMPARE(editor.form.mobilities(top, -1), QString());
  }

  // The model reference taken above is used again after the switch, so changing the ligand has to
  // refill the same model instead of giving the tree another.
  editor.form.chooseLigand("A");
  QCOMPARE(model.rowCount(model.index(0, 0)), 2);
  QCOMPARE(editor.form.kxs(1, -1), QStringLiteral("0.01"));
  QCOMPARE(editor.form.mobilities(2, 0), QStringLiteral("20;20"));
  // 10^-1.5 = 0.0316227766 and 10^-3.25 = 0.000562341325 with 7 and 9 decimals, the display
  // precision of each (tests/app/uicommon/guessprecision_reference.py).
  QCOMPARE(editor.form.kxs(2, 0), QStringLiteral("0.0316228;0.000562341"));
  // A pair of charges without a form still has its row, with empty lists.
  QCOMPARE(editor.form.kxs(0, 0), QString());

  // Without an added ligand the last complexing one is shown.
  Editor withoutAdded(system, "M");
  QCOMPARE(withoutAdded.form.ligandNames(), QStringList({"A", "B"}));
  QCOMPARE(withoutAdded.form.currentLigand(), QStringLiteral("B"));
}

void EditComplexationDialogTest::loaderKeepsTheParametersOfAnAddedLigandThatComplexes()
{
  System system;
  // A already complexes M and is also passed as the added ligand. It must be listed once and keep
  // its loaded parameters: pB 2 still shows as Kx 0.01.
  Editor editor(system, "M", "A");

  QCOMPARE(editor.form.ligandNames(), QStringList({"A", "B"}));
  editor.dialog->selectLigand("A");
  QCOMPARE(editor.form.currentLigand(), QStringLiteral("A"));
  QCOMPARE(editor.form.kxs(1, -1), QStringLiteral("0.01"));

  // Selecting a name that is not in the list leaves the current ligand as it was.
  editor.dialog->selectLigand("X");
  QCOMPARE(editor.form.currentLigand(), QStringLiteral("A"));
}

void EditComplexationDialogTest::removingALigandShowsThePreviousOne_data()
{
  QTest::addColumn<QString>("removed");
  QTest::addColumn<QStringList>("left");
  QTest::addColumn<QString>("shown");

  // After a removal the ligand one place earlier is shown, or the new first one if there is none
  // earlier. Removing B at index 1 of A, B, C shows A at 0; removing A at index 0 shows B, which
  // moves up to 0.
  QTest::newRow("second of three") << "B" << QStringList{"A", "C"} << "A";
  QTest::newRow("first of three") << "A" << QStringList{"B", "C"} << "B";
  QTest::newRow("last of three") << "C" << QStringList{"A", "B"} << "B";
}

void EditComplexationDialogTest::removingALigandShowsThePreviousOne()
{
  QFETCH(QString, removed);
  QFETCH(QStringList, left);
  QFETCH(QString, shown);

  System system;
  Editor editor(system, "M", "C");
  editor.form.chooseLigand(removed);
  editor.form.removeLigand();

  QCOMPARE(editor.form.ligandNames(), left);
  QCOMPARE(editor.form.currentLigand(), shown);
  QCOMPARE(editor.dialog->relationships().keys(), left);
  // The shown tree is that ligand's: only A has a form at (1, -1), only B at (0, -2).
  QCOMPARE(editor.form.kxs(1, -1), shown == "A" ? QStringLiteral("0.01") : QString());
  // An empty text covers two cases here: A has no row for ligand charge -2 at all, while B has a
  // row for (1, -1) whose lists are empty.
  QCOMPARE(editor.form.kxs(0, -2), shown == "B" ? QStringLiteral("0.0001") : QString());
}

void EditComplexationDialogTest::relationshipsCollectEveryLigandsTree()
{
  System system;
  Editor editor(system, "M", "C");
  // This edit of C is made before switching to A and must survive the switch, since the
  // relationships are collected from the trees of all ligands, not just the shown one.
  QVERIFY(editor.form.type(2, -1, "0", "1000"));
  editor.form.chooseLigand("A");
  QVERIFY(editor.form.type(0, -1, "15", "10"));

  const ComplexationRelationships relationships = editor.dialog->relationships();
  QCOMPARE(relationships.keys(), QStringList({"A", "B", "C"}));
  QCOMPARE(relationships["A"].keys(), QList<int>({0, 1, 2}));
  QCOMPARE(relationships["A"][0].keys(), QList<int>({-1, 0}));
  QCOMPARE(relationships["B"][1].keys(), QList<int>({-2, -1}));
  QCOMPARE(relationships["C"][2].keys(), QList<int>({-1}));

  // The typed Kx of 10 comes back as pB -log10(10) = -1, and C's 1000 below as -3.
  QCOMPARE(relationships["A"][0][-1].pBs, QVector<double>{-1.0});
  QCOMPARE(relationships["A"][0][-1].mobilities, QVector<double>{15.0});
  QCOMPARE(relationships["A"][2][0].pBs, QVector<double>({1.5, 3.25}));
  QCOMPARE(relationships["B"][0][-2].pBs, QVector<double>{4.0});
  QCOMPARE(relationships["C"][2][-1].pBs, QVector<double>{-3.0});
  QCOMPARE(relationships["C"][2][-1].mobilities, QVector<double>{0.0});
  // Pairs without a form are present in the relationships with empty lists, so a key alone does
  // not mean that a complex form exists.
  QVERIFY(relationships["C"][1][-1].pBs.isEmpty());
}

void EditComplexationDialogTest::loadedFormsStoreBackUnchanged()
{
  System system;
  // Values that no decimal text shows exactly, so that only an exact mapping keeps them.
  const gdm::ComplexForm oddForm(0, -1, 3, {1.0 / 3.0, 2.0 / 7.0, -0.1}, {12.345678901, 0.1 + 0.2, 1.0e-7});
  // With nucleus charge 0 and ligand charge -1 the odd form has total charges -1, -2 and -3 for
  // one to three ligands. None is neutral, so its non-zero mobilities are allowed.
  system.complex("M", "A", gdmComplexation({oddForm, gdmComplexForm(2, 0, {1.5, 3.25})}));
  const QString before = system.describe();
  // Taken from the sample but compared with both compositions after storing, so the two must also
  // agree with each other.
  const QString formsBefore = formsText(system.sample, "M", "A");

  Editor editor(system, "M");
  QVERIFY(editor.store(system, "M"));

  QCOMPARE(system.describe(), before);
  for (const gdm::GDM *composition : {&system.background, &system.sample}) {
    QCOMPARE(formsText(*composition, "M", "A"), formsBefore);
    QCOMPARE(formsText(*composition, "M", "B"), M_B_FORMS);
  }
}

void EditComplexationDialogTest::storeRefusesWithoutWritingAnything_data()
{
  QTest::addColumn<int>("nucleusCharge");
  QTest::addColumn<int>("ligandCharge");
  QTest::addColumn<QString>("mobilities");
  QTest::addColumn<QString>("kxs");
  QTest::addColumn<QString>("message");

  // Both columns hold semicolon-separated lists with one entry per number of bound ligands, so
  // their lengths must match. Here it is three against two; in the next row an empty text gives
  // zero against one.
  QTest::newRow("more mobilities than Kxs") << 0 << -1 << "10;20;30"
                                            << "100;10"
                                            << "Mismatching number of mobilities and pBs";
  QTest::newRow("Kxs without mobilities") << 0 << -1 << ""
                                          << "100"
                                          << "Mismatching number of mobilities and pBs";
  // Nucleus charge 1 with one ligand of charge -1 is neutral.
  QTest::newRow("form the data model refuses") << 1 << -1 << "20"
                                               << "100"
                                               << "Mobility for total charge zero must be zero";
  // The check applies to the converted value: an infinite Kx gives a pB of minus infinity.
  QTest::newRow("infinite Kxs") << 0 << -1 << "10"
                                << "inf"
                                << "pBs must be finite";
  QTest::newRow("Kxs not a number") << 0 << -1 << "10"
                                    << "nan"
                                    << "pBs must be finite";
  QTest::newRow("infinite mobility") << 0 << -1 << "inf"
                                     << "100"
                                     << "mobilities must be finite";
  QTest::newRow("mobility not a number") << 0 << -1 << "nan"
                                         << "100"
                                         << "mobilities must be finite";
}

void EditComplexationDialogTest::storeRefusesWithoutWritingAnything()
{
  QFETCH(int, nucleusCharge);
  QFETCH(int, ligandCharge);
  QFETCH(QString, mobilities);
  QFETCH(QString, kxs);
  QFETCH(QString, message);

  System system;
  const QString before = system.describe();
  Editor editor(system, "M");
  // A good change of B, which must not be written either.
  editor.form.chooseLigand("B");
  QVERIFY(editor.form.type(1, -1, "20", "10"));
  editor.form.chooseLigand("A");
  // The cells take even these texts, as type() returning true shows. The refusal comes only when
  // storing.
  QVERIFY(editor.form.type(nucleusCharge, ligandCharge, mobilities, kxs));

  ModalBoxAnswerer answerer;
  // The answer is arranged before the call that raises the box, because a modal box holds its
  // caller until it is closed.
  answerer.answerNext(QDialogButtonBox::Ok);
  QVERIFY(!editor.store(system, "M"));

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Invalid complexation parameters"));
  QCOMPARE(answerer.boxes().at(0).text, message);
  QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Warning);
  QCOMPARE(system.describe(), before);
  for (const gdm::GDM *composition : {&system.background, &system.sample}) {
    QCOMPARE(formsText(*composition, "M", "A"), M_A_FORMS);
    QCOMPARE(formsText(*composition, "M", "B"), M_B_FORMS);
  }
}

void EditComplexationDialogTest::storeWritesWhereNucleusAndLigandAre_data()
{
  QTest::addColumn<QString>("nucleus");
  QTest::addColumn<QString>("ligand");
  QTest::addColumn<bool>("inBackground");
  QTest::addColumn<QString>("stored");

  // The new form: charge 1 with one ligand of charge -1, neutral; pB = -log10(1000) = -3.
  QTest::newRow("BGE nucleus, BGE ligand") << "M"
                                           << "B" << true << "(0,-2) pB 4 u 20 (1,-1) pB -3 u 0";
  // A complexation belongs in the background only if both partners are there. C is missing from it
  // in this row and N in the next, so those forms go to the sample alone.
  QTest::newRow("BGE nucleus, analyte ligand") << "M"
                                               << "C" << false << "(1,-1) pB -3 u 0";
  QTest::newRow("analyte nucleus, BGE ligand") << "N"
                                               << "B" << false << "(1,-1) pB -3 u 0";
}

void EditComplexationDialogTest::storeWritesWhereNucleusAndLigandAre()
{
  QFETCH(QString, nucleus);
  QFETCH(QString, ligand);
  QFETCH(bool, inBackground);
  QFETCH(QString, stored);

  System system;
  Editor editor(system, nucleus.toStdString(), ligand.toStdString());
  // The ligand is selected explicitly because B already complexes M, and the test should not
  // depend on which ligand the dialog shows first.
  editor.dialog->selectLigand(ligand);
  QVERIFY(editor.form.type(1, -1, "0", "1000"));
  QVERIFY(editor.store(system, nucleus.toStdString()));

  const std::string n = nucleus.toStdString();
  const std::string l = ligand.toStdString();
  QCOMPARE(formsText(system.sample, n, l), stored);
  // "none" is the text for a pair without a complexation.
  QCOMPARE(formsText(system.background, n, l), inBackground ? stored : QStringLiteral("none"));
  // The nucleus's other complexations stay.
  if (nucleus == "M") {
    QCOMPARE(formsText(system.background, "M", "A"), M_A_FORMS);
    QCOMPARE(formsText(system.sample, "M", "A"), M_A_FORMS);
  }
}

void EditComplexationDialogTest::storeErasesWhatTheEditorNoLongerHolds()
{
  {
    // A ligand whose lists are all emptied ends without a complexation.
    System system;
    Editor editor(system, "M");
    editor.form.chooseLigand("A");
    // Both forms of A have to be emptied; if either kept its lists, the complexation would remain
    // with that form.
    QVERIFY(editor.form.type(1, -1, "", ""));
    QVERIFY(editor.form.type(2, 0, "", ""));
    QVERIFY(editor.store(system, "M"));
    for (const gdm::GDM *composition : {&system.background, &system.sample}) {
      QCOMPARE(formsText(*composition, "M", "A"), QStringLiteral("none"));
      QCOMPARE(formsText(*composition, "M", "B"), M_B_FORMS);
    }
  }
  {
    // Without any ligand left the nucleus has no complexation; its constituents stay.
    System system;
    Editor editor(system, "M");
    // The dialog opens on B, the last complexing ligand, so B goes first and A second. The third
    // removal finds an empty list and must do nothing.
    editor.form.removeLigand();
    QCOMPARE(editor.form.ligandNames(), QStringList{"A"});
    QCOMPARE(editor.form.model()->rowCount(), 3);
    editor.form.removeLigand();
    QCOMPARE(editor.form.model()->rowCount(), 0);
    editor.form.removeLigand();
    QVERIFY(editor.dialog->relationships().isEmpty());
    // The final relationships are empty, so only the initial state still tells that A and B were
    // complexed with M and have to be erased.
    QVERIFY(editor.store(system, "M"));
    QCOMPARE(system.describe(), QStringLiteral("BGE: L:A L:B N:M |  | A=2 B=2 M=2\n"
                                               "sample: L:A L:B L:C N:M N:N |  | A=3 B=3 C=0.5 M=3 N=0.5"));
  }
}

void EditComplexationDialogTest::storeFailingPartWayWritesNothing()
{
  System system;
  const QString before = system.describe();
  const Editor editor(system, "M");
  // A good new form for A, then an entry whose partner N is a nucleus: the BGE, which has no N,
  // could take everything, the sample refuses N only after A.
  ComplexationRelationships finalState = editor.initialState;
  // The pBs come first and the mobilities second, the reverse of the order in type().
  finalState["A"][0][-1] = ComplexFormParameters{{-3.0}, {10.0}};
  finalState["N"][0][0] = ComplexFormParameters{{1.0}, {0.0}};

  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Ok);
  // Called directly rather than through Editor::store(), which would pass the dialog's own
  // relationships and not the altered copy.
  QVERIFY(!storeComplexations(system.background, system.sample, "M", finalState, editor.initialState));

  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Failed to set complexations"));
  QCOMPARE(answerer.boxes().at(0).text, QStringLiteral("Complexations must be defined between a nucleus and a ligand"));
  QCOMPARE(system.describe(), before);
  for (const gdm::GDM *composition : {&system.background, &system.sample})
    QCOMPARE(formsText(*composition, "M", "A"), M_A_FORMS);
}

void EditComplexationDialogTest::acceptCommitsTheOpenEditor()
{
  System system;
  Editor editor(system, "M", "C");
  // Not shown, so the editor has no focus to lose: only the dialog's own commit takes its text.
  QTreeView &tree = *editor.form.tree();
  const QModelIndex kxs = editor.form.cell(2, -1, EditComplexationForm::KXS);
  tree.setCurrentIndex(kxs);
  // Opens a real cell editor, which indexWidget() then returns. Setting its text does not reach
  // the model until the editor is committed, unlike type(), which writes to the model directly.
  tree.edit(kxs);
  auto *lineEdit = qobject_cast<QLineEdit *>(tree.indexWidget(kxs));
  QVERIFY(lineEdit != nullptr);
  lineEdit->setText("1000;10");
  editor.form.ok();

  QCOMPARE(editor.dialog->result(), int(QDialog::Accepted));
  QVERIFY(!editor.dialog->isVisible());
  // The editor must be closed as well as committed; its text 1000;10 arrives as pBs -3 and -1.
  QVERIFY(tree.indexWidget(kxs) == nullptr);
  QCOMPARE(editor.dialog->relationships()["C"][2][-1].pBs, QVector<double>({-3.0, -1.0}));
}

void EditComplexationDialogTest::acceptedSizeOpensTheNextDialog()
{
  System system;
  {
    // Each dialog lives in its own block and is destroyed before the next is made, so the size has
    // to outlast the dialog. Accepting keeps 600x400 for later dialogs; cancelling at 700x500 must
    // leave that unchanged.
    Editor accepted(system, "M");
    accepted.dialog->show();
    accepted.dialog->resize(600, 400);
    accepted.form.ok();
  }
  {
    Editor rejected(system, "M");
    QCOMPARE(rejected.dialog->size(), QSize(600, 400));
    rejected.dialog->show();
    rejected.dialog->resize(700, 500);
    rejected.form.cancel();
  }
  Editor next(system, "M");
  QCOMPARE(next.dialog->size(), QSize(600, 400));
}

// The moc include that follows is needed because the Q_OBJECT class is declared in this source
// file and not in a header.
ZLX_TEST_MAIN(EditComplexationDialogTest)
#include "editcomplexationdialogtest.moc"
