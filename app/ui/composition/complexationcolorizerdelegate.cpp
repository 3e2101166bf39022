/*
 * Paints a row's complexation colours, read from the model each time a cell is drawn. The colours
 * and the type both come from fixed columns of the row, whichever column is painted; the type then
 * decides between one solid fill and stripes. A row without a colour list, or with a type other
 * than N or L, is left unpainted.
 */
#include "complexationcolorizerdelegate.h"

#include "itemdataroles.h"

#include <QColor>
#include <QList>
#include <QPainter>

#include <algorithm>

namespace {

constexpr int COLORS_COLUMN = 0;
constexpr int TYPE_COLUMN = 1;

// n stripes of ceil(W / n) pixels from the left; the last is cut at the right edge, and stripes
// that would start beyond it are not drawn.
void paintStripes(QPainter &painter, const QRect &cell, const QList<QColor> &colors)
{
  const int count = colors.size();
  // Rounded up so that the stripes cover the cell: 100 pixels and 3 colours give 34, 34 and 32.
  // With 4 pixels and 3 colours the width is 2, and the third stripe has no room. count must not
  // be 0, which paint ensures.
  const int width = (cell.width() + count - 1) / count;
  for (int k = 0; k < count; ++k) {
    const int left = cell.left() + k * width;
    const int stripeWidth = std::min(width, cell.right() + 1 - left);
    if (stripeWidth <= 0)
      return;
    painter.fillRect(QRect(left, cell.top(), stripeWidth, cell.height()), colors.at(k));
  }
}

} // namespace

ComplexationColorizerDelegate::ComplexationColorizerDelegate(const QAbstractItemModel *model, QObject *parent)
    : QItemDelegate(parent), m_model(model)
{
}

void ComplexationColorizerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
  const QVariant value =
      m_model->index(index.row(), COLORS_COLUMN, index.parent()).data(ItemDataRoles::COMPLEXATION_COLORS);
  if (!value.canConvert<QList<QColor>>())
    return;
  const QList<QColor> colors = value.value<QList<QColor>>();
  if (colors.isEmpty())
    return;
  const QString type = m_model->index(index.row(), TYPE_COLUMN, index.parent()).data(Qt::DisplayRole).toString();

  painter->save();
  if (type == QLatin1String("N"))
    painter->fillRect(option.rect, colors.first());
  else if (type == QLatin1String("L"))
    paintStripes(*painter, option.rect, colors);
  painter->restore();
}
