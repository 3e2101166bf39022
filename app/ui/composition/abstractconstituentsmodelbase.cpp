/*
 * Keeps the list of names behind a composition table and turns a drag from one constituent to
 * another into a request for a complexation. mimeData writes the dragged name behind this
 * process's id, and dropMimeData checks that payload before it hands both names to the
 * complexation manager. The methods that add, remove or replace names wrap the change in Qt's
 * begin and end calls, which attached views need to stay in step with the list.
 */
#include "abstractconstituentsmodelbase.h"

#include "complexationmanager.h"
#include "itemdataroles.h"

#include <QCoreApplication>
#include <QDataStream>
#include <QMimeData>
#include <QPalette>

namespace {

const QString DRAG_FORMAT = QStringLiteral("application/vnd.text.list");

qint64 thisProcess() { return QCoreApplication::applicationPid(); }

} // namespace

AbstractConstituentsModelBase::AbstractConstituentsModelBase(GDMProxy &proxy, ComplexationManager &manager,
                                                             QObject *parent)
    : QAbstractTableModel(parent), m_manager(&manager), m_proxy(&proxy)
{
}

AbstractConstituentsModelBase::~AbstractConstituentsModelBase() = default;

int AbstractConstituentsModelBase::rowCount(const QModelIndex &parent) const
{
  return parent.isValid() ? 0 : m_constituents.size();
}

QStringList AbstractConstituentsModelBase::mimeTypes() const { return {DRAG_FORMAT}; }

QMimeData *AbstractConstituentsModelBase::mimeData(const QModelIndexList &indexes) const
{
  auto *mime = new QMimeData();
  QByteArray payload;
  if (!indexes.isEmpty() && indexes.first().isValid()) {
    QDataStream stream(&payload, QIODevice::WriteOnly);
    // The id goes out as a qint64 and the name as a QString; dropMimeData must read the same types
    // in the same order.
    stream << thisProcess() << indexes.first().data(ItemDataRoles::CONSTITUENT_NAME).toString();
  }
  // An invalid selection still yields the format, with an empty payload; dropMimeData then fails
  // to read the id and refuses the drop.
  mime->setData(DRAG_FORMAT, payload);
  return mime;
}

bool AbstractConstituentsModelBase::dropMimeData(const QMimeData *data, const Qt::DropAction action, int, int,
                                                 const QModelIndex &parent)
{
  if (action == Qt::IgnoreAction)
    return true;
  // The view falls back to the root or a neighbouring row when the cell under the cursor takes
  // no drop; neither names a partner.
  if (!data->hasFormat(DRAG_FORMAT) || !(flags(parent) & Qt::ItemIsDropEnabled))
    return false;

  const QByteArray payload = data->data(DRAG_FORMAT);
  QDataStream stream(payload);
  qint64 process = 0;
  stream >> process;
  // Checked before the name is read: a name dragged from another instance refers to that
  // instance's composition.
  if (stream.status() != QDataStream::Ok || process != thisProcess())
    return false;
  QString dragged;
  stream >> dragged;
  if (stream.status() != QDataStream::Ok || !stream.atEnd())
    return false;

  const QString target = parent.data(ItemDataRoles::CONSTITUENT_NAME).toString();
  // Returns only after the manager's dialogs are closed. The drop counts as accepted even when the
  // user cancels there.
  m_manager->makeComplexation(dragged.toStdString(), target.toStdString());
  return true;
}

void AbstractConstituentsModelBase::appendConstituent(const QString &name)
{
  const int row = m_constituents.size();
  beginInsertRows(QModelIndex(), row, row);
  m_constituents.append(name);
  endInsertRows();
}

QString AbstractConstituentsModelBase::removeConstituent(const int row)
{
  if (!isListedRow(row))
    return QString();
  beginRemoveRows(QModelIndex(), row, row);
  const QString name = m_constituents.takeAt(row);
  endRemoveRows();
  return name;
}

void AbstractConstituentsModelBase::setConstituents(QVector<QString> names)
{
  beginResetModel();
  m_constituents = std::move(names);
  endResetModel();
}

void AbstractConstituentsModelBase::renameConstituent(const QString &oldName, const QString &newName)
{
  // The first match is renamed; an unknown name changes nothing.
  const int row = m_constituents.indexOf(oldName);
  if (row >= 0)
    m_constituents[row] = newName;
}

void AbstractConstituentsModelBase::refreshComplexationStatus()
{
  if (m_constituents.isEmpty())
    return;
  // The manager also converts constituents to the other type, which the type cell shows.
  emit dataChanged(index(0, COMPLEXATIONS_COLUMN), index(m_constituents.size() - 1, TYPE_COLUMN));
}

QList<QColor> AbstractConstituentsModelBase::complexationColors(const QString &name) const
{
  const std::vector<int> hues = m_manager->complexationStatus(name.toStdString());
  if (hues.empty())
    return {QPalette().color(QPalette::Base)}; // looks unmarked

  // The manager reduces its hues modulo 360, which fits the 0 to 359 that fromHsv accepts. Groups
  // differ in hue alone.
  QList<QColor> colors;
  for (const int hue : hues)
    colors << QColor::fromHsv(hue, 255, 255, 255);
  return colors;
}
