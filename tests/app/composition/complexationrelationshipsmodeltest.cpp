/*
 * Checks the tree model behind the complexation editor and the delegate that edits its list cells.
 * makeTree turns a ComplexationRelationship into a row for each nucleus charge with a child row
 * for each ligand charge, and each child row holds a list of pBs and a list of mobilities. The
 * model shows both as text joined by semicolons, pBs as Kxs = 10^-pB, and setData parses typed
 * text back into the tree. The delegate carries that text to and from a line edit.
 */
#include "complexationrelationshipsmodel.h"
#include "complexationparametersdelegate.h"
#include "itemdataroles.h"
#include "modalboxanswerer.h"
#include "thrownmessage.h"

#include "testmain.h"

#include <QAbstractItemModelTester>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyleOptionViewItem>

#include <cmath>
#include <limits>

using Model = ComplexationRelationshipsModel;
using testing_support::thrownMessage;

namespace {

// The values are the model's column numbers and must follow its order, which the header test
// checks. The enum is unscoped so that they pass as int.
enum Column { NUCLEUS_CHARGE = 0, LIGAND_CHARGE = 1, MOBILITIES = 2, KXS = 3 };

// Mind the order: name and type come first here, while Constituent itself takes the charges first.
std::shared_ptr<const Constituent> constituent(const QString &name, const Constituent::Type type, const int low,
                                               const int high)
{
  return std::make_shared<const Constituent>(Constituent{low, high, name, type});
}

// Nucleus M with charges 0..2 and ligand L with charges -1..0.
ComplexationRelationship relationship()
{
  // Three nucleus charges by two ligand charges make six pairs. A charge's row is the charge minus
  // the lowest one, so nucleus charge 1 is row 1 and ligand charge -1 is row 0.
  return ComplexationRelationship(constituent("M", Constituent::NUCLEUS, 0, 2),
                                  constituent("L", Constituent::LIGAND, -1, 0));
}

// The model with that tree, checked against Qt's model contract for as long as it lives.
struct CheckedModel {
  // Both members exist before this body runs, so the tester also watches the reset that setRoot
  // causes.
  CheckedModel() { model.setRoot(Model::makeTree(relationship())); }

  // Row of ligand charge -1 under nucleus charge 1.
  QModelIndex ligandRow(const int column) const { return model.index(0, column, model.index(1, 0)); }

  Model model;
  // Must stay below model: it is then built after the model it watches and destroyed before it.
  QAbstractItemModelTester tester{&model, QAbstractItemModelTester::FailureReportingMode::QtTest};
};

// Base is the background role of a line edit's text field.
bool isRed(const QWidget &widget) { return widget.palette().color(QPalette::Base) == QColor(Qt::red); }

} // namespace

class ComplexationRelationshipsModelTest : public QObject {
  Q_OBJECT

private slots:
  void newModelIsEmpty();
  void treeHasARowPerChargePair();
  void onlyListCellsOfLigandRowsAreEditable();
  void treeItemsKnowOnlyTheirOwnChildren();
  void listCellsShowTheStoredValues_data();
  void listCellsShowTheStoredValues();
  void typedListsReplaceTheStoredOnes_data();
  void typedListsReplaceTheStoredOnes();
  void setDataTakesOnlyListCellsOfLigandRows();
  void clearShowsAnEmptyTree();
  void delegateEditsListCellsInALineEdit();
  void delegateEditorTurnsRedWhileAPartDoesNotParse_data();
  void delegateEditorTurnsRedWhileAPartDoesNotParse();
};

void ComplexationRelationshipsModelTest::newModelIsEmpty()
{
  Model model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  QCOMPARE(model.rowCount(), 0);
  QCOMPARE(model.columnCount(), 4);
  // Columns alone make no cell: without rows the index is invalid.
  QVERIFY(!model.index(0, 0).isValid());
}

