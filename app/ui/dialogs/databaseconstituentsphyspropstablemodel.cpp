/*
 * Lays out records of differing charge ranges on one common column grid. refreshData takes the
 * widest range from the records, columnCount derives the number of columns from it, and data and
 * headerData both turn a column into a charge through isPKaColumn and chargeOfColumn, so cells and
 * captions agree. The mapping holds only for the range of the latest refresh, which is why range
 * and records change together inside one model reset.
 */
#include "databaseconstituentsphyspropstablemodel.h"

#include "gdmchargeinterval.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <utility>

namespace {

/*! "+2" above zero, "0" and "-1" otherwise. */
QString chargeText(const int32_t charge)
{
  return charge > 0 ? QStringLiteral("+%1").arg(charge) : QString::number(charge);
}

/*! The base charge has no pKa; the 0.0 held for it is only a filler. */
bool isBaseCharge(const DatabaseConstituent &constituent, const int32_t charge)
{
  const gdm::ChargeInterval charges(constituent.chargeLow, constituent.chargeHigh);
  return !charges.empty() && charge == charges.baseCharge();
}

} // namespace

DatabaseConstituentsPhysPropsTableModel::DatabaseConstituentsPhysPropsTableModel()
    : QAbstractTableModel(nullptr), m_maxCharge(0), m_minCharge(0), m_chargeCount(0)
{
}

DatabaseConstituentsPhysPropsTableModel::~DatabaseConstituentsPhysPropsTableModel() = default;

int DatabaseConstituentsPhysPropsTableModel::rowCount(const QModelIndex &) const
{
  return static_cast<int>(m_constituents.size());
}

// Charges -2 to +1 give 4 mobility columns and 3 pKa columns, 7 in all. An empty list is answered
// apart, as the formula would give -1.
int DatabaseConstituentsPhysPropsTableModel::columnCount(const QModelIndex &) const
{
  // One pKa column per charge but the base charge, one mobility column per charge.
  return m_constituents.empty() ? 0 : 2 * m_chargeCount - 1;
}

QVariant DatabaseConstituentsPhysPropsTableModel::data(const QModelIndex &index, const int role) const
{
  if (!index.isValid() || role != Qt::DisplayRole || index.row() >= rowCount() || index.column() >= columnCount())
    return {};

  const DatabaseConstituent &constituent = m_constituents[static_cast<size_t>(index.row())];
  const bool pKaColumn = isPKaColumn(index.column());
  const int32_t charge = chargeOfColumn(index.column());
  // A column of the whole list may stand for the base charge of a narrower record.
  if (pKaColumn && isBaseCharge(constituent, charge))
    return {};
  const auto &values = pKaColumn ? constituent.pKas : constituent.mobilities;
  // Where a record holds no entry for the charge, the cell stays blank instead of showing a zero.
  const auto value = values.find(charge);
  if (value == values.cend())
    return {};
  return value->second;
}

QVariant DatabaseConstituentsPhysPropsTableModel::headerData(const int section, const Qt::Orientation orientation,
                                                             const int role) const
{
  if (role != Qt::DisplayRole || section < 0)
    return {};

  if (orientation == Qt::Vertical) {
    if (section >= rowCount())
      return {};
    return m_constituents[static_cast<size_t>(section)].name;
  }
  if (orientation == Qt::Horizontal) {
    if (section >= columnCount())
      return {};
    const QString format = isPKaColumn(section) ? QStringLiteral("pKa (%1)") : QStringLiteral("\u03BC (%1)");
    return format.arg(chargeText(chargeOfColumn(section)));
  }
  return {};
}

void DatabaseConstituentsPhysPropsTableModel::refreshData(std::vector<DatabaseConstituent> constituents)
{
  beginResetModel();
  if (constituents.empty()) {
    m_maxCharge = 0;
    m_minCharge = 0;
    m_chargeCount = 0;
  } else {
    // Starting from the opposite extremes lets the first record set both limits; starting from 0
    // would pull charge 0 into a list of only positive or only negative ranges.
    m_maxCharge = std::numeric_limits<int32_t>::min();
    m_minCharge = std::numeric_limits<int32_t>::max();
    for (const DatabaseConstituent &constituent : constituents) {
      m_maxCharge = std::max(m_maxCharge, constituent.chargeHigh);
      m_minCharge = std::min(m_minCharge, constituent.chargeLow);
    }
    m_chargeCount = m_maxCharge - m_minCharge + 1;
  }
  m_constituents = std::move(constituents);
  endResetModel();
}

// The reference returned stays usable only until the next refreshData replaces the records.
const DatabaseConstituent &DatabaseConstituentsPhysPropsTableModel::at(const int row) const
{
  if (row < 0 || row >= rowCount())
    throw std::out_of_range("Constituent index out of range");
  return m_constituents[static_cast<size_t>(row)];
}

bool DatabaseConstituentsPhysPropsTableModel::isPKaColumn(const int column) const { return column < m_chargeCount - 1; }

// With charges -2 to +1, columns 0 to 2 are the pKa of -2, -1 and +1, and columns 3 to 6 the
// mobilities of -2 to +1. With -3 to -1 nothing is shifted: the pKa columns end at -2, so -1 has
// none.
int32_t DatabaseConstituentsPhysPropsTableModel::chargeOfColumn(const int column) const
{
  if (isPKaColumn(column)) {
    // Moving the charges from zero up by one skips the base charge of the whole range: 0, or the
    // lowest charge of an all-positive range.
    const int32_t charge = m_minCharge + column;
    return charge >= 0 ? charge + 1 : charge;
  }
  return m_minCharge + column - (m_chargeCount - 1);
}
