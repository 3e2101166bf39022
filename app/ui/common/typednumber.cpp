/*
 * Strips digit grouping from typed text, then parses it in the program's locale.
 */
#include "typednumber.h"

#include "doubletostringconvertor.h"

namespace TypedNumber {

QString withoutSeparators(QString text, NoBreakSpaces noBreakSpaces)
{
  // Keep still loses no-break spaces where they are the locale's own group separator.
  if (noBreakSpaces == NoBreakSpaces::Remove)
    text.remove(QChar::Nbsp);
  text.remove(DoubleToStringConvertor::locale().groupSeparator());
  return text;
}

double parse(const QString &text, NoBreakSpaces noBreakSpaces, bool *ok)
{
  return DoubleToStringConvertor::locale().toDouble(withoutSeparators(text, noBreakSpaces), ok);
}

} // namespace TypedNumber
