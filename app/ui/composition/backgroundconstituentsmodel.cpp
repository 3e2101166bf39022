/*
 * Adds one calculated column, the effective mobility, behind the columns of the shared composition
 * table. data and headerData answer for that column and pass the rest to the base class; the value
 * is looked up by constituent name on each call. A dataChanged from the mobilities model leads
 * through refreshResults to a repaint of that column in every row.
 */
#include "backgroundconstituentsmodel.h"

#include "backgroundeffectivemobilitiesmodel.h"
#include "globals.h"
#include "resultheaders.h"

BackgroundConstituentsModel::BackgroundConstituentsModel(const BackgroundEffectiveMobilitiesModel &mobilities,
                                                         QVector<QString> concentrationSetNames, GDMProxy &proxy,
                                                         ComplexationManager &manager, QObject *parent)
    : ConstituentsModelImpl<2>(std::move(concentrationSetNames), proxy, manager, parent), m_mobilities(&mobilities),
      m_effectiveMobilityHeader(ResultHeaders::effectiveMobility(Globals::isWindowsXP()))
{
  connect(m_mobilities, &BackgroundEffectiveMobilitiesModel::dataChanged, this,
          &BackgroundConstituentsModel::refreshResults);
}

int BackgroundConstituentsModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant BackgroundConstituentsModel::data(const QModelIndex &index, const int role) const
{
  if (index.column() != EFFECTIVE_MOBILITY_COLUMN)
    return ConstituentsModelImpl<2>::data(index, role);
  if (role != Qt::DisplayRole)
    return QVariant();
  // The lookup takes a name, so the row is first turned into one through its name column.
  const QString name = ConstituentsModelImpl<2>::data(index.siblingAtColumn(NAME_COLUMN), Qt::DisplayRole).toString();
  return m_mobilities->effectiveMobility(name);
}

QVariant BackgroundConstituentsModel::headerData(const int section, const Qt::Orientation orientation,
                                                 const int role) const
{
  // Only the horizontal display text is replaced; other roles and the vertical header are left to
  // the base class.
  if (section == EFFECTIVE_MOBILITY_COLUMN && orientation == Qt::Horizontal && role == Qt::DisplayRole)
    return m_effectiveMobilityHeader;
  return ConstituentsModelImpl<2>::headerData(section, orientation, role);
}

void BackgroundConstituentsModel::refreshResults()
{
  // An empty table has no last row, and the range below would end in an invalid index.
  if (rowCount() == 0)
    return;
  emit dataChanged(index(0, EFFECTIVE_MOBILITY_COLUMN), index(rowCount() - 1, EFFECTIVE_MOBILITY_COLUMN),
                   {Qt::DisplayRole});
}
