// The composition editor as a user drives it, over what start-up builds: adding a constituent
// through the dialog, the duplicate-name refusal, removing, editing properties, the complexations
// cell, the remembered size of the add dialog, "Add to database" and typing a concentration.
// The BGE floor is 1e-12 mmol/L, the lowest concentration the migration model accepts.

#include "compositiondescription.h"
#include "constituentinput.h"
#include "databaseproxy.h"
#include "doubleclick.h"
#include "editconstituentdialog.h"
#include "floatingvaluedelegate.h"
#include "gdmbuilder.h"
#include "itemdataroles.h"
#include "modalboxanswerer.h"
#include "requiredchild.h"
#include "startedcomposition.h"
#include "testmain.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>

using testing_support::child;
using testing_support::ConstituentDatabase;
using testing_support::ConstituentInput;
using testing_support::described;
using testing_support::gdmComplexation;
using testing_support::gdmComplexForm;
using testing_support::gdmLigand;
using testing_support::gdmNucleus;
using testing_support::listed;
using testing_support::StartedComposition;

namespace {

// Data rows carry this value so that one test body can run against either editor; editor() turns
// it into the widget.
enum class Table { BGE, ANALYTES };

// The list lengths follow the charge range. From -1 to 0 there are two charge states, hence two
// mobilities, and one step between them, hence one pKa. Potassium below stays at charge 1, so it
// has one mobility and no pKa.
const ConstituentInput ACETIC_ACID{"acetic acid", -1, 0, {4.756}, {42.4, 0.0}, QString()};
const ConstituentInput POTASSIUM{"potassium", 1, 1, {}, {76.2}, QString()};

// The input is taken by value, so renaming works on a copy and the shared constants keep their own
// names.
ConstituentInput named(ConstituentInput input, const QString &name)
{
  input.name = name;
  return input;
}

CompositionEditorWidget &editor(const StartedComposition &system, const Table table)
{
  return table == Table::BGE ? system.backgroundEditor() : system.analytesEditor();
}

// The button box is found by its object name. button() gives null for a button the box does not
// hold, so ask only for one the dialog really has.
void clickButton(const QWidget &dialog, const QDialogButtonBox::StandardButton which)
{
  child<QDialogButtonBox>(dialog, "bbox_dlgCtrls")->button(which)->click();
}

// visualRect() works in viewport coordinates, so the point has to be sent to the table's viewport,
// not to the table itself. Row and column are model positions, and the cell must be laid out in
// the visible area for a click to land on it.
QPoint centreOf(const QTableView &table, const int row, const int column)
{
  return table.visualRect(table.model()->index(row, column)).center();
}

// Tests that send mouse events call this first, since their clicks are aimed at positions of cells
// laid out on screen. QVERIFY returns without a value on failure, so the function has to be void.
void show(const StartedComposition &system)
{
  system.widget->resize(1200, 400);
  system.widget->show();
  QVERIFY(QTest::qWaitForWindowExposed(system.widget.get()));
}

// Puts both compositions into one text, so a single comparison taken before and after an action
// shows a change in either. N: marks a nucleus and L: a ligand, and the part after the last bar
// gives the concentrations. A BGE constituent turns up in both lines, an analyte in the sample
// line only.
QString describeSystem(const StartedComposition &system)
{
  return "BGE: " + testing_support::describe(*system.gearbox->backgroundComposition()) +
         "\nsample: " + testing_support::describe(*system.gearbox->sampleComposition());
}

} // namespace

// Both types travel through addColumn() and QFETCH, which need them known as metatypes. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace and before the first
// use.
Q_DECLARE_METATYPE(Table)
Q_DECLARE_METATYPE(ConstituentInput)

class SystemCompositionWidgetTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();

  // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
  // each row it added. The column names there must match the names given to QFETCH.
  void editors_data();
  void editors();
  void addThroughTheDialog_data();
  void addThroughTheDialog();
  void duplicateName_data();
  void duplicateName();
  void removeOnlyTheFirstSelectedConstituent();
  void editProperties_data();
  void editProperties();
  void refusedTypeChangeIsTold();
  void doubleClickOnComplexations_data();
  void doubleClickOnComplexations();
  void addDialogKeepsTheAcceptedSize();
  void addToDatabase_data();
  void addToDatabase();
  void typingThroughTheTable_data();
  void typingThroughTheTable();
};

void SystemCompositionWidgetTest::initTestCase()
{
  // Qt Test runs this once before the other slots and runs none of them if it fails. The copy has
  // to exist before addToDatabase() starts its system with SHIPPED_COPY.
  QVERIFY(testing_support::copyShippedDatabase(ZLX_SHIPPED_DATABASE));
}

void SystemCompositionWidgetTest::editors_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<QStringList>("texts"); // caption, add button, remove button
  // Columns that must use the concentration delegate: two for the BGE, one for the analytes. Keep
  // the highest column last, because editors() takes the column after last() as the first result
  // column.
  QTest::addColumn<QList<int>>("numberColumns");

  QTest::newRow("BGE") << Table::BGE << QStringList{"Background electrolyte:", "Add BGE", "Remove BGE"}
                       << QList<int>{3, 4};
  QTest::newRow("analytes") << Table::ANALYTES << QStringList{"Analytes:", "Add analyte", "Remove analyte"}
                            << QList<int>{3};
}

void SystemCompositionWidgetTest::editors()
{
  QFETCH(Table, table);
  QFETCH(QStringList, texts);
  QFETCH(QList<int>, numberColumns);

  const StartedComposition system;
  const CompositionEditorWidget &shown = editor(system, table);
  const auto *view = child<QTableView>(shown, "qtbv_constituents");

  // The outer parentheses keep the commas inside the braces from being read as separate macro
  // arguments.
  QCOMPARE((QStringList{child<QLabel>(shown, "ql_title")->text(), child<QPushButton>(shown, "qpb_add")->text(),
                        child<QPushButton>(shown, "qpb_remove")->text()}),
           texts);
  // The cast gives both branches of the conditional a common pointer type.
  const QAbstractItemModel *model =
      table == Table::BGE ? static_cast<QAbstractItemModel *>(system.widget->backgroundConstituentsModel())
                          : system.widget->analytesConstituentsModel();
  QCOMPARE(view->model(), model);
  FloatingValueDelegate *numbers = table == Table::BGE ? system.widget->backgroundConcentrationDelegate()
                                                       : system.widget->analytesConcentrationDelegate();
  // Comparing two booleans checks both directions: a number column must have the delegate and the
  // remaining columns must not. For the analytes, column 3 must have it and column 4 must not.
  // Column 0, the complexations cell, is left out.
  for (int column = 1; column < model->columnCount(); ++column)
    QCOMPARE(view->itemDelegateForColumn(column) == numbers, numberColumns.contains(column));
  QVERIFY(view->dragEnabled());
  QVERIFY(view->acceptDrops());

  // A result column is as wide as its header with room for four "_" more, whatever it holds.
  const QHeaderView *header = view->horizontalHeader();
  // Both sides are C strings, which QCOMPARE compares by their text and not by their address.
  QCOMPARE(header->metaObject()->className(),
           table == Table::BGE ? "BackgroundConstituentsHeader" : "AnalytesConstituentsHeader");
  const QFontMetrics metrics(header->font());
  // With number columns 3 and 4 the BGE loop starts at column 5; with only column 3 the analytes
  // loop starts at 4.
  for (int column = numberColumns.last() + 1; column < model->columnCount(); ++column) {
    const QString text = model->headerData(column, Qt::Horizontal).toString();
    QCOMPARE(header->sectionSize(column), metrics.horizontalAdvance(text) + 4 * metrics.horizontalAdvance("_"));
  }
}

