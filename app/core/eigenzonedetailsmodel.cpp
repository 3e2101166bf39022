/*
 * Serves the eigenzones to Qt views as a table with one column per zone: six fixed rows, then one
 * row per constituent name. setEigenzones swaps in names and zones together, and data looks up the
 * zone by column and leaves the choice of value by row to displayData. The delta flag decides
 * which set of numbers the rows from conductivity down show.
 */
#include "eigenzonedetailsmodel.h"

#include "globals.h"
#include "resultforeground.h"
#include "resultheaders.h"

namespace {

// The order carries meaning: isColoured and displayDeltas rely on what lies below TIME and from
// CONDUCTIVITY on. FIRST_CONSTITUENT is 6, so with three names there are 9 rows and row 7 shows
// constituent 1.
enum Row { TYPE, MOBILITY, TIME, EMD, CONDUCTIVITY, PH, FIRST_CONSTITUENT };

// Type, mobility and time hold whatever the clamping did; they are never coloured.
bool isColoured(int row) { return row > TIME; }

} // namespace

EigenzoneDetailsModel::EigenzoneDetailsModel(QObject *parent)
    : QAbstractTableModel(parent), m_mobilityHeader(ResultHeaders::mobility(Globals::isWindowsXP())),
      m_emdHeader(ResultHeaders::electromigrationDispersion(Globals::isWindowsXP()))
{
}

void EigenzoneDetailsModel::setEigenzones(QVector<QString> names, QVector<EigenzoneProps> zones)
{
  // The reset brackets both assignments, so that views do not read new names against old zones.
  // The delta flag is left as it is, so new zones appear in the mode last chosen.
  beginResetModel();
  m_names = std::move(names);
  m_zones = std::move(zones);
  endResetModel();
}

int EigenzoneDetailsModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : FIRST_CONSTITUENT + m_names.size();
}

int EigenzoneDetailsModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : m_zones.size();
}

QVariant EigenzoneDetailsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (role != Qt::DisplayRole || section < 0)
    return QVariant();
  if (orientation == Qt::Horizontal)
    return section < m_zones.size() ? QVariant(QStringLiteral("Zone %1").arg(section + 1)) : QVariant();

  switch (section) {
  case TYPE:
    return ResultHeaders::type();
  case MOBILITY:
    return m_mobilityHeader;
  case TIME:
    return ResultHeaders::time();
  case EMD:
    return m_emdHeader;
  case CONDUCTIVITY:
    return ResultHeaders::conductivity();
  case PH:
    return ResultHeaders::pH();
  default:
    return m_names.value(section - FIRST_CONSTITUENT); // empty past the end
  }
}

QVariant EigenzoneDetailsModel::data(const QModelIndex &index, int role) const
{
  if (!index.isValid() || index.column() >= m_zones.size() || index.row() >= rowCount())
    return QVariant();
  const EigenzoneProps &zone = m_zones.at(index.column());

  switch (role) {
  case Qt::DisplayRole:
    return displayData(zone, index.row());
  case Qt::ForegroundRole:
    return isColoured(index.row()) ? resultForeground(zone.tainted) : QVariant();
  default:
    return QVariant();
  }
}

QVariant EigenzoneDetailsModel::displayData(const EigenzoneProps &zone, int row) const
{
  switch (row) {
  case TYPE:
    return zone.isAnalyte ? QStringLiteral("Analyte") : QStringLiteral("System");
  case MOBILITY:
    return zone.mobility;
  case TIME:
    // A time that is zero, negative or NaN fails this comparison and shows as a dash.
    return zone.time > 0.0 ? QVariant(zone.time) : QVariant(QStringLiteral("-"));
  case EMD:
    return zone.uEMD;
  case CONDUCTIVITY:
    return m_displayDeltas ? zone.conductivityDelta : zone.conductivity;
  case PH:
    return m_displayDeltas ? zone.pHDelta : zone.pH;
  default: {
    // 0 for a constituent the zone holds no value of; the deltas are checked too, lest a short list be read past its
    // end.
    const int constituent = row - FIRST_CONSTITUENT;
    const QVector<double> &values = m_displayDeltas ? zone.concentrationDeltas : zone.concentrations;
    if (constituent >= zone.concentrations.size() || constituent >= values.size())
      return 0.0;
    return values.at(constituent);
  }
  }
}

void EigenzoneDetailsModel::displayDeltas(bool status)
{
  m_displayDeltas = status;
  // With no zones the last column would be -1 and the bottom right index invalid. The flag is
  // already stored by then and applies to the next zones.
  if (m_zones.isEmpty())
    return;
  // Conductivity, pH and every concentration change between values and deltas.
  emit dataChanged(index(CONDUCTIVITY, 0), index(rowCount() - 1, columnCount() - 1), {});
}
