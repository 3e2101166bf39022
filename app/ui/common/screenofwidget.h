#ifndef ZONALYX_SCREENOFWIDGET_H
#define ZONALYX_SCREENOFWIDGET_H

class QScreen;
class QWidget;

// The screen of the first window, from the widget's own up through its parents, that already has a
// native window on a screen; null when none has (a window that was never shown).
QScreen *screenOfWidget(const QWidget *widget);

#endif // ZONALYX_SCREENOFWIDGET_H