void SystemCompositionWidgetTest::addThroughTheDialog_data()
{
  QTest::addColumn<Table>("table");
  QTest::addColumn<ConstituentInput>("input");
  QTest::addColumn<QString>("system");
  QTest::addColumn<QVariantList>("concentrations");

  // A BGE constituent enters the sample too, so the row expects it in both lines and with two
  // concentrations. The analyte in the next row leaves the BGE line empty and has a single
  // concentration.
  QTest::newRow("BGE") << Table::BGE << ACETIC_ACID
                       << "BGE: L:acetic acid |  | acetic acid=1e-12\nsample: L:acetic acid |  | acetic acid=1e-12"
                       << QVariantList{1e-12, 1e-12};
  QTest::newRow("analyte") << Table::ANALYTES << POTASSIUM << "BGE:  |  | \nsample: N:potassium |  | potassium=1e-11"
                           << QVariantList{1e-11};
}

void SystemCompositionWidgetTest::addThroughTheDialog()
{
  QFETCH(Table, table);
  QFETCH(ConstituentInput, input);
  QFETCH(QString, system);
  QFETCH(QVariantList, concentrations);

  const StartedComposition started;
  QSignalSpy compositionChanged(started.widget.get(), &SystemCompositionWidget::compositionChanged);
  // The dialog delivers a nucleus unless told otherwise; acetic acid is made a ligand.
  ModalBoxAnswerer answerer;
  // The action is queued before the click, because the dialog opens and has to be answered while
  // click() is still running. Input and table are captured by value and so do not depend on when
  // the action runs.
  answerer.actOnNext([input, table](QWidget *dialog) {
    testing_support::fill(*qobject_cast<EditConstituentDialog *>(dialog), input);
    if (table == Table::BGE)
      child<QComboBox>(*dialog, "qcbox_type")->setCurrentIndex(1);
    clickButton(*dialog, QDialogButtonBox::Ok);
  });
  child<QPushButton>(editor(started, table), "qpb_add")->click();

  // The dialog itself counts as a box, so one means that no refusal or other message followed it.
  QCOMPARE(answerer.boxes().size(), 1);
  QCOMPARE(describeSystem(started), system);
  const QAbstractItemModel &model = *editor(started, table).table()->model();
  const QAbstractItemModel &other =
      *editor(started, table == Table::BGE ? Table::ANALYTES : Table::BGE).table()->model();
  QCOMPARE(listed(model), QStringList{input.name});
  // The other table stays empty even for acetic acid, although that one is now part of the sample:
  // a BGE constituent is listed in its own editor only.
  QCOMPARE(listed(other), QStringList());
  QVariantList shown;
  // Column 3 holds the first concentration and column 4, for the BGE, the one in the sample. The
  // analyte row has one expected value, so it reads column 3 alone.
  for (int k = 0; k < concentrations.size(); ++k)
    shown << model.index(0, 3 + k).data();
  QCOMPARE(shown, concentrations);
  QVERIFY(compositionChanged.size() >= 1);
}

void SystemCompositionWidgetTest::duplicateName_data()
{
  QTest::addColumn<QString>("name");

  QTest::newRow("plain name") << "X";
  // Shown as rich text, this name would lose its tags and appear as a bold x, so the row depends
  // on the box using plain text.
  QTest::newRow("name that looks like markup") << "<b>x</b>";
}

