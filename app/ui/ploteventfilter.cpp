/*
 * Emits each mouse move's position, in the receiving widget's own coordinates.
 */
#include "ploteventfilter.h"

#include <QMouseEvent>

bool PlotEventFilter::eventFilter(QObject *, QEvent *event)
{
  if (event->type() == QEvent::MouseMove)
    emit mouseMoved(static_cast<QMouseEvent *>(event)->pos());
  return false;
}
