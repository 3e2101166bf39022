#ifndef ZONALYX_FLOATINGVALUEDELEGATE_H
#define ZONALYX_FLOATINGVALUEDELEGATE_H

#include <QItemDelegate>

// Edits real values in table cells and in data-widget mappers with the parsing rules of
// FloatingValueLineEdit. A committed value is stored with the number of decimals that was typed
// (ItemDataRoles::PRECISION) unless the delegate is told to skip it.
class FloatingValueDelegate : public QItemDelegate {
  Q_OBJECT

public:
  explicit FloatingValueDelegate(bool skipPrecision = false, QObject *parent = nullptr);

  QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
  void setEditorData(QWidget *editor, const QModelIndex &index) const override;
  void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
  void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                            const QModelIndex &index) const override;

signals:
  // Makes every open editor of this delegate lose the focus, so that its view commits the edit.
  void editorCommit();

private slots:
  void onTextChanged(const QString &text);

private:
  const bool m_skipPrecision;
};

#endif // ZONALYX_FLOATINGVALUEDELEGATE_H