void SystemCompositionWidgetTest::duplicateName()
{
  QFETCH(QString, name);

  const StartedComposition system;
  // The name is taken by an analyte while the dialog is opened from the BGE editor, so the refusal
  // has to look across both tables and not just the one being edited.
  system.addAnalyte(gdmNucleus(name.toStdString(), 0, 1), 1.0);
  const QString before = describeSystem(system);

  ModalBoxAnswerer answerer;
  bool stillOpen = false;
  // The two actions nest. Clicking Ok here raises the message box, which the second action closes,
  // and only then does this one go on to read stillOpen. A refused dialog stays open, so Cancel is
  // needed to let the outer click() return.
  answerer.actOnNext([&stillOpen, name](QWidget *dialog) {
    testing_support::fill(*qobject_cast<EditConstituentDialog *>(dialog), named(POTASSIUM, name));
    clickButton(*dialog, QDialogButtonBox::Ok);
    stillOpen = dialog->isVisible();
    clickButton(*dialog, QDialogButtonBox::Cancel);
  });
  // Starts at a format other than the expected one, so the comparison below fails if the box was
  // never examined.
  Qt::TextFormat format = Qt::RichText;
  QString labelText;
  answerer.actOnNext([&format, &labelText](QWidget *box) {
    // Qt gives the text label inside a QMessageBox this object name. Reading the label checks what
    // is actually displayed and in which format.
    const auto *label = child<QLabel>(*box, "qt_msgbox_label");
    format = label->textFormat();
    labelText = label->text();
    qobject_cast<QMessageBox *>(box)->button(QMessageBox::Ok)->click();
  });
  child<QPushButton>(system.backgroundEditor(), "qpb_add")->click();

  QCOMPARE(answerer.boxes().size(), 2);
  // Box 0 is the dialog and box 1 the refusal. described() joins title and text with a bar.
  QCOMPARE(described({answerer.boxes().at(1)}),
           QStringList{"Invalid constituent|Constituent with name \"" + name + "\" is already present"});
  QCOMPARE(format, Qt::PlainText);
  QCOMPARE(labelText, "Constituent with name \"" + name + "\" is already present");
  QVERIFY(stillOpen);
  QCOMPARE(describeSystem(system), before);
  QCOMPARE(listed(system.backgroundModel()), QStringList());
}

// Sets up A and B in the background and a ligand C among the analytes that complexes with B alone,
// so removing B must also undo the link seen from C.
void SystemCompositionWidgetTest::removeOnlyTheFirstSelectedConstituent()
{
  const StartedComposition system;
  system.addBackground(gdmNucleus("A", 0, 1), 20.0, 10.0);
  system.addBackground(gdmNucleus("B", 0, 1), 20.0, 10.0);
  system.addAnalyte(gdmLigand("C", -1, 0), 0.5);
  system.complex("B", "C", gdmComplexation({gdmComplexForm(1, -1)}));
  QTableView &table = *system.backgroundEditor().table();
  QPushButton &remove = *child<QPushButton>(system.backgroundEditor(), "qpb_remove");
  QSignalSpy compositionChanged(system.widget.get(), &SystemCompositionWidget::compositionChanged);

  remove.click(); // nothing selected
  QCOMPARE(listed(system.backgroundModel()), (QStringList{"A", "B"}));
  QCOMPARE(compositionChanged.size(), 0);

  // Three cells of two rows, the name of B first.
  const QAbstractItemModel &model = system.backgroundModel();
  // B is selected first although A stands above it, and B is the one removed: the order of
  // selection decides, not the row order. The Select flag adds each cell to the selection instead
  // of replacing it.
  for (const QModelIndex &cell : {model.index(1, 2), model.index(0, 2), model.index(0, 1)})
    table.selectionModel()->select(cell, QItemSelectionModel::Select);
  remove.click();

  QCOMPARE(listed(system.backgroundModel()), QStringList{"A"});
  QCOMPARE(listed(system.analytesModel()), QStringList{"C"});
  // B is gone from the sample as well as from the BGE, while C keeps its 0.5 although its partner
  // was removed.
  QCOMPARE(describeSystem(system), QStringLiteral("BGE: N:A |  | A=20\nsample: N:A L:C |  | A=10 C=0.5"));
  QVERIFY(compositionChanged.size() >= 1);
  // The ligand lost its only group.
  QCOMPARE(system.analytesModel().index(0, 0).data(ItemDataRoles::COMPLEXATION_COLORS).value<QList<QColor>>(),
           QList<QColor>{QPalette().color(QPalette::Base)});
}

