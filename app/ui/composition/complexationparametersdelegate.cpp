/*
 * Lets a list cell be edited as plain text and shows while typing whether that text parses. The
 * model's NUMBER_LIST role decides in createEditor whether a cell gets the line edit made here or
 * the base class's editor. The later steps go by the editor's widget type instead: a line edit is
 * filled from and written back as EditRole text, and anything else goes to QItemDelegate.
 */
#include "complexationparametersdelegate.h"

#include "complexationrelationshipsmodel.h"
#include "entryacceptability.h"
#include "itemdataroles.h"
#include "numberlisttext.h"

#include <QLineEdit>

namespace {

bool holdsNumberList(const QModelIndex &index)
{
  return index.data(ItemDataRoles::NUMBER_LIST).value<ComplexationRelationshipsModel::ItemType>() ==
         ComplexationRelationshipsModel::ItemType::NUMBER_LIST;
}

} // namespace

QWidget *ComplexationParametersDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                                      const QModelIndex &index) const
{
  if (!holdsNumberList(index))
    return QItemDelegate::createEditor(parent, option, index);
  auto *editor = new QLineEdit(parent);
  // The check runs on each change of text, including the one setEditorData makes, so the mark fits
  // the initial text too.
  connect(editor, &QLineEdit::textChanged, this, &ComplexationParametersDelegate::onTextChanged);
  return editor;
}

void ComplexationParametersDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
  auto *lineEdit = qobject_cast<QLineEdit *>(editor);
  if (lineEdit == nullptr) {
    QItemDelegate::setEditorData(editor, index);
    return;
  }
  if (index.isValid())
    lineEdit->setText(index.data(Qt::EditRole).toString());
}

void ComplexationParametersDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                  const QModelIndex &index) const
{
  const auto *lineEdit = qobject_cast<const QLineEdit *>(editor);
  if (lineEdit == nullptr) {
    QItemDelegate::setModelData(editor, model, index);
    return;
  }
  model->setData(index, lineEdit->text(), Qt::EditRole);
}

void ComplexationParametersDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                          const QModelIndex &) const
{
  editor->setGeometry(option.rect);
}

void ComplexationParametersDelegate::onTextChanged(const QString &text)
{
  // createEditor is const and keeps no pointer to the editor, so the slot finds it through
  // sender(); a direct call yields null and does nothing.
  auto *editor = qobject_cast<QLineEdit *>(sender());
  if (editor == nullptr)
    return;
  // Whether a Kxs is positive is left to the model, which tells why it refuses one.
  bool ok = false;
  NumberListText::parse(text, &ok);
  showEntryAcceptability(editor, ok);
}
