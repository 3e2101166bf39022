/*
 * Holds the pKa and mobility of each charge of a constituent as a table with one row per charge.
 * Rows are kept in increasing, gapless charge order, so the range is read from the first and last
 * row, and rows can be added or removed only at the ends. The base charge, derived from that
 * range, has no pKa: data() shows a dash for it, flags() locks the cell and pKas() leaves it out.
 * loadCharges replaces the whole table, and the accessors return its present state.
 */
#include "constituentchargesmodel.h"

#include "gdmchargeinterval.h"

#include <limits>
#include <new>

namespace {

// A charge without an entry counts as 0.0, so the maps passed to loadCharges may have gaps.
double valueOf(const std::map<int32_t, double> &values, const int32_t charge)
{
  const auto value = values.find(charge);
  return value == values.cend() ? 0.0 : value->second;
}

bool isInt32(const int64_t value)
{
  return value >= std::numeric_limits<int32_t>::min() && value <= std::numeric_limits<int32_t>::max();
}

} // namespace

// Starts with a single row for charge 0, which gives insertRows an end to extend.
ConstituentChargesModel::ConstituentChargesModel(QObject *parent) : QAbstractTableModel(parent), m_rows{{0.0, 0.0, 0}}
{
}

ConstituentChargesModel::~ConstituentChargesModel() = default;

int ConstituentChargesModel::rowCount(const QModelIndex &) const { return m_rows.size(); }

int ConstituentChargesModel::columnCount(const QModelIndex &) const { return 2; }

QVariant ConstituentChargesModel::data(const QModelIndex &index, const int role) const
{
  if (role != Qt::DisplayRole || !isInside(index))
    return {};

  const ChargeRow &row = m_rows.at(index.row());
  if (index.column() == MOBILITY_COLUMN)
    return row.mobility;
  if (isBaseRow(index.row()))
    return QStringLiteral("-");
  return row.pKa;
}

bool ConstituentChargesModel::setData(const QModelIndex &index, const QVariant &value, const int role)
{
  // Other roles (the number delegate's precision) are no values of a charge.
  if ((role != Qt::DisplayRole && role != Qt::EditRole) || !flags(index).testFlag(Qt::ItemIsEditable))
    return false;
  bool ok = false;
  const double number = value.toDouble(&ok);
  if (!ok)
    return false;
  const QVariant current = data(index, role);
  if (current.isValid() && current.toDouble() == number)
    return false;

  ChargeRow &row = m_rows[index.row()];
  (index.column() == MOBILITY_COLUMN ? row.mobility : row.pKa) = number;
  emit dataChanged(index, index, {role});
  return true;
}

QVariant ConstituentChargesModel::headerData(const int section, const Qt::Orientation orientation, const int role) const
{
  if (role != Qt::DisplayRole)
    return {};
  if (orientation == Qt::Vertical) {
    if (section < 0 || section >= rowCount())
      return {};
    // The vertical header shows the charge, not the row number.
    return m_rows.at(section).charge;
  }
  switch (section) {
  case MOBILITY_COLUMN:
    return tr("Mobility");
  case PKA_COLUMN:
    return QStringLiteral("pKa");
  default:
    return {};
  }
}

bool ConstituentChargesModel::setHeaderData(int, Qt::Orientation, const QVariant &, int) { return false; }

bool ConstituentChargesModel::insertRows(const int row, const int count, const QModelIndex &parent)
{
  // New rows may only extend the range: row 0 adds lower charges, and the row after the last adds
  // higher ones. Anywhere else they would need charges that are already taken.
  const bool atLow = row == 0;
  const bool atHigh = row == rowCount();
  if (count < 1 || m_rows.isEmpty() || !(atLow || atHigh))
    return false;
  // The new end charge must stay a charge.
  const int64_t farthest = atLow ? int64_t{chargeLow()} - count : int64_t{chargeHigh()} + count;
  // The sum was made in 64 bits, so it can pass the limits of int32_t without wrapping and be
  // refused here.
  if (!isInt32(farthest))
    return false;

  // The new table is built aside, so running out of memory leaves the model as it was. With
  // charges -1 to 1 and two rows added at row 3, farthest is 3 and charges 2 and 3 are appended
  // with zero values.
  QVector<ChargeRow> rows;
  try {
    rows.reserve(m_rows.size() + count);
    if (atLow) {
      for (int64_t charge = farthest; charge < chargeLow(); ++charge)
        rows.append({0.0, 0.0, static_cast<int32_t>(charge)});
      rows.append(m_rows);
    } else {
      rows = m_rows;
      for (int64_t charge = int64_t{chargeHigh()} + 1; charge <= farthest; ++charge)
        rows.append({0.0, 0.0, static_cast<int32_t>(charge)});
    }
  } catch (const std::bad_alloc &) {
    return false; // nothing has changed yet
  }

  // All allocation is done by now; between the begin and end calls there is only a swap.
  beginInsertRows(parent, row, row + count - 1);
  m_rows.swap(rows);
  endInsertRows();
  return true;
}

