/*
 * Judges the text at each change and reports the number once editing has finished. Both paths
 * parse through TypedNumber, but only ensureSanity() asks the validators.
 */
#include "floatingvaluelineedit.h"

#include "additionalfloatingvalidator.h"
#include "doubletostringconvertor.h"
#include "entryacceptability.h"
#include "typednumber.h"

#include <QSignalBlocker>

FloatingValueLineEdit::FloatingValueLineEdit(QWidget *parent) : QLineEdit(parent)
{
  setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  connect(this, &QLineEdit::textChanged, this, &FloatingValueLineEdit::ensureSanity);
  connect(this, &QLineEdit::editingFinished, this, &FloatingValueLineEdit::onEditingFinished);
  // The cast finds the interface because the class names it in Q_INTERFACES.
  DoubleToStringConvertor::registerChangeable(qobject_cast<INumberFormatChangeable *>(this));
}

void FloatingValueLineEdit::revalidate() { ensureSanity(text()); }

void FloatingValueLineEdit::ensureSanity(const QString &text)
{
  bool ok = false;
  const double value = TypedNumber::parse(text, TypedNumber::NoBreakSpaces::Remove, &ok);
  showEntryAcceptability(this, ok && AdditionalFloatingValidator::runValidators(this, value));
}

void FloatingValueLineEdit::onEditingFinished()
{
  bool ok = false;
  const double value = TypedNumber::parse(text(), TypedNumber::NoBreakSpaces::Keep, &ok);
  if (!ok)
    return;
  // The text is tidied before the signal goes out, so a receiver that reads the field sees the
  // final form.
  redisplay(value);
  emit valueChanged(value);
}

void FloatingValueLineEdit::onNumberFormatChanged(const QLocale &previousLocale)
{
  bool ok = false;
  const double value = previousLocale.toDouble(text(), &ok);
  if (ok)
    redisplay(value);
}

void FloatingValueLineEdit::redisplay(double value)
{
  // Without the blocker, setText() would emit textChanged and run ensureSanity() again. The
  // decimals come from the old text: "1.250" has 2 and becomes "1.25".
  const QSignalBlocker blocker(this);
  setText(DoubleToStringConvertor::convert(value, DoubleToStringConvertor::decimalDigits(text())));
}