void ComplexationRelationshipsModelTest::treeHasARowPerChargePair()
{
  CheckedModel checked;
  const Model &model = checked.model;

  QCOMPARE(model.rowCount(), 3);
  for (int nucleusRow = 0; nucleusRow < 3; ++nucleusRow) {
    const QModelIndex top = model.index(nucleusRow, NUCLEUS_CHARGE);
    // The lowest nucleus charge is 0, so here the row number is also the charge.
    QCOMPARE(top.data(), QVariant(nucleusRow));
    QVERIFY(!model.parent(top).isValid());
    QCOMPARE(model.rowCount(top), 2);
    // Children hang under column 0 only, as Qt's views expect of a tree model.
    QCOMPARE(model.rowCount(model.index(nucleusRow, MOBILITIES)), 0);
    for (int column = LIGAND_CHARGE; column <= KXS; ++column)
      QVERIFY(!model.index(nucleusRow, column).data().isValid());

    for (int ligandRow = 0; ligandRow < 2; ++ligandRow) {
      // The ligand charges start at -1: row 0 shows -1 and row 1 shows 0.
      QCOMPARE(model.index(ligandRow, LIGAND_CHARGE, top).data(), QVariant(ligandRow - 1));
      QVERIFY(!model.index(ligandRow, NUCLEUS_CHARGE, top).data().isValid());
      // An empty list reads as an empty string, both for display and for editing.
      QCOMPARE(model.index(ligandRow, MOBILITIES, top).data().toString(), QString());
      QCOMPARE(model.index(ligandRow, KXS, top).data(Qt::EditRole).toString(), QString());
    }
  }
  // The parent index is in column 0, whichever column the child is in. Qt requires this for the
  // parent to compare equal between siblings.
  QCOMPARE(model.parent(checked.ligandRow(KXS)), model.index(1, 0));

  const QStringList headers{"Nucleus charge", "Ligand charge", "Mobilities", "Kxs"};
  for (int section = 0; section < headers.size(); ++section)
    QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), headers.at(section));
  QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
}

void ComplexationRelationshipsModelTest::onlyListCellsOfLigandRowsAreEditable()
{
  CheckedModel checked;
  const Model &model = checked.model;
  const QModelIndex top = model.index(1, 0);

  for (int column = NUCLEUS_CHARGE; column <= KXS; ++column) {
    const bool listCell = column == MOBILITIES || column == KXS;
    const QModelIndex nucleusCell = model.index(1, column);
    const QModelIndex ligandCell = model.index(0, column, top);

    // A nucleus row has no lists of its own, so it is not editable even in the list columns.
    QVERIFY(!(model.flags(nucleusCell) & Qt::ItemIsEditable));
    QVERIFY(model.flags(nucleusCell) & Qt::ItemIsEnabled);
    QCOMPARE(bool(model.flags(ligandCell) & Qt::ItemIsEditable), listCell);
    QVERIFY(model.flags(ligandCell) & Qt::ItemNeverHasChildren);

    // The item type follows from the column alone. A nucleus cell in a list column says
    // NUMBER_LIST although it cannot be edited, so the type does not replace a look at the flags.
    const auto expected = listCell ? Model::ItemType::NUMBER_LIST : Model::ItemType::SINGLE_VALUE;
    for (const QModelIndex &cell : {nucleusCell, ligandCell}) {
      const QVariant itemType = cell.data(ItemDataRoles::NUMBER_LIST);
      QCOMPARE(itemType.userType(), qMetaTypeId<Model::ItemType>());
      QCOMPARE(itemType.value<Model::ItemType>(), expected);
      // The variant also converts to int, so a reader can tell the types apart without knowing the
      // enum.
      QCOMPARE(itemType.toInt(), int(expected));
    }
  }
  // The lookup by name must lead to the same id, so the type has to be registered under its fully
  // qualified name.
  QCOMPARE(QMetaType::type("ComplexationRelationshipsModel::ItemType"), qMetaTypeId<Model::ItemType>());
}

void ComplexationRelationshipsModelTest::treeItemsKnowOnlyTheirOwnChildren()
{
  const auto root = Model::makeTree(relationship());
  const auto other = Model::makeTree(relationship());
  // A reference into the tree, valid as long as root is held.
  const Model::NucleusTreeItem &middle = *root->children().at(1);

  QCOMPARE(root->indexOfChild(&middle), 1);
  QCOMPARE(middle.indexOfChild(middle.children().at(1).get()), 1);
  QCOMPARE(middle.parent, root.get());
  QCOMPARE(middle.children().at(0)->parent, &middle);
  // A row past either end gives null instead of throwing, unlike indexOfChild for an item that is
  // no child.
  QCOMPARE(root->child(3), nullptr);
  QCOMPARE(root->child(-1), nullptr);

  const Model::LigandTreeItem &ligand = *middle.children().at(0);
  QCOMPARE(ligand.childCount(), 0);
  QCOMPARE(ligand.child(0), nullptr);

  // An equal item of another tree is not a child.
  const auto invalidChild = [](const Model::TreeItem &item, const Model::TreeItem *child) {
    // The search goes by the address of the item, so equal contents do not help.
    return thrownMessage<Model::TreeItem::InvalidChildException>([&] { item.indexOfChild(child); });
  };
  QCOMPARE(invalidChild(*root, other->children().at(1).get()), QStringLiteral("Invalid child item"));
  // A ligand item under nucleus charge 0 is refused by the item for charge 1, although both are in
  // the same tree.
  QCOMPARE(invalidChild(middle, root->children().at(0)->children().at(0).get()), QStringLiteral("Invalid child item"));
  QCOMPARE(invalidChild(ligand, &ligand), QStringLiteral("Invalid child item"));
}

