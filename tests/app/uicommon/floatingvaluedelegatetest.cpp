/*
 * Follows a floating-point value through an item delegate: into the editor, through the check of
 * the typed text, and back into the model with the number of decimals typed. createEditor() and
 * setEditorData() bring the value into a line edit, setModelData() writes it back, and a red
 * background marks text that is refused. Validators hang as a property on the delegate or on the
 * editor; both sets decide the colour, but just the delegate's decide what is stored.
 */
#include "floatingvaluedelegate.h"
#include "additionalfloatingvalidator.h"
#include "itemdataroles.h"

#include "testmain.h"

#include <QLineEdit>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTableView>

namespace {

bool isRed(const QWidget &widget) { return widget.palette().color(QPalette::Base) == QColor(Qt::red); }

// Refuses 0, as a field for a length or a voltage would.
void refuseZero(QObject &object)
{
  // The list travels as a property of a plain QObject, so the same helper serves a delegate and an
  // editor.
  const AdditionalFloatingValidatorVec validators{
      std::make_shared<AdditionalFloatingValidator>([](double value) { return value != 0.0; })};
  object.setProperty(AdditionalFloatingValidator::PROPERTY, QVariant::fromValue(validators));
}

// One cell holding 7, without a precision.
class OneCellModel : public QStandardItemModel {
public:
  // QStandardItemModel keeps EditRole and DisplayRole as one value, so a test may set either; the
  // precision role stays unset and reads back as an invalid QVariant.
  OneCellModel() : QStandardItemModel(1, 1) { setData(index(0, 0), 7.0, Qt::EditRole); }
  QModelIndex cell() const { return index(0, 0); }
};

} // namespace

class FloatingValueDelegateTest : public QObject {
  Q_OBJECT

private slots:
  void editorStartsWithTheShownValueSelected();
  void editorDataUsesTheStoredPrecision_data();
  void editorDataUsesTheStoredPrecision();
  void modelDataTakesParsedValues_data();
  void modelDataTakesParsedValues();
  void editorColourFollowsTheText_data();
  void editorColourFollowsTheText();
  void editorCommitCommitsTheOpenEditor();
};

void FloatingValueDelegateTest::editorStartsWithTheShownValueSelected()
{
  OneCellModel model;
  model.setData(model.cell(), 1.0 / 3.0, Qt::DisplayRole);
  FloatingValueDelegate delegate;
  QWidget parent;

  // Declared after the parent, so the editor is deleted first and leaves its parent's child list;
  // the other order would delete it twice.
  std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.cell()));
  auto *lineEdit = qobject_cast<QLineEdit *>(editor.get());
  QVERIFY(lineEdit != nullptr);
  QCOMPARE(lineEdit->parentWidget(), &parent);
  // Without a stored precision the new editor shows five significant digits; setEditorData()
  // treats such a cell differently and shows no decimals.
  QCOMPARE(lineEdit->text(), QStringLiteral("0.33333"));
  QCOMPARE(lineEdit->selectedText(), lineEdit->text());
}

void FloatingValueDelegateTest::editorDataUsesTheStoredPrecision_data()
{
  QTest::addColumn<double>("value");
  QTest::addColumn<QVariant>("precision");
  QTest::addColumn<QString>("shown");

  QTest::newRow("model without precision: no decimals") << 1.25 << QVariant() << "1";
  // Three decimals give 1.250; the trailing zero is dropped.
  QTest::newRow("precision beyond the digits") << 1.25 << QVariant(3) << "1.25";
  QTest::newRow("precision rounds") << 2.0 / 3.0 << QVariant(2) << "0.67";
  QTest::newRow("precision 0") << 60.0 << QVariant(0) << "60";
}

void FloatingValueDelegateTest::editorDataUsesTheStoredPrecision()
{
  QFETCH(double, value);
  QFETCH(QVariant, precision);
  QFETCH(QString, shown);

  OneCellModel model;
  model.setData(model.cell(), value, Qt::EditRole);
  // An invalid QVariant stands for a model that never stored a precision, so the role is left
  // unset.
  if (precision.isValid())
    model.setData(model.cell(), precision, ItemDataRoles::PRECISION);
  const FloatingValueDelegate delegate;
  QLineEdit editor;

  delegate.setEditorData(&editor, model.cell());
  QCOMPARE(editor.text(), shown);
}

