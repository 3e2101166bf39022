#ifndef ZONALYX_COMPLEXATIONPARAMETERSDELEGATE_H
#define ZONALYX_COMPLEXATIONPARAMETERSDELEGATE_H

#include <QItemDelegate>

// Edits the lists of numbers of the complexation tree in a line edit that turns red while a part
// of its text is not a number.
class ComplexationParametersDelegate : public QItemDelegate {
  Q_OBJECT

public:
  using QItemDelegate::QItemDelegate;

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
  void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const override;

private slots:
  void onTextChanged(const QString &text);
};

#endif // ZONALYX_COMPLEXATIONPARAMETERSDELEGATE_H