void ComplexationRelationshipsModelTest::listCellsShowTheStoredValues_data()
{
  QTest::addColumn<QVector<double>>("pBs");
  QTest::addColumn<QVector<double>>("mobilities");
  QTest::addColumn<QString>("kxsText");
  QTest::addColumn<QString>("mobilitiesText");

  // Kxs = 10^-pB, each with the decimals of the program's display precision (five significant
  // digits, leading zeros behind the point raising the decimals): 0.01 -> 2, 10^-2.5 -> 8,
  // 33.333333 -> 5 (tests/app/uicommon/guessprecision_reference.py). The C locale groups thousands.
  QTest::newRow("whole Kxs") << QVector<double>{-3.0, -2.0} << QVector<double>{10.0, 20.5} << "1,000;100"
                             << "10;20.5";
  QTest::newRow("Kxs below one") << QVector<double>{2.0} << QVector<double>{0.0} << "0.01"
                                 << "0";
  // 10^-2.5 = 0.00316227766...
  QTest::newRow("Kxs to the display precision") << QVector<double>{2.5} << QVector<double>{33.333333} << "0.00316228"
                                                << "33.33333";
  QTest::newRow("empty lists") << QVector<double>() << QVector<double>() << ""
                               << "";
}

void ComplexationRelationshipsModelTest::listCellsShowTheStoredValues()
{
  QFETCH(QVector<double>, pBs);
  QFETCH(QVector<double>, mobilities);
  QFETCH(QString, kxsText);
  QFETCH(QString, mobilitiesText);

  ComplexationRelationship loaded = relationship();
  // The keys are nucleus charge, then ligand charge. pBs come before mobilities, and as both are
  // lists of double, a swap would compile.
  loaded.parameters[1][-1] = ComplexFormParameters{pBs, mobilities};
  Model model;
  model.setRoot(Model::makeTree(loaded));

  const QModelIndex top = model.index(1, 0);
  // Both roles give the same text, so an editor opens with exactly what the cell shows.
  for (const int role : {int(Qt::DisplayRole), int(Qt::EditRole)}) {
    QCOMPARE(model.index(0, KXS, top).data(role).toString(), kxsText);
    QCOMPARE(model.index(0, MOBILITIES, top).data(role).toString(), mobilitiesText);
  }
  // The other pairs keep their own, empty, lists.
  QCOMPARE(model.index(1, KXS, top).data().toString(), QString());
  QCOMPARE(model.index(0, MOBILITIES, model.index(0, 0)).data().toString(), QString());
}

