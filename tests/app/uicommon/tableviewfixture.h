#ifndef ZONALYX_TABLEVIEWFIXTURE_H
#define ZONALYX_TABLEVIEWFIXTURE_H

#include <QApplication>
#include <QMenu>
#include <QPoint>
#include <QStandardItemModel>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QVector>

// Two rows of cells a result or composition table could hold; the numbers are doubles, as the
// program's models return them. Row 0 can be edited, row 1 cannot.
//
//        col 0      col 1   col 2
//   0    1.5        2       1.23456789
//   1    1e-7       (none)  "Name"
class TableViewFixtureModel : public QStandardItemModel {
public:
  TableViewFixtureModel() : QStandardItemModel(2, 3)
  {
    setData(index(0, 0), 1.5);
    setData(index(0, 1), 2.0);
    setData(index(0, 2), 1.23456789);
    setData(index(1, 0), 1.0e-7);
    setData(index(1, 2), QStringLiteral("Name"));
    for (int column = 0; column < columnCount(); ++column) {
      item(0, column)->setEditable(true);
      if (QStandardItem *cell = item(1, column))
        cell->setEditable(false);
      else
        setItem(1, column, nonEditable());
    }
  }

private:
  static QStandardItem *nonEditable()
  {
    auto *cell = new QStandardItem;
    cell->setEditable(false);
    return cell;
  }
};

using Cells = QVector<QPoint>; // (column, row) of each cell, in the order selected

// Selects the cells one by one, so that the view reports them in that order.
inline void selectCells(QTableView &view, const Cells &cells)
{
  view.clearSelection();
  for (const QPoint &cell : cells)
    view.selectionModel()->select(view.model()->index(cell.y(), cell.x()), QItemSelectionModel::Select);
}

inline QPoint cellCentre(const QTableView &view, int row, int column)
{
  return view.visualRect(view.model()->index(row, column)).center();
}

// Answers the next popup menu by choosing the action with the given text; records every menu seen.
class PopupMenuAnswerer : public QObject {
public:
  explicit PopupMenuAnswerer(QString actionText) : m_actionText(std::move(actionText))
  {
    m_timer.setInterval(10);
    connect(&m_timer, &QTimer::timeout, this, &PopupMenuAnswerer::answer);
    m_timer.start();
  }

  int menusSeen() const { return m_menusSeen; }

private:
  void answer()
  {
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr)
      return;
    ++m_menusSeen;
    for (QAction *action : menu->actions()) {
      if (action->text() == m_actionText)
        menu->setActiveAction(action);
    }
    QTest::keyClick(menu, menu->activeAction() != nullptr ? Qt::Key_Return : Qt::Key_Escape);
  }

  const QString m_actionText;
  QTimer m_timer;
  int m_menusSeen = 0;
};

#endif // ZONALYX_TABLEVIEWFIXTURE_H
