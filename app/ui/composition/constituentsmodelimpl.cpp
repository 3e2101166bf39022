/*
 * Serves the cells of a composition table from the proxy: a row gives a constituent's name, under
 * which its type, complexation colours and concentrations are looked up on each call. An edit goes
 * the reverse way, from setData through finiteNumber into the proxy, and is then announced to the
 * views. Bounds are checked against the virtual columnCount, so a derived model can append result
 * columns, but it has to supply their data and headers itself.
 */
#include "constituentsmodelimpl.h"

#include "finitenumber.h"
#include "gdmproxy.h"
#include "itemdataroles.h"

#include <optional>
#include <string>
#include <vector>

template <int N>
ConstituentsModelImpl<N>::ConstituentsModelImpl(QVector<QString> concentrationSetNames, GDMProxy &proxy,
                                                ComplexationManager &manager, QObject *parent)
    : AbstractConstituentsModelBase(proxy, manager, parent), m_concentrationSetNames(std::move(concentrationSetNames))
{
  // headerData indexes the names with offsets 0 to N - 1, so the caller must pass one name per
  // concentration column.
  Q_ASSERT(m_concentrationSetNames.size() == N);
}

template <int N> int ConstituentsModelImpl<N>::columnCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : FIRST_RESULT_COLUMN;
}

template <int N> QVariant ConstituentsModelImpl<N>::data(const QModelIndex &index, const int role) const
{
  if (role != Qt::DisplayRole && role != ItemDataRoles::CONSTITUENT_NAME && role != ItemDataRoles::COMPLEXATION_COLORS)
    return QVariant();
  const int column = index.column();
  // isInside lets a derived model's result columns pass, so the second test has to stop them here.
  // Otherwise they would reach the default case below with an offset of N or more.
  if (!isInside(index) || column >= FIRST_RESULT_COLUMN)
    return QVariant();

  const QString &name = constituentAt(index.row());
  if (role == ItemDataRoles::CONSTITUENT_NAME)
    return name;

  switch (column) {
  case COMPLEXATIONS_COLUMN:
    // Painted by the colorizer delegate; there is no text.
    return role == ItemDataRoles::COMPLEXATION_COLORS ? QVariant::fromValue(complexationColors(name)) : QVariant();
  case TYPE_COLUMN:
    return proxy().isNucleus(name.toStdString()) ? QStringLiteral("N") : QStringLiteral("L");
  case NAME_COLUMN:
    return name;
  default:
    // The offset is the index of the concentration set: 0 for the first concentration column, 1
    // for the second. headerData uses the same offset for the set's name, so both must keep the
    // same order.
    return proxy().concentrations(name.toStdString()).at(column - FIRST_CONCENTRATION_COLUMN);
  }
}

template <int N> bool ConstituentsModelImpl<N>::setData(const QModelIndex &index, const QVariant &value, const int role)
{
  if (role != Qt::EditRole || !isInside(index) || !isConcentrationColumn(index.column()))
    return false;
  const std::optional<double> concentration = finiteNumber(value);
  if (!concentration)
    return false;

  const std::string name = constituentAt(index.row()).toStdString();
  // The proxy takes a constituent's concentrations as a whole list. So the list is copied, one
  // entry is changed through the reference into the copy, and the copy is written back, which
  // leaves the other sets' values as they were.
  std::vector<double> concentrations = proxy().concentrations(name);
  double &stored = concentrations.at(index.column() - FIRST_CONCENTRATION_COLUMN);
  if (stored == *concentration)
    return false;
  stored = *concentration;
  proxy().setConcentrations(name, concentrations);
  // Emitted after the store, because views respond by calling data, which reads the proxy again.
  // They therefore show the value as the proxy holds it, even where that differs from the one
  // typed.
  emit dataChanged(index, index);
  return true;
}

template <int N>
QVariant ConstituentsModelImpl<N>::headerData(const int section, const Qt::Orientation orientation,
                                              const int role) const
{
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
    return QVariant();
  switch (section) {
  case COMPLEXATIONS_COLUMN:
    return tr("Complexations");
  case TYPE_COLUMN:
    return tr("Type");
  case NAME_COLUMN:
    return tr("Name");
  default:
    if (!isConcentrationColumn(section))
      return QVariant();
    return QStringLiteral("c %1 (mM)").arg(m_concentrationSetNames.at(section - FIRST_CONCENTRATION_COLUMN));
  }
}

template <int N> Qt::ItemFlags ConstituentsModelImpl<N>::flags(const QModelIndex &index) const
{
  if (!isInside(index))
    return Qt::NoItemFlags;
  const Qt::ItemFlags shown = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // The cells left of the concentrations can start a drag and take a drop. Concentration cells are
  // editable instead.
  if (index.column() < FIRST_CONCENTRATION_COLUMN)
    return shown | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
  if (isConcentrationColumn(index.column()))
    return shown | Qt::ItemIsEditable;
  return shown;
}

template <int N> bool ConstituentsModelImpl<N>::isInside(const QModelIndex &index) const
{
  // The derived model's column count, so that its result columns pass.
  return index.isValid() && isListedRow(index.row()) && index.column() >= 0 &&
         index.column() < columnCount(index.parent());
}

// The BGE table has the BGE and the sample concentration, the analytes table the sample's.
template class ConstituentsModelImpl<1>;
// The member definitions are in this .cpp, so other sources can link only against the
// instantiations made here. Another N needs its own line here and an extern declaration in the
// header.
template class ConstituentsModelImpl<2>;
