/*
 * Reports double clicks on cells and row headers through the one signal itemSelected, leaving the
 * reaction to whoever is connected.
 */
#include "databasetableview.h"

#include <QHeaderView>
#include <QMouseEvent>

DatabaseTableView::DatabaseTableView(QWidget *parent) : QTableView(parent)
{
  setSelectionMode(QAbstractItemView::SingleSelection);
  connect(verticalHeader(), &QHeaderView::sectionDoubleClicked, this, &DatabaseTableView::onSectionSelected);
}

void DatabaseTableView::mouseDoubleClickEvent(QMouseEvent *event)
{
  if (event->button() != Qt::LeftButton || selectionModel() == nullptr)
    return;
  // With single selection the first index already identifies the picked row.
  const QModelIndexList selected = selectionModel()->selectedIndexes();
  if (!selected.isEmpty())
    emit itemSelected(selected.first());
}

void DatabaseTableView::onSectionSelected(const int idx)
{
  if (selectionModel() == nullptr)
    return;
  const QAbstractItemModel *const model = selectionModel()->model();
  if (model == nullptr || idx < 0 || idx >= model->rowCount())
    return;
  // Column 0 stands for the whole row, since a header click names no cell.
  emit itemSelected(model->index(idx, 0));
}