void ComplexationRelationshipsModelTest::typedListsReplaceTheStoredOnes_data()
{
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("stored");
  QTest::addColumn<QVector<double>>("pBs");
  QTest::addColumn<QVector<double>>("mobilities");
  QTest::addColumn<QString>("warning");

  // The row starts with pB 2 (Kxs 0.01) and mobility 5.
  const QVector<double> oldPBs{2.0};
  const QVector<double> oldMobilities{5.0};

  // pB = -log10(Kxs): Kxs 1000 -> -3, 100 -> -2, 1 -> 0, 2 -> -0.30102999566398120.
  QTest::newRow("Kxs") << int(KXS) << "1000;100" << true << QVector<double>{-3.0, -2.0} << oldMobilities << "";
  QTest::newRow("Kxs with group separator")
      << int(KXS) << "1,000" << true << QVector<double>{-3.0} << oldMobilities << "";
  // The parts that remain are 1 and 2, giving pB 0 and about -0.301.
  QTest::newRow("empty part dropped") << int(KXS) << "1;;2" << true << QVector<double>{0.0, -0.30102999566398120}
                                      << oldMobilities << "";
  QTest::newRow("trailing separator") << int(KXS) << "100;" << true << QVector<double>{-2.0} << oldMobilities << "";
  // Empty text is valid input and clears the list; it is not treated as a number that fails to
  // parse.
  QTest::newRow("empty Kxs") << int(KXS) << "" << true << QVector<double>() << oldMobilities << "";
  // Zero has no logarithm, so it is refused with a message that names the value.
  QTest::newRow("Kxs 0") << int(KXS) << "0" << false << oldPBs << oldMobilities << "Invalid affinity constant value: 0";
  // All or nothing: the valid 10 in front is not stored when -5 is refused.
  QTest::newRow("negative Kxs after a good one")
      << int(KXS) << "10;-5" << false << oldPBs << oldMobilities << "Invalid affinity constant value: -5";
  // Text that is no number is refused without a message box, unlike a number out of range.
  QTest::newRow("Kxs letters") << int(KXS) << "1e3;abc" << false << oldPBs << oldMobilities << "";
  QTest::newRow("mobilities") << int(MOBILITIES) << "10;20.5;0" << true << oldPBs << QVector<double>{10.0, 20.5, 0.0}
                              << "";
  // Mobilities are not checked here: the data model refuses wrong ones when they are stored.
  QTest::newRow("negative mobility") << int(MOBILITIES) << "-1" << true << oldPBs << QVector<double>{-1.0} << "";
  QTest::newRow("mobility letters") << int(MOBILITIES) << "12;fast" << false << oldPBs << oldMobilities << "";
  QTest::newRow("empty mobilities") << int(MOBILITIES) << "" << true << oldPBs << QVector<double>() << "";
}

void ComplexationRelationshipsModelTest::typedListsReplaceTheStoredOnes()
{
  QFETCH(int, column);
  QFETCH(QString, text);
  QFETCH(bool, stored);
  QFETCH(QVector<double>, pBs);
  QFETCH(QVector<double>, mobilities);
  QFETCH(QString, warning);

  ComplexationRelationship loaded = relationship();
  loaded.parameters[1][-1] = ComplexFormParameters{{2.0}, {5.0}};
  // Kept by the test so that the stored numbers can be read from the tree itself, at full
  // precision and not through the rounded cell text.
  const auto root = Model::makeTree(loaded);
  Model model;
  QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
  model.setRoot(root);
  const QModelIndex cell = model.index(0, column, model.index(1, 0));
  QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

  ModalBoxAnswerer answerer;
  // Queued for every row but used only where a warning is expected; the count of boxes below tells
  // the two cases apart.
  answerer.answerNext(QDialogButtonBox::Ok);
  QCOMPARE(model.setData(cell, text, Qt::EditRole), stored);

  const Model::LigandTreeItem &row = *root->children().at(1)->children().at(0);
  // Equal sizes are settled first, which keeps at(k) within range in the loop.
  QCOMPARE(row.pBs.size(), pBs.size());
  for (int k = 0; k < pBs.size(); ++k)
    QVERIFY2(std::abs(row.pBs.at(k) - pBs.at(k)) <= 1e-15, qPrintable(QString::number(row.pBs.at(k), 'g', 17)));
  // Mobilities are stored as typed, with no logarithm in between, so they are compared exactly and
  // need no tolerance.
  QCOMPARE(row.mobilities, mobilities);
  // A refused edit must not announce a change.
  QCOMPARE(changed.size(), stored ? 1 : 0);

  QCOMPARE(answerer.boxes().size(), warning.isEmpty() ? 0 : 1);
  if (!warning.isEmpty()) {
    QCOMPARE(answerer.boxes().at(0).title, QStringLiteral("Cannot set complexation parameters"));
    QCOMPARE(answerer.boxes().at(0).text, warning);
    QCOMPARE(answerer.boxes().at(0).icon, QMessageBox::Warning);
  }
}

void ComplexationRelationshipsModelTest::setDataTakesOnlyListCellsOfLigandRows()
{
  CheckedModel checked;
  Model &model = checked.model;

  QVERIFY(!model.setData(model.index(1, MOBILITIES), "10"));
  QVERIFY(!model.setData(model.index(1, NUCLEUS_CHARGE), "3"));
  QVERIFY(!model.setData(checked.ligandRow(LIGAND_CHARGE), "3"));
  // The right cell but the wrong role: only Qt::EditRole writes.
  QVERIFY(!model.setData(checked.ligandRow(MOBILITIES), "10", Qt::DisplayRole));
  QVERIFY(!model.setData(QModelIndex(), "10"));
  // Reads the cells again, since a refusal has to leave the values alone and not just return
  // false.
  QCOMPARE(checked.ligandRow(MOBILITIES).data().toString(), QString());
  QCOMPARE(model.index(1, NUCLEUS_CHARGE).data(), QVariant(1));

  // The same cell and text as above, now with the default role, which is Qt::EditRole. This shows
  // that the refusal was due to the role.
  QVERIFY(model.setData(checked.ligandRow(MOBILITIES), "10"));
  QCOMPARE(checked.ligandRow(MOBILITIES).data().toString(), QStringLiteral("10"));
}

