/*
 * Carries a number from a model cell to a line edit and back. createEditor() and setEditorData()
 * fill the field, onTextChanged() colours it while the user types, and setModelData() parses the
 * text and writes it to the model. The colour is only a sign to the user: setModelData() judges
 * the text again by itself.
 */
#include "floatingvaluedelegate.h"

#include "additionalfloatingvalidator.h"
#include "doubletostringconvertor.h"
#include "entryacceptability.h"
#include "itemdataroles.h"
#include "typednumber.h"

#include <QLineEdit>

FloatingValueDelegate::FloatingValueDelegate(bool skipPrecision, QObject *parent)
    : QItemDelegate(parent), m_skipPrecision(skipPrecision)
{
}

QWidget *FloatingValueDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                             const QModelIndex &index) const
{
  auto *editor = new QLineEdit(parent);
  editor->setText(DoubleToStringConvertor::convert(index.data(Qt::DisplayRole).toDouble()));
  editor->selectAll();
  // Connected after the first setText(), so that text is not judged. One slot serves all editors
  // and finds the one that changed through sender().
  connect(editor, &QLineEdit::textChanged, this, &FloatingValueDelegate::onTextChanged);
  connect(this, &FloatingValueDelegate::editorCommit, editor, &QWidget::clearFocus);
  return editor;
}

void FloatingValueDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
  auto *lineEdit = qobject_cast<QLineEdit *>(editor);
  if (lineEdit == nullptr || !index.isValid() || index.model() == nullptr)
    return;
  bool ok = false;
  const double value = index.data(Qt::EditRole).toDouble(&ok);
  if (!ok)
    return;
  const int decimals = index.data(ItemDataRoles::PRECISION).toInt(); // 0 when the model has none
  lineEdit->setText(DoubleToStringConvertor::convert(value, decimals));
}

void FloatingValueDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
  const auto *lineEdit = qobject_cast<const QLineEdit *>(editor);
  if (lineEdit == nullptr)
    return;
  bool ok = false;
  const double value = TypedNumber::parse(lineEdit->text(), TypedNumber::NoBreakSpaces::Remove, &ok);
  // A text that does not parse or that a validator of the delegate refuses leaves the model as it
  // was.
  if (!ok || !AdditionalFloatingValidator::runValidators(this, value))
    return;
  if (!m_skipPrecision) {
    // decimalDigits() drops the locale's group separator and plain spaces, but other no-break
    // spaces would be counted as decimals.
    const QString typed = QString(lineEdit->text()).remove(QChar::Nbsp);
    // The decimals are handed over before the value, so they are already there when the model
    // takes the value: "1.250" hands over 2, then 1.25.
    model->setData(index, DoubleToStringConvertor::decimalDigits(typed), ItemDataRoles::PRECISION);
  }
  model->setData(index, value, Qt::EditRole);
}

void FloatingValueDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                                 const QModelIndex &) const
{
  editor->setGeometry(option.rect);
}

void FloatingValueDelegate::onTextChanged(const QString &text)
{
  auto *editor = qobject_cast<QLineEdit *>(sender());
  if (editor == nullptr)
    return;
  bool ok = false;
  const double parsed = TypedNumber::parse(text, TypedNumber::NoBreakSpaces::Remove, &ok);
  const double value = ok ? parsed : 0.0; // an empty field is judged as 0
  // An empty field turns red only if a validator refuses 0, yet committing it stores nothing, as
  // setModelData() needs a text that parses.
  const bool acceptable = (ok || text.isEmpty()) && AdditionalFloatingValidator::runValidators(editor, value) &&
                          AdditionalFloatingValidator::runValidators(this, value);
  showEntryAcceptability(editor, acceptable);
}
