/*
 * Picks the longest row header by character count and limits a size to the available screen, width
 * and height separately, so that size hints stay on the screen.
 */
#include "resultdialogsizing.h"

#include "screenofwidget.h"

#include <QAbstractItemModel>
#include <QScreen>

namespace ResultDialogSizing {

QString longestRowHeader(const QAbstractItemModel &model)
{
  QString longest;
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString header = model.headerData(row, Qt::Vertical).toString();
    if (header.size() > longest.size())
      longest = header;
  }
  return longest;
}

QSize capToScreen(QSize size, const QWidget *widget)
{
  if (const QScreen *screen = screenOfWidget(widget))
    return size.boundedTo(screen->availableSize());
  return size;
}

} // namespace ResultDialogSizing
