/*
 * Converts a list of numbers to one line of text and back, using the same separator both ways.
 */
#include "numberlisttext.h"

#include "doubletostringconvertor.h"
#include "typednumber.h"

#include <QStringList>

namespace {

const QChar SEPARATOR(';');

} // namespace

namespace NumberListText {

QString format(const QVector<double> &values)
{
  QStringList texts;
  for (const double value : values)
    texts << DoubleToStringConvertor::convert(value, DoubleToStringConvertor::guessPrecision(value));
  return texts.join(SEPARATOR);
}

// ok must not be null, as it is read after each part. "1;;2" gives 1 and 2, "1;x" an empty list
// with ok false, and an empty text an empty list with ok true.
QVector<double> parse(const QString &text, bool *ok)
{
  QVector<double> values;
  for (const QString &part : text.split(SEPARATOR, Qt::SkipEmptyParts)) {
    const double value = TypedNumber::parse(part, TypedNumber::NoBreakSpaces::Keep, ok);
    if (!*ok)
      return {};
    values.append(value);
  }
  *ok = true;
  return values;
}

} // namespace NumberListText
