#ifndef ZONALYX_COMPLEXATIONRELATIONSHIPSMODEL_H
#define ZONALYX_COMPLEXATIONRELATIONSHIPSMODEL_H

#include "complexationrelationship.h"

#include <QAbstractItemModel>
#include <QList>

#include <exception>
#include <memory>
#include <stdexcept>

// The complex forms of one nucleus with one ligand as a two-level tree: a top row per nucleus
// charge, under it a row per ligand charge with the mobilities and the stability constants of the
// complexes with 1, 2, ... ligands as lists separated by ";". Stability constants are shown and
// typed as Kxs (1/M) and kept as pB = -log10(Kxs). The model shows whichever tree it is given,
// so that an editor can keep one tree per ligand.
class ComplexationRelationshipsModel : public QAbstractItemModel {
  Q_OBJECT

public:
  // Role ItemDataRoles::NUMBER_LIST of a cell.
  enum class ItemType : int { SINGLE_VALUE = 0, NUMBER_LIST = 1 };
  Q_ENUM(ItemType)

  class TreeItem {
  public:
    class InvalidChildException : public std::exception {
    public:
      const char *what() const noexcept override;
    };

    enum class Kind : int { ROOT = 1, NUCLEUS_CHARGE = 2, LIGAND_CHARGE = 3 };

    virtual ~TreeItem() = default;
    TreeItem(const TreeItem &) = delete;
    TreeItem &operator=(const TreeItem &) = delete;

    // The row of child (the same object) among the children; throws InvalidChildException for any other item.
    virtual int indexOfChild(const TreeItem *child) const = 0;
    virtual int childCount() const = 0;
    // Null for a row outside the children.
    virtual TreeItem *child(int row) const = 0;

    const Kind kind;
    TreeItem *const parent;

  protected:
    TreeItem(Kind kind, TreeItem *parent) : kind(kind), parent(parent) {}
  };

  class LigandTreeItem;
  class NucleusTreeItem;
  class RootTreeItem;

  // An item whose children are Child items, in increasing charge order.
  template <typename Child> class BranchTreeItem : public TreeItem {
  public:
    int indexOfChild(const TreeItem *child) const override;
    int childCount() const override { return m_children.size(); }
    TreeItem *child(int row) const override;

    const QList<std::shared_ptr<Child>> &children() const { return m_children; }
    void appendChild(std::shared_ptr<Child> child) { m_children.append(std::move(child)); }

  protected:
    using TreeItem::TreeItem;

  private:
    QList<std::shared_ptr<Child>> m_children;
  };

  class LigandTreeItem : public TreeItem {
  public:
    LigandTreeItem(NucleusTreeItem *parent, int charge, const ComplexFormParameters &parameters);

    int indexOfChild(const TreeItem *child) const override;
    int childCount() const override { return 0; }
    TreeItem *child(int) const override { return nullptr; }

    const int charge;
    QVector<double> mobilities;
    QVector<double> pBs;
  };

  class NucleusTreeItem : public BranchTreeItem<LigandTreeItem> {
  public:
    NucleusTreeItem(RootTreeItem *parent, int charge);

    const int charge;
  };

  class RootTreeItem : public BranchTreeItem<NucleusTreeItem> {
  public:
    RootTreeItem();
  };

  // A Kxs that no pB stands for (zero or negative).
  class InvalidConversionException : public std::logic_error {
  public:
    using std::logic_error::logic_error;
  };

  explicit ComplexationRelationshipsModel(QObject *parent = nullptr);

  int columnCount(const QModelIndex &parent = QModelIndex()) const override;
  int rowCount(const QModelIndex &parent = QModelIndex()) const override;
  QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
  QModelIndex parent(const QModelIndex &index) const override;
  QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex &index) const override;
  // Takes the text of a list cell of a ligand-charge row. Text that does not parse is refused
  // silently; a Kxs of zero or less is refused with a warning box. True when the list was replaced.
  bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;

  void setRoot(std::shared_ptr<RootTreeItem> root);
  void clear();

  // The tree of one relationship; null when memory runs out.
  static std::shared_ptr<RootTreeItem> makeTree(const ComplexationRelationship &relationship);

private:
  TreeItem *itemAt(const QModelIndex &index) const;
  TreeItem *parentItem(const QModelIndex &parent) const;

  std::shared_ptr<RootTreeItem> m_root;
};

template <typename Child>
int ComplexationRelationshipsModel::BranchTreeItem<Child>::indexOfChild(const TreeItem *child) const
{
  for (int row = 0; row < m_children.size(); ++row) {
    if (m_children.at(row).get() == child)
      return row;
  }
  throw InvalidChildException();
}

template <typename Child>
ComplexationRelationshipsModel::TreeItem *ComplexationRelationshipsModel::BranchTreeItem<Child>::child(int row) const
{
  return row >= 0 && row < m_children.size() ? m_children.at(row).get() : nullptr;
}

#endif // ZONALYX_COMPLEXATIONRELATIONSHIPSMODEL_H