void SystemCompositionWidgetTest::editProperties_data()
{
  QTest::addColumn<int>("column");
  QTest::addColumn<QString>("newName");
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<QStringList>("listed");
  QTest::addColumn<QString>("system");

  const QString unchanged = "BGE: N:A N:B |  | A=20 B=5\nsample: N:A N:B |  | A=10 B=2";
  // The table keeps the renamed constituent in its row, giving D, B, while the description puts B
  // before D. The concentrations follow the constituent: D has the 20 and 10 that A had.
  QTest::newRow("renamed from the name cell")
      << 2 << "D" << QStringList{"Edit constituent properties|"} << QStringList{"D", "B"}
      << "BGE: N:B N:D |  | B=5 D=20\nsample: N:B N:D |  | B=2 D=10";
  QTest::newRow("renamed from the type cell")
      << 1 << "D" << QStringList{"Edit constituent properties|"} << QStringList{"D", "B"}
      << "BGE: N:B N:D |  | B=5 D=20\nsample: N:B N:D |  | B=2 D=10";
  // The dialog accepts the input and the update behind it is refused, so a second box follows and
  // both views stay as they were.
  QTest::newRow("to a name already used")
      << 2 << "B"
      << QStringList{"Edit constituent properties|", "Operation failed|Failed to update the constituent properties"}
      << QStringList{"A", "B"} << unchanged;
  QTest::newRow("a concentration cell") << 3 << "D" << QStringList() << QStringList{"A", "B"} << unchanged;
}

void SystemCompositionWidgetTest::editProperties()
{
  QFETCH(int, column);
  QFETCH(QString, newName);
  QFETCH(QStringList, boxes);
  QFETCH(QStringList, listed);
  QFETCH(QString, system);

  const StartedComposition started;
  started.addBackground(gdmNucleus("A", 0, 1), 20.0, 10.0);
  started.addBackground(gdmNucleus("B", 0, 1), 5.0, 2.0);
  show(started);
  QTableView &table = *started.backgroundEditor().table();
  QSignalSpy compositionChanged(started.widget.get(), &SystemCompositionWidget::compositionChanged);

  ModalBoxAnswerer answerer;
  answerer.actOnNext([newName](QWidget *dialog) {
    child<QLineEdit>(*dialog, "qle_name")->setText(newName);
    clickButton(*dialog, QDialogButtonBox::Ok);
  });
  // Only the row with a name already in use raises a second box. In the other rows this answer
  // stays unused, and for the concentration cell so does the one above.
  answerer.answerNext(QDialogButtonBox::Ok);
  // On a concentration the click opens the cell's number editor, and the double click nothing else.
  doubleClick(table.viewport(), Qt::LeftButton, centreOf(table, 0, column));

  QCOMPARE(described(answerer.boxes()), boxes);
  // The fetched variable named listed hides the helper of that name here, hence the full
  // qualification.
  QCOMPARE(testing_support::listed(started.backgroundModel()), listed);
  QCOMPARE(describeSystem(started), system);
  // D in the first row marks a successful rename. It must signal a change; the refused rename and
  // the concentration cell must signal nothing.
  QCOMPARE(compositionChanged.size() > 0, listed.first() == "D");
}

void SystemCompositionWidgetTest::refusedTypeChangeIsTold()
{
  const StartedComposition system;
  system.addBackground(gdmNucleus("A", 0, 1), 20.0, 10.0);
  system.addAnalyte(gdmLigand("C", -1, 0), 0.5);
  system.complex("A", "C", gdmComplexation({gdmComplexForm(1, -1)}));
  show(system);
  const QString before = describeSystem(system);
  QTableView &table = *system.backgroundEditor().table();

  // The dialog offers no type change for a complexing constituent; should one get through, the
  // proxy's refusal is told and nothing changes.
  ModalBoxAnswerer answerer;
  // Starts as true, so the check for false below also proves that the action ran and looked at the
  // combo box.
  bool typeOffered = true;
  answerer.actOnNext([&typeOffered](QWidget *dialog) {
    auto *type = child<QComboBox>(*dialog, "qcbox_type");
    typeOffered = type->isEnabled();
    type->setEnabled(true);
    // Index 1 is the ligand, so this asks to turn the nucleus A into a ligand while it is still
    // complexed with C.
    type->setCurrentIndex(1);
    clickButton(*dialog, QDialogButtonBox::Ok);
  });
  answerer.answerNext(QDialogButtonBox::Ok);
  doubleClick(table.viewport(), Qt::LeftButton, centreOf(table, 0, 1));

  QVERIFY(!typeOffered);
  QCOMPARE(described(answerer.boxes()),
           (QStringList{"Edit constituent properties|",
                        "Operation failed|Type changes are not allowed for complexing constituents"}));
  QCOMPARE(describeSystem(system), before);
  QCOMPARE(listed(system.backgroundModel()), QStringList{"A"});
}