void ComplexationRelationshipsModelTest::clearShowsAnEmptyTree()
{
  CheckedModel checked;
  QSignalSpy reset(&checked.model, &QAbstractItemModel::modelReset);
  checked.model.clear();
  // A single reset tells views to drop their indexes at once, with no row-by-row removal.
  QCOMPARE(reset.size(), 1);
  QCOMPARE(checked.model.rowCount(), 0);
}

void ComplexationRelationshipsModelTest::delegateEditsListCellsInALineEdit()
{
  ComplexationRelationship loaded = relationship();
  loaded.parameters[1][-1] = ComplexFormParameters{{-3.0, -2.0}, {10.0, 20.0}};
  Model model;
  model.setRoot(Model::makeTree(loaded));
  const QModelIndex kxs = model.index(0, KXS, model.index(1, 0));
  ComplexationParametersDelegate delegate;
  QWidget parent;

  // The editor is a child of parent and is also owned by the unique_ptr. Being declared after
  // parent, it is destroyed first and leaves the parent's children, so it is deleted only once.
  std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), kxs));
  auto *lineEdit = qobject_cast<QLineEdit *>(editor.get());
  QVERIFY(lineEdit != nullptr);
  delegate.setEditorData(lineEdit, kxs);
  QCOMPARE(lineEdit->text(), QStringLiteral("1,000;100"));

  // Unchanged text stores the same values again.
  delegate.setModelData(lineEdit, &model, kxs);
  // The round trip works because the parser accepts the group separator that the display adds:
  // "1,000;100" becomes pB -3 and -2 and reads the same again.
  QCOMPARE(kxs.data().toString(), QStringLiteral("1,000;100"));
  lineEdit->setText("10");
  delegate.setModelData(lineEdit, &model, kxs);
  QCOMPARE(kxs.data().toString(), QStringLiteral("10"));

  QStyleOptionViewItem option;
  option.rect = QRect(3, 4, 50, 20);
  delegate.updateEditorGeometry(lineEdit, option, kxs);
  QCOMPARE(lineEdit->geometry(), option.rect);

  // A charge is not a list: no line edit there.
  std::unique_ptr<QWidget> chargeEditor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.index(1, 0)));
  // The cast also gives null for a null editor, so the check holds whether the delegate makes no
  // editor or one of another kind.
  QVERIFY(qobject_cast<QLineEdit *>(chargeEditor.get()) == nullptr);
}

void ComplexationRelationshipsModelTest::delegateEditorTurnsRedWhileAPartDoesNotParse_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("red");

  QTest::newRow("numbers") << "1,000;2.5" << false;
  QTest::newRow("empty") << "" << false;
  // Only empty parts, which are dropped, so there is nothing left that could fail to parse.
  QTest::newRow("separators only") << ";;" << false;
  // Whether a Kxs is positive is for the model to tell.
  QTest::newRow("zero") << "0;-5" << false;
  // One bad part is enough to colour the whole editor, even after a good one.
  QTest::newRow("letters in a part") << "1;2x" << true;
  QTest::newRow("space inside a number") << "1 2" << true;
}

void ComplexationRelationshipsModelTest::delegateEditorTurnsRedWhileAPartDoesNotParse()
{
  QFETCH(QString, text);
  QFETCH(bool, red);

  CheckedModel checked;
  ComplexationParametersDelegate delegate;
  QWidget parent;
  std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), checked.ligandRow(KXS)));
  auto *lineEdit = qobject_cast<QLineEdit *>(editor.get());
  QVERIFY(lineEdit != nullptr);

  // Starting from red shows that good text takes the colour away again. It also makes every row a
  // real change of text: QLineEdit sends no textChanged when an empty field is set to empty.
  lineEdit->setText("x");
  QVERIFY(isRed(*lineEdit));
  lineEdit->setText(text);
  QCOMPARE(isRed(*lineEdit), red);
}

ZLX_TEST_MAIN(ComplexationRelationshipsModelTest)
#include "complexationrelationshipsmodeltest.moc"
