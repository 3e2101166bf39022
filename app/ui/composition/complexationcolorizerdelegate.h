#ifndef ZONALYX_COMPLEXATIONCOLORIZERDELEGATE_H
#define ZONALYX_COMPLEXATIONCOLORIZERDELEGATE_H

#include <QItemDelegate>

class QAbstractItemModel;

// Paints column "Complexations" of a composition table in the colours of the complexation groups
// of the row's constituent: a nucleus fills the cell with its group's colour, a ligand shows one
// vertical stripe per group it belongs to. Draws nothing else.
class ComplexationColorizerDelegate : public QItemDelegate {
public:
  // model: the composition table's model, which must outlive the delegate.
  explicit ComplexationColorizerDelegate(const QAbstractItemModel *model, QObject *parent = nullptr);

  void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
  const QAbstractItemModel *const m_model;
};

#endif // ZONALYX_COMPLEXATIONCOLORIZERDELEGATE_H
