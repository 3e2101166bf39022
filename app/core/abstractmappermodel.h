#ifndef ZONALYX_ABSTRACTMAPPERMODEL_H
#define ZONALYX_ABSTRACTMAPPERMODEL_H

#include <QAbstractItemModel>
#include <QVector>

// A one-row item model over a fixed vector of values that its owner keeps, so that a
// QDataWidgetMapper can bind each value (a column) to one line edit. The enumerators 0..n-1 of
// E name the items. The owner sizes and fills the vector, binds it once with setUnderlyingData
// before any mapper uses the model, writes new values into the vector directly and then calls one
// of the notify operations. The vector must outlive the binding and keep its size.
template <typename T, typename E> class AbstractMapperModel : public QAbstractItemModel {
public:
  explicit AbstractMapperModel(QObject *parent = nullptr);

  QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &child) const override;
  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  // The value under Qt::EditRole; nothing for any other request.
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override = 0;

  virtual void notifyAllDataChanged(const QVector<int> &roles = QVector<int>());
  virtual void notifyDataChanged(E from, E to, const QVector<int> &roles = QVector<int>());
  virtual void notifyDataChangedFromStart(E item, const QVector<int> &roles = QVector<int>());
  virtual void notifyDataChangedToEnd(E item, const QVector<int> &roles = QVector<int>());
  virtual void setUnderlyingData(QVector<T> *data);
  // Row 0, a column of an item and one of the accepted roles.
  virtual bool isIndexAccepted(const QModelIndex &index, int role, const QVector<int> &acceptedRoles) const;

protected:
  static int column(E item) { return static_cast<int>(item); }
  // Binds the vector without telling anyone.
  void bind(QVector<T> *data);
  // dataChanged over the items from..to; nothing while no vector is bound.
  void emitDataChanged(int from, int to, const QVector<int> &roles);

  QVector<T> *m_data = nullptr;
  int m_itemCount = 0; // the vector's size when it was bound
};

template <typename T, typename E>
AbstractMapperModel<T, E>::AbstractMapperModel(QObject *parent) : QAbstractItemModel(parent)
{
}

template <typename T, typename E>
QModelIndex AbstractMapperModel<T, E>::index(int row, int column, const QModelIndex &) const
{
  return createIndex(row, column);
}

template <typename T, typename E> QModelIndex AbstractMapperModel<T, E>::parent(const QModelIndex &) const
{
  return QModelIndex();
}

template <typename T, typename E> int AbstractMapperModel<T, E>::rowCount(const QModelIndex &) const { return 1; }

template <typename T, typename E> int AbstractMapperModel<T, E>::columnCount(const QModelIndex &) const
{
  return m_itemCount;
}

template <typename T, typename E> QVariant AbstractMapperModel<T, E>::data(const QModelIndex &index, int role) const
{
  if (!isIndexAccepted(index, role, {Qt::EditRole}) || m_data == nullptr)
    return QVariant();
  return QVariant::fromValue(m_data->at(index.column()));
}

template <typename T, typename E> void AbstractMapperModel<T, E>::notifyAllDataChanged(const QVector<int> &roles)
{
  emitDataChanged(0, m_itemCount - 1, roles);
}

template <typename T, typename E>
void AbstractMapperModel<T, E>::notifyDataChanged(E from, E to, const QVector<int> &roles)
{
  emitDataChanged(column(from), column(to), roles);
}

template <typename T, typename E>
void AbstractMapperModel<T, E>::notifyDataChangedFromStart(E item, const QVector<int> &roles)
{
  emitDataChanged(0, column(item), roles);
}

template <typename T, typename E>
void AbstractMapperModel<T, E>::notifyDataChangedToEnd(E item, const QVector<int> &roles)
{
  emitDataChanged(column(item), m_itemCount - 1, roles);
}

template <typename T, typename E> void AbstractMapperModel<T, E>::setUnderlyingData(QVector<T> *data)
{
  bind(data);
  notifyAllDataChanged({Qt::EditRole});
}

template <typename T, typename E>
bool AbstractMapperModel<T, E>::isIndexAccepted(const QModelIndex &index, int role,
                                                const QVector<int> &acceptedRoles) const
{
  return index.row() == 0 && index.column() >= 0 && index.column() < m_itemCount && acceptedRoles.contains(role);
}

template <typename T, typename E> void AbstractMapperModel<T, E>::bind(QVector<T> *data)
{
  m_data = data;
  m_itemCount = data != nullptr ? data->size() : 0;
}

template <typename T, typename E>
void AbstractMapperModel<T, E>::emitDataChanged(int from, int to, const QVector<int> &roles)
{
  if (m_itemCount == 0)
    return;
  Q_ASSERT(from >= 0 && from <= to && to < m_itemCount);
  emit dataChanged(createIndex(0, from), createIndex(0, to), roles);
}

#endif // ZONALYX_ABSTRACTMAPPERMODEL_H