void SystemCompositionWidgetTest::doubleClickOnComplexations_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<QStringList>("boxes");

  // Row 1 is B, which has no partner, so no dialog may open and the queued Cancel goes unused. Row
  // 0 is A, linked to the ligand C.
  QTest::newRow("constituent without complexations") << 1 << QStringList();
  QTest::newRow("complexing nucleus") << 0 << QStringList{"Edit complexation|"};
}

void SystemCompositionWidgetTest::doubleClickOnComplexations()
{
  QFETCH(int, row);
  QFETCH(QStringList, boxes);

  const StartedComposition system;
  system.addBackground(gdmNucleus("A", 0, 1), 20.0, 10.0);
  system.addBackground(gdmNucleus("B", 0, 1), 20.0, 10.0);
  system.addAnalyte(gdmLigand("C", -1, 0), 0.5);
  system.complex("A", "C", gdmComplexation({gdmComplexForm(1, -1)}));
  show(system);
  const QString before = describeSystem(system);
  QTableView &table = *system.backgroundEditor().table();

  ModalBoxAnswerer answerer;
  answerer.answerNext(QDialogButtonBox::Cancel);
  doubleClick(table.viewport(), Qt::LeftButton, centreOf(table, row, 0));

  QCOMPARE(described(answerer.boxes()), boxes);
  QCOMPARE(describeSystem(system), before);
}

void SystemCompositionWidgetTest::addDialogKeepsTheAcceptedSize()
{
  const StartedComposition system;
  QPushButton &add = *child<QPushButton>(system.analytesEditor(), "qpb_add");
  const QSize accepted(700, 650);
  QVector<QSize> opened;

  ModalBoxAnswerer answerer;
  // Capturing by reference works because the action runs inside add.click(), while the local
  // variables still exist.
  answerer.actOnNext([&](QWidget *dialog) {
    opened << dialog->size();
    dialog->resize(accepted);
    testing_support::fill(*qobject_cast<EditConstituentDialog *>(dialog), POTASSIUM);
    clickButton(*dialog, QDialogButtonBox::Ok);
  });
  add.click();
  // Two cancelled rounds are needed. The first shows that 700 by 650 was remembered from Ok; the
  // second shows that the 500 by 480 of the cancelled round was not.
  for (int cancelled = 0; cancelled < 2; ++cancelled) {
    answerer.actOnNext([&](QWidget *dialog) {
      opened << dialog->size();
      dialog->resize(500, 480);
      clickButton(*dialog, QDialogButtonBox::Cancel);
    });
    add.click();
  }

  QCOMPARE(opened.size(), 3);
  // If the dialog opened at this size to begin with, the two comparisons that follow would prove
  // nothing.
  QVERIFY(opened.at(0) != accepted);
  QCOMPARE(opened.at(1), accepted);
  QCOMPARE(opened.at(2), accepted);
  QCOMPARE(listed(system.analytesModel()), QStringList{"potassium"});
}

void SystemCompositionWidgetTest::addToDatabase_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<QStringList>("boxes");
  QTest::addColumn<int>("stored"); // constituents of the database whose names begin so

  QTest::newRow("new name") << "zonalyx acid" << QStringList() << 1;
  // The count stays at one: the stored entry remains and the refused one is not added beside it.
  QTest::newRow("name already stored") << "acetic acid"
                                       << QStringList{"Database operation failed|Failed to add constituent to the "
                                                      "database"}
                                       << 1;
  // A count of -1 tells the test to skip the database search.
  QTest::newRow("no name") << "" << QStringList{"Invalid constituent properties|Constituent must have a name"} << -1;
}

