/*
 * Holds a copy of the rows that changes only as a whole, through setRows. A typed value leaves
 * setData as a signal, and the receiver is expected to do the calculation and supply new rows,
 * since one changed concentration can alter the ratios of other constituents. The display
 * precision is the only value setData stores itself, one for the whole table.
 */
#include "adjustueffoverkbgetablemodel.h"

#include "finitenumber.h"
#include "globals.h"
#include "itemdataroles.h"

#include <optional>

namespace {

constexpr int DEFAULT_PRECISION = 5;

} // namespace

AdjustuEffOverkBGETableModel::AdjustuEffOverkBGETableModel(QObject *parent)
    : QAbstractTableModel(parent), m_precision(DEFAULT_PRECISION)
{
}

QString AdjustuEffOverkBGETableModel::ratioCaption()
{
  // Chosen once, on the first call, and then reused; Windows XP gets the spelling in plain
  // letters.
  static const QString caption = Globals::isWindowsXP() ? QStringLiteral("uEff/kBGE") : QString::fromUtf8("μEff/κBGE");
  return caption;
}

int AdjustuEffOverkBGETableModel::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : m_rows.size();
}

int AdjustuEffOverkBGETableModel::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : COLUMN_COUNT;
}

QVariant AdjustuEffOverkBGETableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QVariant();
  switch (section) {
  case TYPE:
    return tr("Type");
  case NAME:
    return tr("Name");
  case CONCENTRATION:
    return tr("Concentration (mM)");
  case UEFF_OVER_KBGE:
    return ratioCaption();
  default:
    return QVariant();
  }
}

QVariant AdjustuEffOverkBGETableModel::data(const QModelIndex &index, int role) const
{
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return QVariant();
  const Row &row = m_rows.at(index.row());

  // Answered for every valid cell, whatever its column.
  if (role == ItemDataRoles::PRECISION)
    return m_precision;
  if (role == Qt::EditRole)
    return index.column() == UEFF_OVER_KBGE ? QVariant(row.uEffOverkBGE) : QVariant();
  if (role != Qt::DisplayRole)
    return QVariant();
  switch (index.column()) {
  case TYPE:
    return row.isAnalyte ? QStringLiteral("A") : QStringLiteral("B");
  case NAME:
    return row.name;
  case CONCENTRATION:
    return row.concentration;
  case UEFF_OVER_KBGE:
    return row.uEffOverkBGE;
  default:
    return QVariant();
  }
}

Qt::ItemFlags AdjustuEffOverkBGETableModel::flags(const QModelIndex &index) const
{
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  return isEditable(index) ? flags | Qt::ItemIsEditable : flags;
}

bool AdjustuEffOverkBGETableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return false;

  // Handled ahead of the editability test, so the precision can be set through any valid cell,
  // even in an analyte's row. 0 is accepted, -1 is refused.
  if (role == ItemDataRoles::PRECISION) {
    bool ok = false;
    const int precision = value.toInt(&ok);
    if (!ok || precision < 0)
      return false;
    m_precision = precision;
    emit dataChanged(index, index, {role});
    return true;
  }

  if (role != Qt::EditRole || !isEditable(index))
    return false;
  // A value that is not a finite number stops here, before any signal is sent.
  const std::optional<double> typed = finiteNumber(value);
  if (!typed)
    return false;
  // The copy: the signal's receiver replaces the rows.
  const Row row = m_rows.at(index.row());
  // The signals carry the typed value and then the old one: 12 typed over 10 sends (name, 12, 10),
  // and the row holds 10 until setRows replaces it.
  if (index.column() == CONCENTRATION)
    emit concentrationChanged(row.name, *typed, row.concentration);
  else
    emit uEffOverkBGEChanged(row.name, *typed, row.uEffOverkBGE);
  // The model has stored nothing itself, hence false even for a value passed on; views learn of
  // the result from the reset in setRows.
  return false;
}

void AdjustuEffOverkBGETableModel::setRows(QVector<Row> rows)
{
  // The number of rows may change, so the swap has to happen between the two reset calls for the
  // views to drop their old indices.
  beginResetModel();
  m_rows = std::move(rows);
  endResetModel();
}

// Callers must have checked the index already, since the row is looked up directly. Analyte rows
// are read-only in every column.
bool AdjustuEffOverkBGETableModel::isEditable(const QModelIndex &index) const
{
  const int column = index.column();
  return !m_rows.at(index.row()).isAnalyte && (column == CONCENTRATION || column == UEFF_OVER_KBGE);
}
