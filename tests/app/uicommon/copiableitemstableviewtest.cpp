/*
 * Drives a table view with simulated keys and clicks and checks what reaches the clipboard and
 * which cell opens an editor. Before each data row init() builds a fresh model and view and puts a
 * known text on the clipboard, so a test can tell a copy from no copy. Cells are points, x for the
 * column and y for the row, in the order of selection, which decides both the copied text and the
 * cell that Return edits.
 */
#include "copiableitemstableview.h"

#include "tableviewfixture.h"
#include "testmain.h"

#include <QClipboard>

namespace {

const QString UNTOUCHED = QStringLiteral("on the clipboard before");

enum class Trigger { ContextMenu, CtrlC };

} // namespace

// Lets addColumn() and QFETCH carry a Trigger; the macro has to stand outside the unnamed
// namespace and before the first use as a column type.
Q_DECLARE_METATYPE(Trigger)

class CopiableItemsTableViewTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void copiesTheSelection_data();
  void copiesTheSelection();
  void leavesTheClipboardAlone_data();
  void leavesTheClipboardAlone();
  void rightClickWithoutSelectionShowsNoMenu();
  void leftClickOpensTheEditorOfAnEditableCell_data();
  void leftClickOpensTheEditorOfAnEditableCell();
  void returnOpensTheEditorOfTheFirstSelectedCell_data();
  void returnOpensTheEditorOfTheFirstSelectedCell();

private:
  // Declared before the view, so that it is destroyed after the view that uses it.
  std::unique_ptr<TableViewFixtureModel> m_model;
  std::unique_ptr<CopiableItemsTableView> m_view;
};

void CopiableItemsTableViewTest::init()
{
  m_model = std::make_unique<TableViewFixtureModel>();
  m_view = std::make_unique<CopiableItemsTableView>();
  m_view->setModel(m_model.get());
  m_view->resize(400, 200);
  m_view->show();
  QVERIFY(QTest::qWaitForWindowActive(m_view.get()));
  // Replaces what the previous row copied; otherwise a copy that failed could pass on old text.
  QApplication::clipboard()->setText(UNTOUCHED);
}

void CopiableItemsTableViewTest::copiesTheSelection_data()
{
  QTest::addColumn<Cells>("cells");
  QTest::addColumn<Trigger>("trigger");
  QTest::addColumn<QString>("copied");

  const Cells numbersThenName{{0, 0}, {1, 0}, {2, 1}};
  QTest::newRow("menu: numbers, then a name") << numbersThenName << Trigger::ContextMenu << "1.5;2;Name";
  QTest::newRow("Ctrl+C: numbers, then a name") << numbersThenName << Trigger::CtrlC << "1.5;2;Name";
  // {2, 1} is Name in row 1 and {0, 0} is 1.5 in row 0; the order of the table would give
  // 1.5;Name.
  QTest::newRow("order of selection, not of the table") << Cells{{2, 1}, {0, 0}} << Trigger::CtrlC << "Name;1.5";
  // Six significant digits, 'g': 1.23456789 -> 1.23457; 1e-7 -> exponent form with two digits.
  QTest::newRow("six significant digits") << Cells{{2, 0}, {0, 1}} << Trigger::CtrlC << "1.23457;1e-07";
  // Row 1 holds 1e-7, nothing and Name; the empty cell gives an empty field, hence two separators
  // in a row.
  QTest::newRow("empty cell keeps its place") << Cells{{0, 1}, {1, 1}, {2, 1}} << Trigger::ContextMenu << "1e-07;;Name";
  QTest::newRow("one cell") << Cells{{1, 0}} << Trigger::CtrlC << "2";
}

