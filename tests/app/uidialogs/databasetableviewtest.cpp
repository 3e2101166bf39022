// The list of the database dialogs: a double click picks a row, through a cell or a row header,
// with the index of the model the view shows (the dialogs' sort proxy).

#include "databasetableview.h"

#include "doubleclick.h"
#include "testmain.h"

#include <QHeaderView>
#include <QLineEdit>
#include <QSignalSpy>
#include <QSortFilterProxyModel>
#include <QStandardItemModel>

namespace {

enum class Target { CELL, ROW_HEADER, CELL_WITHOUT_PRESS };

// Three editable rows whose order is turned round by the sort proxy, so that an index of the
// source would show as the wrong row.
struct ViewFixture {
  QStandardItemModel source{3, 2};
  QSortFilterProxyModel sorted;
  DatabaseTableView view;

  ViewFixture()
  {
    for (int row = 0; row < 3; ++row) {
      source.setData(source.index(row, 0), row);
      source.setData(source.index(row, 1), QStringLiteral("r%1").arg(row));
    }
    sorted.setSourceModel(&source);
    view.setModel(&sorted);
    view.sortByColumn(0, Qt::DescendingOrder);
    view.resize(300, 200);
    view.show();
  }

  QPoint centreOf(const int row, const int column) const { return view.visualRect(sorted.index(row, column)).center(); }
};

} // namespace

Q_DECLARE_METATYPE(Target)
Q_DECLARE_METATYPE(Qt::MouseButton)

class DatabaseTableViewTest : public QObject {
  Q_OBJECT

private slots:
  void doubleClickPicks_data();
  void doubleClickPicks();
  void selectsOneCellAtATime();
};

void DatabaseTableViewTest::doubleClickPicks_data()
{
  QTest::addColumn<Target>("target");
  QTest::addColumn<Qt::MouseButton>("button");
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<bool>("picks");

  QTest::newRow("cell") << Target::CELL << Qt::LeftButton << 1 << 1 << true;
  QTest::newRow("cell, right button") << Target::CELL << Qt::RightButton << 1 << 1 << false;
  QTest::newRow("cell, nothing selected") << Target::CELL_WITHOUT_PRESS << Qt::LeftButton << 1 << 1 << false;
  QTest::newRow("row header") << Target::ROW_HEADER << Qt::LeftButton << 2 << 0 << true;
}

void DatabaseTableViewTest::doubleClickPicks()
{
  QFETCH(Target, target);
  QFETCH(Qt::MouseButton, button);
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(bool, picks);

  ViewFixture fixture;
  QSignalSpy picked(&fixture.view, &DatabaseTableView::itemSelected);

  switch (target) {
  case Target::CELL:
    doubleClick(fixture.view.viewport(), button, fixture.centreOf(row, column));
    // The right button selects the cell as well.
    QCOMPARE(fixture.view.selectionModel()->selectedIndexes(), QModelIndexList{fixture.sorted.index(row, column)});
    break;
  case Target::ROW_HEADER: {
    QHeaderView *header = fixture.view.verticalHeader();
    const QPoint inSection(header->width() / 2, header->sectionViewportPosition(row) + header->sectionSize(row) / 2);
    doubleClick(header->viewport(), button, inSection);
    break;
  }
  case Target::CELL_WITHOUT_PRESS:
    QTest::mouseDClick(fixture.view.viewport(), button, Qt::NoModifier, fixture.centreOf(row, column));
    break;
  }

  QCOMPARE(picked.size(), picks ? 1 : 0);
  if (picks)
    QCOMPARE(picked.at(0).at(0).value<QModelIndex>(), fixture.sorted.index(row, column));
  // A pick never opens a cell editor, although the cells are editable.
  QVERIFY(fixture.view.findChildren<QLineEdit *>().isEmpty());
}

void DatabaseTableViewTest::selectsOneCellAtATime()
{
  ViewFixture fixture;
  QTest::mouseClick(fixture.view.viewport(), Qt::LeftButton, Qt::NoModifier, fixture.centreOf(0, 0));
  QTest::mouseClick(fixture.view.viewport(), Qt::LeftButton, Qt::ControlModifier, fixture.centreOf(1, 1));

  QCOMPARE(fixture.view.selectionModel()->selectedIndexes(), QModelIndexList{fixture.sorted.index(1, 1)});
}

ZLX_TEST_MAIN(DatabaseTableViewTest)

#include "databasetableviewtest.moc"
