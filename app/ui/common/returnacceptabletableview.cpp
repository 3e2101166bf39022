#include "returnacceptabletableview.h"

#include <QKeyEvent>

ReturnAcceptableTableView::ReturnAcceptableTableView(QWidget *parent) : CopiableItemsTableView(parent) {}

void ReturnAcceptableTableView::keyPressEvent(QKeyEvent *event)
{
  CopiableItemsTableView::keyPressEvent(event);
  if (event->key() != Qt::Key_Return || event->modifiers() != Qt::ControlModifier)
    return;
  // An open cell editor commits its value when it loses the focus.
  if (!hasFocus())
    setFocus();
  clearFocus();
  emit returnPressed();
}
