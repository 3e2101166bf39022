/*
 * Presents the zones given to setEigenzones as a flat, read-only Qt table of mobility and time.
 * Views ask for the size first and then for cells and headers, which are answered from
 * m_eigenzones and the header texts. setEigenzones replaces the whole list between beginResetModel
 * and endResetModel, so that attached views drop their old rows.
 */
#include "systemeigenzonestablemodel.h"

#include "globals.h"
#include "resultforeground.h"
#include "resultheaders.h"

namespace {

// COLUMN_COUNT must stay last, as it doubles as the number of columns.
enum Column { MOBILITY, TIME, COLUMN_COUNT };

} // namespace

SystemEigenzonesTableModel::SystemEigenzonesTableModel(QObject *parent)
    : QAbstractTableModel(parent), m_mobilityHeader(ResultHeaders::mobility(Globals::isWindowsXP()))
{
}

void SystemEigenzonesTableModel::setEigenzones(std::vector<Eigenzone> eigenzones)
{
  beginResetModel();
  m_eigenzones = std::move(eigenzones);
  endResetModel();
}

int SystemEigenzonesTableModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : static_cast<int>(m_eigenzones.size());
}

int SystemEigenzonesTableModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant SystemEigenzonesTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole)
    return QVariant();
  // Rows are numbered from 1, so section 0 shows 1.
  if (orientation == Qt::Vertical)
    return section >= 0 && section < rowCount() ? QVariant(section + 1) : QVariant();
  switch (section) {
  case MOBILITY:
    return m_mobilityHeader;
  case TIME:
    return ResultHeaders::time();
  default:
    return QVariant();
  }
}

QVariant SystemEigenzonesTableModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || index.row() >= rowCount() || index.column() >= COLUMN_COUNT)
    return QVariant();
  const Eigenzone &zone = m_eigenzones.at(index.row());

  switch (role) {
  case Qt::DisplayRole:
    if (index.column() == MOBILITY)
      return zone.mobility;
    // A time of 4.2 is shown as a number, while 0 or -1 becomes a dash.
    return zone.time > 0.0 ? QVariant(zone.time) : QVariant(QStringLiteral("-"));
  case Qt::ForegroundRole:
    return resultForeground(!zone.valid);
  default:
    return QVariant();
  }
}
