/*
 * Presents a tree of charge items to Qt's views and takes edited lists back into it. makeTree
 * copies a relationship into items, setRoot puts such a tree on show, and index() stores a raw
 * item pointer in each QModelIndex, from which the other methods get back to the item. Those
 * pointers do not own anything: the tree lives through m_root and whoever else shares it, so a
 * tree may only be exchanged inside a model reset. Edits go into the shared tree items and not
 * into the relationship they were copied from.
 */
#include "complexationrelationshipsmodel.h"

#include "itemdataroles.h"
#include "numberlisttext.h"
#include "warningbox.h"

#include <cmath>
#include <new>

namespace {

enum Column {
  NUCLEUS_CHARGE_COLUMN = 0,
  LIGAND_CHARGE_COLUMN = 1,
  MOBILITIES_COLUMN = 2,
  KXS_COLUMN = 3,
  COLUMN_COUNT
};

using Model = ComplexationRelationshipsModel;

bool isListColumn(const int column) { return column == MOBILITIES_COLUMN || column == KXS_COLUMN; }

void registerItemType()
{
  // The static local makes the registration run once, however many models are created.
  static const int id = qRegisterMetaType<Model::ItemType>("ComplexationRelationshipsModel::ItemType");
  Q_UNUSED(id)
}

// Kxs = 10^(-pB), 1/M
QVector<double> kxsValues(const QVector<double> &pBs)
{
  // A pB of -3 gives a Kxs of 1000, and pBValues turns 1000 back into -3.
  QVector<double> values;
  values.reserve(pBs.size());
  for (const double pB : pBs)
    values.append(std::pow(10.0, -pB));
  return values;
}

// pB = -log10(Kxs), Kxs in 1/M
QVector<double> pBValues(const QVector<double> &kxsValues)
{
  QVector<double> values;
  values.reserve(kxsValues.size());
  for (const double kxs : kxsValues) {
    // Zero and negative numbers have no logarithm. Throwing here abandons the whole list, so no
    // partly converted one gets out.
    if (kxs <= 0.0)
      throw Model::InvalidConversionException(QString("Invalid affinity constant value: %1").arg(kxs).toStdString());
    values.append(-std::log10(kxs));
  }
  return values;
}

} // namespace

const char *Model::TreeItem::InvalidChildException::what() const noexcept { return "Invalid child item"; }

Model::LigandTreeItem::LigandTreeItem(NucleusTreeItem *parent, int charge, const ComplexFormParameters &parameters)
    : TreeItem(Kind::LIGAND_CHARGE, parent), charge(charge), mobilities(parameters.mobilities), pBs(parameters.pBs)
{
}

// A ligand charge is a leaf, so no item can be its child.
int Model::LigandTreeItem::indexOfChild(const TreeItem *) const { throw InvalidChildException(); }

Model::NucleusTreeItem::NucleusTreeItem(RootTreeItem *parent, int charge)
    : BranchTreeItem<LigandTreeItem>(Kind::NUCLEUS_CHARGE, parent), charge(charge)
{
}

Model::RootTreeItem::RootTreeItem() : BranchTreeItem<NucleusTreeItem>(Kind::ROOT, nullptr) {}

Model::ComplexationRelationshipsModel(QObject *parent)
    : QAbstractItemModel(parent), m_root(std::make_shared<RootTreeItem>())
{
  registerItemType();
}

int Model::columnCount(const QModelIndex &) const { return COLUMN_COUNT; }

int Model::rowCount(const QModelIndex &parent) const
{
  // Only cells of column 0 have children; without this, each column of a nucleus row would report
  // the same subtree.
  if (parent.column() > 0)
    return 0;
  // A null root, which setRoot accepts, counts as a tree without rows.
  const TreeItem *item = parentItem(parent);
  return item == nullptr ? 0 : item->childCount();
}

QModelIndex Model::index(int row, int column, const QModelIndex &parent) const
{
  // hasIndex checks against rowCount and columnCount, so a null root or a row out of range stops
  // here, before parentItem is dereferenced.
  if (!hasIndex(row, column, parent))
    return QModelIndex();
  TreeItem *child = parentItem(parent)->child(row);
  return child == nullptr ? QModelIndex() : createIndex(row, column, child);
}

QModelIndex Model::parent(const QModelIndex &index) const
{
  const TreeItem *item = itemAt(index);
  // Nucleus rows hang from the root, which has no index of its own, so their parent is the invalid
  // index.
  if (item == nullptr || item->parent == nullptr || item->parent == m_root.get())
    return QModelIndex();
  TreeItem *parent = item->parent;
  // What remains is a ligand item, whose parent is a nucleus item and thus a direct child of the
  // root. The index uses column 0, the one column rowCount gives children to.
  return createIndex(m_root->indexOfChild(parent), NUCLEUS_CHARGE_COLUMN, parent);
}