bool ConstituentChargesModel::insertColumns(int, int, const QModelIndex &) { return false; }

bool ConstituentChargesModel::removeRows(const int row, const int count, const QModelIndex &parent)
{
  const int size = rowCount();
  // At least one row always remains, since count must be below size. Comparing with size - count
  // also avoids overflow in row + count: of 5 rows, row 3 with count 2 passes and row 4 with count
  // 2 does not.
  if (row < 0 || count < 1 || count >= size || row > size - count)
    return false;
  // Charges stay consecutive.
  if (row != 0 && row + count != size)
    return false;

  beginRemoveRows(parent, row, row + count - 1);
  m_rows.remove(row, count);
  endRemoveRows();
  return true;
}

bool ConstituentChargesModel::removeColumns(int, int, const QModelIndex &) { return false; }

Qt::ItemFlags ConstituentChargesModel::flags(const QModelIndex &index) const
{
  if (!isInside(index))
    return Qt::NoItemFlags;

  const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // The row of charge 0 is fixed in both columns; the base row is fixed only in its pKa.
  if (m_rows.at(index.row()).charge == 0 || (index.column() == PKA_COLUMN && isBaseRow(index.row())))
    return shown;
  return shown | Qt::ItemIsEditable;
}

void ConstituentChargesModel::loadCharges(const std::map<int32_t, double> &pKas,
                                          const std::map<int32_t, double> &mobilities, const int32_t chargeLow,
                                          const int32_t chargeHigh)
{
  QVector<ChargeRow> rows;
  // The 64-bit counter lets the loop end when chargeHigh is the largest int32_t. A chargeLow above
  // chargeHigh leaves the table empty.
  for (int64_t charge = chargeLow; charge <= chargeHigh; ++charge) {
    const auto z = static_cast<int32_t>(charge);
    rows.append({valueOf(pKas, z), valueOf(mobilities, z), z});
  }

  beginResetModel();
  m_rows.swap(rows);
  endResetModel();
}

int32_t ConstituentChargesModel::chargeLow() const { return m_rows.isEmpty() ? 0 : m_rows.first().charge; }

int32_t ConstituentChargesModel::chargeHigh() const { return m_rows.isEmpty() ? 0 : m_rows.last().charge; }

std::vector<double> ConstituentChargesModel::mobilities() const
{
  std::vector<double> mobilities;
  mobilities.reserve(static_cast<size_t>(m_rows.size()));
  for (const ChargeRow &row : m_rows)
    mobilities.push_back(row.mobility);
  return mobilities;
}

std::vector<double> ConstituentChargesModel::pKas() const
{
  std::vector<double> pKas;
  for (int row = 0; row < m_rows.size(); ++row) {
    // Skipping the base row means that, from this row on, positions here no longer match those in
    // mobilities().
    if (!isBaseRow(row))
      pKas.push_back(m_rows.at(row).pKa);
  }
  return pKas;
}

bool ConstituentChargesModel::isBaseRow(const int row) const
{
  // Worked out from the current ends on each call and stored nowhere, so it stays in step with
  // inserted and removed rows.
  return m_rows.at(row).charge == gdm::ChargeInterval(chargeLow(), chargeHigh()).baseCharge();
}

bool ConstituentChargesModel::isInside(const QModelIndex &index) const
{
  // isValid already rules out negative rows and columns, so only the upper bounds are left to
  // test.
  return index.isValid() && index.row() < rowCount() && index.column() < columnCount();
}
