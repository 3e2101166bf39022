/*
 * Maps a left double click to zoom(0), whose zero offset means the zoom base.
 */
#include "doubleclickableqwtplotzoomer.h"

#include <QMouseEvent>

void DoubleClickableQwtPlotZoomer::widgetMouseDoubleClickEvent(QMouseEvent *event)
{
  if (event->button() == Qt::LeftButton)
    zoom(0);
}