void FloatingValueDelegateTest::modelDataTakesParsedValues_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("skipPrecision");
  QTest::addColumn<bool>("delegateRefusesZero");
  QTest::addColumn<bool>("editorRefusesZero");
  QTest::addColumn<QVariant>("value");
  QTest::addColumn<QVariant>("precision");

  const QVariant unchanged = 7.0;
  const QVariant noPrecision;

  // The trailing zero is not counted, so 1.50 is stored as 1.5 with precision 1.
  QTest::newRow("typed decimals stored") << "1.50" << false << false << false << QVariant(1.5) << QVariant(1);
  QTest::newRow("digit groups") << "1,500.25" << false << false << false << QVariant(1500.25) << QVariant(2);
  // Read as 1500.5 although the group separator here is the comma.
  QTest::newRow("no-break space") << QStringLiteral("1\u00A0500.5") << false << false << false << QVariant(1500.5)
                                  << QVariant(1);
  QTest::newRow("skip precision") << "1.50" << true << false << false << QVariant(1.5) << noPrecision;
  QTest::newRow("not a number") << "1.5x" << false << false << false << unchanged << noPrecision;
  // Empty text is not written as 0, although the editor's colour judges it as 0.
  QTest::newRow("empty") << "" << false << false << false << unchanged << noPrecision;
  QTest::newRow("refused by the delegate") << "0" << false << true << false << unchanged << noPrecision;
  // Only the delegate's validators decide; the editor's own are not asked.
  QTest::newRow("refused by the editor") << "0" << false << false << true << QVariant(0.0) << QVariant(0);
}

void FloatingValueDelegateTest::modelDataTakesParsedValues()
{
  QFETCH(QString, typed);
  QFETCH(bool, skipPrecision);
  QFETCH(bool, delegateRefusesZero);
  QFETCH(bool, editorRefusesZero);
  QFETCH(QVariant, value);
  QFETCH(QVariant, precision);

  OneCellModel model;
  FloatingValueDelegate delegate(skipPrecision);
  if (delegateRefusesZero)
    refuseZero(delegate);
  QLineEdit editor(typed);
  if (editorRefusesZero)
    refuseZero(editor);

  delegate.setModelData(&editor, &model, model.cell());
  // For refused text both roles must stay as they were: 7 and no precision.
  QCOMPARE(model.data(model.cell(), Qt::EditRole), value);
  QCOMPARE(model.data(model.cell(), ItemDataRoles::PRECISION), precision);
}

void FloatingValueDelegateTest::editorColourFollowsTheText_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("delegateRefusesZero");
  QTest::addColumn<bool>("editorRefusesZero");
  QTest::addColumn<bool>("red");

  // An empty cell is judged as 0.
  QTest::newRow("empty") << "" << false << false << false;
  QTest::newRow("empty, editor refuses 0") << "" << false << true << true;
  QTest::newRow("empty, delegate refuses 0") << "" << true << false << true;
  QTest::newRow("number") << "2.5" << true << true << false;
  QTest::newRow("no-break space") << QStringLiteral("1\u00A0500") << false << false << false;
  QTest::newRow("not a number") << "2.5x" << false << false << true;
  QTest::newRow("zero refused by the editor") << "0" << false << true << true;
}

void FloatingValueDelegateTest::editorColourFollowsTheText()
{
  QFETCH(QString, text);
  QFETCH(bool, delegateRefusesZero);
  QFETCH(bool, editorRefusesZero);
  QFETCH(bool, red);

  OneCellModel model;
  FloatingValueDelegate delegate;
  if (delegateRefusesZero)
    refuseZero(delegate);
  QWidget parent;
  std::unique_ptr<QWidget> editor(delegate.createEditor(&parent, QStyleOptionViewItem(), model.cell()));
  auto *lineEdit = qobject_cast<QLineEdit *>(editor.get());
  // Set after createEditor(), so the editor's validators have to be looked up when the text
  // changes, not when the editor is made.
  if (editorRefusesZero)
    refuseZero(*lineEdit);

  // The editor opens with 7, so every row changes the text, the empty one too; setting an equal
  // text would emit no textChanged.
  lineEdit->setText(text);
  QCOMPARE(isRed(*lineEdit), red);
}

void FloatingValueDelegateTest::editorCommitCommitsTheOpenEditor()
{
  OneCellModel model;
  QTableView view;
  // setItemDelegate() does not take ownership; the view as parent deletes the delegate.
  auto *delegate = new FloatingValueDelegate(false, &view);
  view.setItemDelegate(delegate);
  view.setModel(&model);
  view.show();
  QVERIFY(QTest::qWaitForWindowActive(&view));

  view.edit(model.cell());
  auto *editor = view.findChild<QLineEdit *>();
  QVERIFY(editor != nullptr);
  QTRY_VERIFY(editor->hasFocus());
  QTest::keyClicks(editor, QStringLiteral("2.50")); // replaces the selected text
  // Typing alone must not reach the model.
  QCOMPARE(model.data(model.cell(), Qt::EditRole), QVariant(7.0));

  emit delegate->editorCommit();
  // No event loop runs after the signal, so an editor closed by the view, which deletes it with
  // deleteLater(), is still there to be asked.
  QVERIFY(!editor->hasFocus());
  QCOMPARE(model.data(model.cell(), Qt::EditRole), QVariant(2.5));
  QCOMPARE(model.data(model.cell(), ItemDataRoles::PRECISION), QVariant(1));
}

ZLX_TEST_MAIN(FloatingValueDelegateTest)
#include "floatingvaluedelegatetest.moc"
