/*
 * Puts a fixed list of names over concentrations owned by the proxy. Row numbers index m_names,
 * which is const, so the model needs no reset or row signals and announces changes with
 * dataChanged alone. Typed values arrive through setData, while changes made directly on the proxy
 * are announced through refreshConcentration.
 */
#include "adjustphtablemodel.h"

#include "backgroundgdmproxy.h"
#include "finitenumber.h"

#include <optional>

namespace {

QVector<QString> backgroundConstituents(const BackgroundGDMProxy &proxy)
{
  QVector<QString> names;
  for (const std::string &name : proxy.allBackgroundConstituents())
    names.append(QString::fromStdString(name));
  return names;
}

} // namespace

AdjustpHTableModel::AdjustpHTableModel(BackgroundGDMProxy &proxy, QObject *parent)
    : QAbstractTableModel(parent), m_names(backgroundConstituents(proxy)), m_proxy(proxy)
{
}

int AdjustpHTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : m_names.size(); }

int AdjustpHTableModel::columnCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : COLUMN_COUNT; }

QVariant AdjustpHTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QVariant();
  switch (section) {
  case NAME:
    return tr("Constituent");
  case CONCENTRATION:
    return tr("Concentration (mM)");
  default:
    return QVariant();
  }
}

QVariant AdjustpHTableModel::data(const QModelIndex &index, int role) const
{
  // checkIndex also refuses indices of other models and rows out of range, which keeps the lookup
  // in m_names within bounds.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || role != Qt::DisplayRole)
    return QVariant();
  if (index.column() == NAME)
    return m_names.at(index.row());
  // Element 0 is the BGE concentration, element 1 the one in the sample.
  return m_proxy.concentrations(nameAt(index)).at(0);
}

Qt::ItemFlags AdjustpHTableModel::flags(const QModelIndex &index) const
{
  if (!checkIndex(index, CheckIndexOption::IndexIsValid))
    return Qt::NoItemFlags;
  const Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  return index.column() == CONCENTRATION ? flags | Qt::ItemIsEditable : flags;
}

bool AdjustpHTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
  if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != CONCENTRATION || role != Qt::EditRole)
    return false;
  const std::optional<double> concentration = finiteNumber(value);
  if (!concentration)
    return false;

  const std::string name = nameAt(index);
  // The proxy takes the whole vector, so it is read, changed in element 0 and written back: {10,
  // 8} with 12 typed becomes {12, 8}.
  std::vector<double> concentrations = m_proxy.concentrations(name);
  concentrations.at(0) = *concentration;
  m_proxy.setConcentrations(name, concentrations);
  // Sent after the store, so receivers read the new value. The edit role marks the change as
  // typed, which is what makes the pH dialog recalculate.
  emit dataChanged(index, index, {Qt::EditRole});
  return true;
}

void AdjustpHTableModel::refreshConcentration(const QString &name)
{
  const int row = m_names.indexOf(name);
  // A name without a row is ignored.
  if (row < 0)
    return;
  const QModelIndex concentration = index(row, CONCENTRATION);
  emit dataChanged(concentration, concentration, {});
}

std::string AdjustpHTableModel::nameAt(const QModelIndex &index) const { return m_names.at(index.row()).toStdString(); }
