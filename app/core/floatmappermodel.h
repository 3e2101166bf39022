#ifndef ZONALYX_FLOATMAPPERMODEL_H
#define ZONALYX_FLOATMAPPERMODEL_H

#include "abstractmappermodel.h"

#include "doubletostringconvertor.h"
#include "itemdataroles.h"

// A mapper model over real values that also keeps the number of decimals each value is shown with
// (ItemDataRoles::PRECISION): the decimals the user typed, read and written by FloatingValueDelegate,
// or, after the owner's notification of new values, as many as each value needs
// (DoubleToStringConvertor::guessPrecision).
template <typename E> class FloatMapperModel : public AbstractMapperModel<double, E> {
  using Base = AbstractMapperModel<double, E>;

public:
  using Base::Base;

  // The value (Qt::EditRole) or its precision; false for any other request.
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  // A new value (true, dataChanged for the index) or a precision (true, silently). An equal
  // value, a value that is not a number and any other request give false.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  void notifyAllDataChanged(const QVector<int> &roles = QVector<int>()) override;
  void notifyDataChanged(E from, E to, const QVector<int> &roles = QVector<int>()) override;
  void notifyDataChangedFromStart(E item, const QVector<int> &roles = QVector<int>()) override;
  void notifyDataChangedToEnd(E item, const QVector<int> &roles = QVector<int>()) override;
  void setUnderlyingData(QVector<double> *data) override;

private:
  static const QVector<int> &acceptedRoles();
  void updatePrecisions(int from, int to);

  QVector<int> m_precisions;
};

template <typename E> const QVector<int> &FloatMapperModel<E>::acceptedRoles()
{
  static const QVector<int> roles{Qt::EditRole, ItemDataRoles::PRECISION};
  return roles;
}

template <typename E> QVariant FloatMapperModel<E>::data(const QModelIndex &index, int role) const
{
  if (!this->isIndexAccepted(index, role, acceptedRoles()))
    return false;
  if (role == ItemDataRoles::PRECISION)
    return m_precisions.at(index.column());
  return Base::data(index, role);
}

template <typename E> bool FloatMapperModel<E>::setData(const QModelIndex &index, const QVariant &value, int role)
{
  if (!this->isIndexAccepted(index, role, acceptedRoles()) || this->m_data == nullptr)
    return false;

  bool ok = false;
  if (role == ItemDataRoles::PRECISION) {
    const int precision = value.toInt(&ok);
    if (ok)
      m_precisions[index.column()] = precision;
    return ok;
  }

  const double number = value.toDouble(&ok);
  double &stored = (*this->m_data)[index.column()];
  if (!ok || stored == number)
    return false;
  stored = number;
  emit this->dataChanged(index, index, {Qt::EditRole});
  return true;
}

template <typename E> void FloatMapperModel<E>::notifyAllDataChanged(const QVector<int> &roles)
{
  updatePrecisions(0, this->m_itemCount - 1);
  Base::notifyAllDataChanged(roles);
}

template <typename E> void FloatMapperModel<E>::notifyDataChanged(E from, E to, const QVector<int> &roles)
{
  updatePrecisions(Base::column(from), Base::column(to));
  Base::notifyDataChanged(from, to, roles);
}

template <typename E> void FloatMapperModel<E>::notifyDataChangedFromStart(E item, const QVector<int> &roles)
{
  updatePrecisions(0, Base::column(item));
  Base::notifyDataChangedFromStart(item, roles);
}

template <typename E> void FloatMapperModel<E>::notifyDataChangedToEnd(E item, const QVector<int> &roles)
{
  updatePrecisions(Base::column(item), this->m_itemCount - 1);
  Base::notifyDataChangedToEnd(item, roles);
}

template <typename E> void FloatMapperModel<E>::setUnderlyingData(QVector<double> *data)
{
  // The precisions are in place before anyone hears of the new values.
  this->bind(data);
  m_precisions.resize(this->m_itemCount);
  notifyAllDataChanged({Qt::EditRole});
}

template <typename E> void FloatMapperModel<E>::updatePrecisions(int from, int to)
{
  if (this->m_data == nullptr)
    return;
  for (int item = from; item <= to; ++item)
    m_precisions[item] = DoubleToStringConvertor::guessPrecision(this->m_data->at(item));
}

#endif // ZONALYX_FLOATMAPPERMODEL_H