void CopiableItemsTableViewTest::copiesTheSelection()
{
  QFETCH(Cells, cells);
  QFETCH(Trigger, trigger);
  QFETCH(QString, copied);

  selectCells(*m_view, cells);
  if (trigger == Trigger::CtrlC) {
    QTest::keyClick(m_view.get(), Qt::Key_C, Qt::ControlModifier);
  } else {
    // Made before the click, because the count is checked right after it, without a wait.
    PopupMenuAnswerer menu(QStringLiteral("Copy"));
    const QPoint last(cells.last());
    // The click hits a cell that is already selected, and the expected text still names all cells,
    // so a right click there must keep the whole selection.
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, cellCentre(*m_view, last.y(), last.x()));
    QCOMPARE(menu.menusSeen(), 1);
  }

  QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), copied);
}

void CopiableItemsTableViewTest::leavesTheClipboardAlone_data()
{
  QTest::addColumn<Cells>("cells");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");

  // Cells are selected here, so the extra modifier alone has to stop the copy.
  QTest::newRow("Ctrl+Shift+C") << Cells{{0, 0}, {1, 0}}
                                << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier);
  QTest::newRow("Ctrl+Alt+C") << Cells{{0, 0}} << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier);
  QTest::newRow("Ctrl+C, nothing selected") << Cells{} << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void CopiableItemsTableViewTest::leavesTheClipboardAlone()
{
  QFETCH(Cells, cells);
  QFETCH(Qt::KeyboardModifiers, modifiers);

  selectCells(*m_view, cells);
  QTest::keyClick(m_view.get(), Qt::Key_C, modifiers);

  QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), UNTOUCHED);
}

void CopiableItemsTableViewTest::rightClickWithoutSelectionShowsNoMenu()
{
  PopupMenuAnswerer menu(QStringLiteral("Copy"));
  m_view->clearSelection();

  QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, cellCentre(*m_view, 0, 0));
  QTest::qWait(50); // long enough for the answerer to see a menu, had one opened

  QCOMPARE(menu.menusSeen(), 0);
  QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), UNTOUCHED);
}

void CopiableItemsTableViewTest::leftClickOpensTheEditorOfAnEditableCell_data()
{
  QTest::addColumn<int>("row");
  QTest::addColumn<bool>("editing");

  QTest::newRow("editable") << 0 << true;
  QTest::newRow("read-only") << 1 << false;
}

void CopiableItemsTableViewTest::leftClickOpensTheEditorOfAnEditableCell()
{
  QFETCH(int, row);
  QFETCH(bool, editing);

  // {2, 1} is also the read-only cell clicked in the second data row: the click must still shrink
  // the selection to that cell and make it current, only without an editor.
  selectCells(*m_view, {{0, 0}, {1, 0}, {2, 1}});
  QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, cellCentre(*m_view, row, 2));

  const QModelIndex clicked = m_model->index(row, 2);
  QCOMPARE(m_view->indexWidget(clicked) != nullptr, editing); // the open editor of the cell
  QCOMPARE(m_view->currentIndex(), clicked);
  QCOMPARE(m_view->selectionModel()->selectedIndexes(), QModelIndexList{clicked});
}

void CopiableItemsTableViewTest::returnOpensTheEditorOfTheFirstSelectedCell_data()
{
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<Cells>("cells");
  QTest::addColumn<bool>("editing");

  QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers() << Cells{{1, 0}, {2, 1}} << true;
  // A real keypad Enter carries KeypadModifier, so the key must work with that modifier set.
  QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << Cells{{1, 0}} << true;
  // The order of selection decides: {2, 1} comes first and is read-only, so it gets no editor,
  // although it would come last in the table.
  QTest::newRow("first selected is read-only")
      << Qt::Key_Return << Qt::KeyboardModifiers() << Cells{{2, 1}, {1, 0}} << false;
}

void CopiableItemsTableViewTest::returnOpensTheEditorOfTheFirstSelectedCell()
{
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(Cells, cells);
  QFETCH(bool, editing);

  selectCells(*m_view, cells);
  QTest::keyClick(m_view.get(), key, modifiers);

  const QPoint first = cells.first();
  QCOMPARE(m_view->indexWidget(m_model->index(first.y(), first.x())) != nullptr, editing);
}

ZLX_TEST_MAIN(CopiableItemsTableViewTest)
#include "copiableitemstableviewtest.moc"
