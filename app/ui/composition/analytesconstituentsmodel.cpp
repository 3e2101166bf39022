/*
 * Adds five columns of calculated results to the shared composition table. Columns below
 * FIRST_RESULT_COLUMN go to the base class; for the others, data reads the row's name and looks up
 * the results under it in the extra info model at each call, so nothing is cached here but three
 * of the headers. When that model reports a change, refreshResults makes the views ask again.
 */
#include "analytesconstituentsmodel.h"

#include "analytesextrainfomodel.h"
#include "globals.h"
#include "resultheaders.h"

AnalytesConstituentsModel::AnalytesConstituentsModel(const AnalytesExtraInfoModel &extraInfo,
                                                     QVector<QString> concentrationSetNames, GDMProxy &proxy,
                                                     ComplexationManager &manager, QObject *parent)
    : ConstituentsModelImpl<1>(std::move(concentrationSetNames), proxy, manager, parent), m_extraInfo(&extraInfo),
      m_conductivityMaxHeader(ResultHeaders::conductivityMaximum(Globals::isWindowsXP())),
      m_effectiveMobilityHeader(ResultHeaders::effectiveMobility(Globals::isWindowsXP())),
      m_emdHeader(ResultHeaders::electromigrationDispersion(Globals::isWindowsXP()))
{
  // The changed range of the source model is ignored: its rows need not match the rows here, so
  // the whole result block is repainted.
  connect(m_extraInfo, &AnalytesExtraInfoModel::dataChanged, this, &AnalytesConstituentsModel::refreshResults);
}

int AnalytesConstituentsModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant AnalytesConstituentsModel::data(const QModelIndex &index, const int role) const
{
  if (index.column() < FIRST_RESULT_COLUMN)
    return ConstituentsModelImpl<1>::data(index, role);
  if (role != Qt::DisplayRole)
    return QVariant();

  // The base class supplies the name from the same row's name column, since results are keyed by
  // name and not by row.
  const QString name = ConstituentsModelImpl<1>::data(index.siblingAtColumn(NAME_COLUMN), Qt::DisplayRole).toString();
  const AnalytesExtraInfoModel::ExtraInfo &info = m_extraInfo->extraInfo(name);
  if (!info.valid)
    return QVariant();
  switch (index.column()) {
  case EFFECTIVE_MOBILITY_COLUMN:
    return info.uEff;
  // The mobility above and the dispersion below need a valid result only; the three peak values
  // also need hasPeak.
  case TIME_MAX_COLUMN:
    return info.hasPeak ? QVariant(info.timeMax) : QVariant();
  case CONCENTRATION_MAX_COLUMN:
    return info.hasPeak ? QVariant(info.cMax) : QVariant();
  case CONDUCTIVITY_MAX_COLUMN:
    return info.hasPeak ? QVariant(info.kappaMax) : QVariant();
  case EMD_COLUMN:
    return info.uEMD;
  default:
    return QVariant();
  }
}

QVariant AnalytesConstituentsModel::headerData(const int section, const Qt::Orientation orientation,
                                               const int role) const
{
  if (section < FIRST_RESULT_COLUMN || orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return ConstituentsModelImpl<1>::headerData(section, orientation, role);
  switch (section) {
  case EFFECTIVE_MOBILITY_COLUMN:
    return m_effectiveMobilityHeader;
  case TIME_MAX_COLUMN:
    return tr("Time Max (min)");
  case CONCENTRATION_MAX_COLUMN:
    return tr("c Max (mM)");
  case CONDUCTIVITY_MAX_COLUMN:
    return m_conductivityMaxHeader;
  case EMD_COLUMN:
    return m_emdHeader;
  default:
    return QVariant();
  }
}

void AnalytesConstituentsModel::refreshResults()
{
  // With no rows, the last index would be row -1, which is invalid.
  if (rowCount() == 0)
    return;
  emit dataChanged(index(0, FIRST_RESULT_COLUMN), index(rowCount() - 1, COLUMN_COUNT - 1), {Qt::DisplayRole});
}