void SystemCompositionWidgetTest::addToDatabase()
{
  QFETCH(QString, name);
  QFETCH(QStringList, boxes);
  QFETCH(int, stored);

  const StartedComposition system(ConstituentDatabase::SHIPPED_COPY);
  QVERIFY(system.gearbox->databaseProxy()->isOpen());

  ModalBoxAnswerer answerer;
  bool stillOpen = false;
  answerer.actOnNext([&stillOpen, name](QWidget *dialog) {
    testing_support::fill(*qobject_cast<EditConstituentDialog *>(dialog), named(ACETIC_ACID, name));
    child<QPushButton>(*dialog, "qpb_addToDatabase")->click();
    stillOpen = dialog->isVisible();
    clickButton(*dialog, QDialogButtonBox::Cancel);
  });
  // These answers are queued behind the dialog's action, since the message boxes come up while
  // that action is clicking the add button.
  testing_support::answerBoxes(answerer, boxes.size());
  child<QPushButton>(system.backgroundEditor(), "qpb_add")->click();

  // mid(1) drops the dialog itself and leaves just the message boxes.
  QCOMPARE(described(answerer.boxes().mid(1)), boxes);
  // Adding to the database must not close the dialog, whether the entry was stored or refused.
  QVERIFY(stillOpen);
  if (stored >= 0)
    QCOMPARE(int(system.gearbox->databaseProxy()->search(name.toStdString(), DatabaseProxy::BEGINS_WITH).size()),
             stored);
  // The dialog was cancelled: the composition is as it was.
  QCOMPARE(system.gearbox->backgroundComposition()->size(), size_t(0));
}

void SystemCompositionWidgetTest::typingThroughTheTable_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QVariant>("shown");

  QTest::newRow("a value") << "12.5" << QVariant(12.5);
  // The cell does not show the typed 0 but the lowest accepted value, 1e-12.
  QTest::newRow("zero shows the floor") << "0" << QVariant(1e-12);
}

void SystemCompositionWidgetTest::typingThroughTheTable()
{
  QFETCH(QString, typed);
  QFETCH(QVariant, shown);

  const StartedComposition system;
  system.addBackground(gdmNucleus("A", 0, 1), 20.0, 10.0);
  show(system);
  // A widget has keyboard focus only in the active window, so without this the wait for the
  // editor's focus would time out.
  system.widget->activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(system.widget.get()));
  QTableView &table = *system.backgroundEditor().table();
  const QModelIndex cell = table.model()->index(0, 3);

  // A click opens the number editor; a calculation commits what it holds.
  QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(table, 0, 3));
  // An item view makes its cell editors children of the viewport, so the line edit is looked for
  // there after the click.
  auto *lineEdit = table.viewport()->findChild<QLineEdit *>();
  QVERIFY(lineEdit != nullptr);
  QTRY_VERIFY(lineEdit->hasFocus());
  lineEdit->setText(typed);
  // setText() changes the editor alone. Emitting the delegate's signal is what carries the text
  // into the model, without a key press or loss of focus.
  emit system.widget->backgroundConcentrationDelegate()->editorCommit();

  // Retries while events are processed, so the check also holds if the value arrives a little
  // later.
  QTRY_COMPARE(cell.data(), shown);
  // Column 4 is the sample concentration, which an edit of the BGE concentration in column 3 must
  // leave at 10.
  QCOMPARE(table.model()->index(0, 4).data(), QVariant(10.0));
}

// The class with Q_OBJECT is defined in a source file, so its generated moc code has to be
// included at the end, after the class.
ZLX_TEST_MAIN(SystemCompositionWidgetTest)

#include "systemcompositionwidgettest.moc"