QVariant Model::data(const QModelIndex &index, int role) const
{
  const TreeItem *item = itemAt(index);
  if (item == nullptr)
    return QVariant();

  // The answer depends on the column alone, so a nucleus row also reports NUMBER_LIST in the list
  // columns, although flags() does not make it editable there.
  if (role == ItemDataRoles::NUMBER_LIST)
    return QVariant::fromValue(isListColumn(index.column()) ? ItemType::NUMBER_LIST : ItemType::SINGLE_VALUE);
  if (role != Qt::DisplayRole && role != Qt::EditRole)
    return QVariant();

  switch (item->kind) {
  case TreeItem::Kind::NUCLEUS_CHARGE:
    if (index.column() == NUCLEUS_CHARGE_COLUMN)
      return static_cast<const NucleusTreeItem *>(item)->charge;
    return QVariant();
  case TreeItem::Kind::LIGAND_CHARGE: {
    const auto *ligand = static_cast<const LigandTreeItem *>(item);
    switch (index.column()) {
    case LIGAND_CHARGE_COLUMN:
      return ligand->charge;
    case MOBILITIES_COLUMN:
      return NumberListText::format(ligand->mobilities);
    case KXS_COLUMN:
      // The constants are converted on each read; the item itself keeps pBs only.
      return NumberListText::format(kxsValues(ligand->pBs));
    default:
      return QVariant();
    }
  }
  case TreeItem::Kind::ROOT:
    return QVariant();
  }
  return QVariant();
}

QVariant Model::headerData(int section, Qt::Orientation orientation, int role) const
{
  if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::EditRole))
    return QVariant();
  switch (section) {
  case NUCLEUS_CHARGE_COLUMN:
    return QStringLiteral("Nucleus charge");
  case LIGAND_CHARGE_COLUMN:
    return QStringLiteral("Ligand charge");
  case MOBILITIES_COLUMN:
    return QStringLiteral("Mobilities");
  case KXS_COLUMN:
    return QStringLiteral("Kxs");
  default:
    return QVariant();
  }
}

Qt::ItemFlags Model::flags(const QModelIndex &index) const
{
  Qt::ItemFlags flags = QAbstractItemModel::flags(index);
  const TreeItem *item = itemAt(index);
  if (item != nullptr && item->kind == TreeItem::Kind::LIGAND_CHARGE) {
    flags |= Qt::ItemNeverHasChildren;
    if (isListColumn(index.column()))
      flags |= Qt::ItemIsEditable;
  }
  return flags;
}

bool Model::setData(const QModelIndex &index, const QVariant &value, int role)
{
  TreeItem *item = itemAt(index);
  // Repeats the condition under which flags() grants editing, since setData can be called without
  // asking flags() first. It also makes the cast to LigandTreeItem below valid.
  if (role != Qt::EditRole || item == nullptr || item->kind != TreeItem::Kind::LIGAND_CHARGE ||
      !isListColumn(index.column()))
    return false;

  bool ok = false;
  const QVector<double> values = NumberListText::parse(value.toString(), &ok);
  if (!ok)
    return false;

  auto *ligand = static_cast<LigandTreeItem *>(item);
  if (index.column() == MOBILITIES_COLUMN) {
    ligand->mobilities = values;
  } else {
    try {
      // The assignment happens only once every value has converted: for 1000 and 0 the second
      // value throws, and the old pBs stay whole.
      ligand->pBs = pBValues(values);
    } catch (const InvalidConversionException &e) {
      showWarningBox(nullptr, QStringLiteral("Cannot set complexation parameters"), QString::fromStdString(e.what()));
      return false;
    }
  }
  emit dataChanged(index, index);
  return true;
}

void Model::setRoot(std::shared_ptr<RootTreeItem> root)
{
  beginResetModel();
  // After the swap the argument holds the previous tree and releases it when the call is over,
  // after endResetModel, so the old items still exist while views drop their indexes.
  m_root.swap(root);
  endResetModel();
}

void Model::clear() { setRoot(std::make_shared<RootTreeItem>()); }

std::shared_ptr<Model::RootTreeItem> Model::makeTree(const ComplexationRelationship &relationship)
{
  try {
    auto root = std::make_shared<RootTreeItem>();
    forEachCharge(relationship.nucleus->lowestCharge, relationship.nucleus->highestCharge,
                  [&](const int nucleusCharge) {
                    // Each item takes a raw pointer to its parent, which the parent's shared
                    // pointer keeps alive. Nucleus charges 0 to 2 with ligand charges -1 to 0 give
                    // three top rows of two rows each.
                    auto nucleus = std::make_shared<NucleusTreeItem>(root.get(), nucleusCharge);
                    // value() returns an empty entry for a charge that is not in the map, so a
                    // missing pair becomes a row with empty lists.
                    const LigandChargeParameters byLigandCharge = relationship.parameters.value(nucleusCharge);
                    forEachCharge(relationship.ligand->lowestCharge, relationship.ligand->highestCharge,
                                  [&](const int ligandCharge) {
                                    nucleus->appendChild(std::make_shared<LigandTreeItem>(
                                        nucleus.get(), ligandCharge, byLigandCharge.value(ligandCharge)));
                                  });
                    root->appendChild(std::move(nucleus));
                  });
    return root;
  } catch (const std::bad_alloc &) {
    return nullptr;
  }
}

Model::TreeItem *Model::itemAt(const QModelIndex &index) const
{
  // The pointer was put there by createIndex in index() or parent(); an index kept from before a
  // reset must not be passed in.
  return index.isValid() ? static_cast<TreeItem *>(index.internalPointer()) : nullptr;
}

Model::TreeItem *Model::parentItem(const QModelIndex &parent) const
{
  // Qt denotes the top level by an invalid index, which here means the root.
  return parent.isValid() ? itemAt(parent) : m_root.get();
}
