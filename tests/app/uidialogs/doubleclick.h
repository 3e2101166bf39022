#ifndef ZONALYX_DOUBLECLICK_H
#define ZONALYX_DOUBLECLICK_H

#include <QTest>

/*! What the mouse sends for a double click; QTest::mouseDClick alone sends only the double-click
 *  event, without the press that selects. */
inline void doubleClick(QWidget *widget, const Qt::MouseButton button, const QPoint &position)
{
  QTest::mouseClick(widget, button, Qt::NoModifier, position);
  QTest::mouseDClick(widget, button, Qt::NoModifier, position);
  QTest::mouseRelease(widget, button, Qt::NoModifier, position);
}

#endif // ZONALYX_DOUBLECLICK_H
