#ifndef ZONALYX_RESULTDIALOGSIZING_H
#define ZONALYX_RESULTDIALOGSIZING_H

#include <QSize>
#include <QString>

class QAbstractItemModel;
class QWidget;

// What the size hints of the result dialogs share.
namespace ResultDialogSizing {

// The row header with the most characters (the first of equals); empty without rows.
QString longestRowHeader(const QAbstractItemModel &model);

// The size, no larger than the available area of the widget's screen once that is known.
QSize capToScreen(QSize size, const QWidget *widget);

} // namespace ResultDialogSizing

#endif // ZONALYX_RESULTDIALOGSIZING_H
