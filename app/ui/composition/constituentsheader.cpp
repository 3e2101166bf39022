#include "constituentsheader.h"

#include <QFontMetrics>

ConstituentsHeader::ConstituentsHeader(QWidget *table) : QHeaderView(Qt::Horizontal, table)
{
  // As the header a table makes for itself: a click selects the column.
  setSectionsClickable(true);
  setHighlightSections(true);
}

int ConstituentsHeader::sizeHintForColumn(const int column) const
{
  if (model() == nullptr)
    return -1;
  const QString text = model()->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
  const QFontMetrics metrics(font());
  return metrics.horizontalAdvance(text) + 4 * metrics.horizontalAdvance(QStringLiteral("_"));
}
