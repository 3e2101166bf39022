/*
 * Opens the editor of a table cell with a click, types a number over the old one and sends a
 * Return or Enter press with modifiers to that editor. Each data row names the key, the modifiers
 * and whether the view must emit returnPressed. Where it must, the test also checks that the model
 * already held the typed value during the signal and that the view is left without focus.
 */
#include "returnacceptabletableview.h"

#include "floatingvaluedelegate.h"
#include "tableviewfixture.h"
#include "testmain.h"

#include <QLineEdit>
#include <QSignalSpy>

class ReturnAcceptableTableViewTest : public QObject {
  Q_OBJECT

private slots:
  void controlReturnCommitsTheEditorAndReports_data();
  void controlReturnCommitsTheEditorAndReports();
};

void ReturnAcceptableTableViewTest::controlReturnCommitsTheEditorAndReports_data()
{
  QTest::addColumn<Qt::Key>("key");
  QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
  QTest::addColumn<bool>("reported");

  QTest::newRow("Ctrl+Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier) << true;
  QTest::newRow("Ctrl+keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::KeypadModifier)
                                     << false;
  QTest::newRow("Ctrl+Shift+Return") << Qt::Key_Return << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)
                                     << false;
}

// The editor is the program's number editor, as in the charges table of the constituent editor.
void ReturnAcceptableTableViewTest::controlReturnCommitsTheEditorAndReports()
{
  QFETCH(Qt::Key, key);
  QFETCH(Qt::KeyboardModifiers, modifiers);
  QFETCH(bool, reported);

  TableViewFixtureModel model;
  ReturnAcceptableTableView view;
  FloatingValueDelegate delegate;
  view.setItemDelegate(&delegate);
  view.setModel(&model);
  view.show();
  QVERIFY(QTest::qWaitForWindowActive(&view));
  const QModelIndex cell = model.index(0, 1);
  QVariant valueWhenReported;
  // Reads the cell while the signal is being emitted. The cell starts at 2, so finding 4.25 here
  // proves that the editor's value was committed before the report, not after it.
  connect(&view, &ReturnAcceptableTableView::returnPressed, &view, [&] { valueWhenReported = cell.data(); });
  QSignalSpy returnPressed(&view, &ReturnAcceptableTableView::returnPressed);

  QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, cellCentre(view, cell.row(), cell.column()));
  auto *editor = qobject_cast<QLineEdit *>(view.indexWidget(cell));
  QVERIFY(editor != nullptr);
  // The typed text must replace the 2 already in the editor, not be added to it.
  editor->selectAll();
  QTest::keyClicks(editor, QStringLiteral("4.25"));
  QTest::keyClick(editor, key, modifiers);

  QCOMPARE(returnPressed.count(), reported ? 1 : 0);
  if (reported) {
    QCOMPARE(valueWhenReported.toDouble(), 4.25);
    QVERIFY(!view.hasFocus());
  }
}

ZLX_TEST_MAIN(ReturnAcceptableTableViewTest)
#include "returnacceptabletableviewtest.moc"
