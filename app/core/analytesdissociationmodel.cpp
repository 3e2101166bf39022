/*
 * Serves the fractions of one analyte at a time as a one-row table with a column per form. The map
 * taken over by setAnalytes is the source of the name list and of the validity flags, which are
 * derived anew whenever it is replaced. setCurrentAnalyte only picks the entry that the table
 * calls read through currentRatios; a name that is not in the map gives an empty table.
 */
#include "analytesdissociationmodel.h"

#include <QString>

namespace {

// How far the sum of an analyte's fractions may stray from one.
constexpr double LOWEST_SUM = 0.999999999;
constexpr double HIGHEST_SUM = 1.000000001;

// An empty list sums to 0 and fails. Fractions of 0.7 and 0.3 pass; 0.7 and 0.2 give 0.9 and fail.
bool addsUpToOne(const std::vector<AnalytesDissociationModel::DissociationRatio> &ratios)
{
  double sum = 0.0;
  for (const AnalytesDissociationModel::DissociationRatio &ratio : ratios)
    sum += ratio.ratio;
  // Written so that a sum that is not a number does not add up either.
  return sum >= LOWEST_SUM && sum <= HIGHEST_SUM;
}

} // namespace

AnalytesDissociationModel::AnalytesDissociationModel(QObject *parent) : QAbstractTableModel(parent) {}

void AnalytesDissociationModel::setAnalytes(DissociationMap &&analytes)
{
  beginResetModel();
  m_dissociation.clear();
  m_dissociation.swap(analytes);
  m_analytes.clear();
  for (const auto &analyte : m_dissociation)
    m_analytes.push_back(analyte.first);
  // Done before analytesChanged goes out, so a slot that asks isNotCalculated is answered for the
  // new analytes.
  computeValidity();
  m_currentAnalyte.clear();
  endResetModel();
  emit analytesChanged();
}

void AnalytesDissociationModel::setCurrentAnalyte(const std::string &name)
{
  // Another analyte may have a different number of forms, which changes columns and headers, so
  // the whole model is reset.
  beginResetModel();
  m_currentAnalyte = name;
  endResetModel();
}

bool AnalytesDissociationModel::isNotCalculated(const std::string &name) const
{
  const auto found = m_notCalculated.find(name);
  return found != m_notCalculated.cend() && found->second;
}

void AnalytesDissociationModel::computeValidity()
{
  m_notCalculated.clear();
  for (const auto &analyte : m_dissociation)
    m_notCalculated[analyte.first] = analyte.second.empty() || !addsUpToOne(analyte.second);
}

// The pointer reaches into m_dissociation and is good only until the next setAnalytes, so look it
// up anew instead of keeping it.
const std::vector<AnalytesDissociationModel::DissociationRatio> *AnalytesDissociationModel::currentRatios() const
{
  const auto found = m_dissociation.find(m_currentAnalyte);
  return found != m_dissociation.cend() ? &found->second : nullptr;
}

int AnalytesDissociationModel::rowCount(const QModelIndex &parent) const
{
  return !parent.isValid() && currentRatios() != nullptr ? 1 : 0;
}

int AnalytesDissociationModel::columnCount(const QModelIndex &parent) const
{
  const auto *ratios = currentRatios();
  return !parent.isValid() && ratios != nullptr ? static_cast<int>(ratios->size()) : 0;
}

QVariant AnalytesDissociationModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation == Qt::Vertical)
    return QAbstractTableModel::headerData(section, orientation, role); // Qt's row number
  const auto *ratios = currentRatios();
  if (role != Qt::DisplayRole || ratios == nullptr || section < 0 || section >= static_cast<int>(ratios->size()))
    return QVariant();
  return QString::fromStdString(ratios->at(section).name);
}

QVariant AnalytesDissociationModel::data(const QModelIndex &index, int role) const
{
  const auto *ratios = currentRatios();
  if (role != Qt::DisplayRole || !index.isValid() || ratios == nullptr ||
      index.column() >= static_cast<int>(ratios->size()))
    return QVariant();
  return ratios->at(index.column()).ratio;
}
