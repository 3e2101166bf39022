/*
 * Checks that a copy from the table view writes numbers with the decimal comma of the Czech locale
 * while the cells stay separated by semicolons.
 */
#include "copiableitemstableview.h"

#include "tableviewfixture.h"
#include "testmain.h"

#include <QClipboard>

// Copied numbers follow the program's number format, here with a decimal comma; the cell
// separator stays ";".
class CopiableItemsTableViewCzechTest : public QObject {
  Q_OBJECT

private slots:
  void copiesNumbersWithTheDecimalComma();
};

void CopiableItemsTableViewCzechTest::copiesNumbersWithTheDecimalComma()
{
  TableViewFixtureModel model;
  CopiableItemsTableView view;
  view.setModel(&model);
  view.show();
  QVERIFY(QTest::qWaitForWindowActive(&view));

  // Each pair is column, then row; {2, 0} is selected last, so 1,23457 comes after Name.
  selectCells(view, {{0, 0}, {1, 0}, {2, 1}, {2, 0}});
  QTest::keyClick(&view, Qt::Key_C, Qt::ControlModifier);

  QCOMPARE(QApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("1,5;2;Name;1,23457"));
}

ZLX_TEST_MAIN_LOCALE(CopiableItemsTableViewCzechTest, "cs_CZ.UTF-8")
#include "copiableitemstableviewczechtest.moc"
