#ifndef ZONALYX_TYPEDNUMBER_H
#define ZONALYX_TYPEDNUMBER_H

#include <QString>

// Reading a number the user typed, in the program's locale. Digit groups may be separated by the
// locale's group separator and, where the caller allows it, by no-break spaces; both are dropped
// before parsing.
namespace TypedNumber {

enum class NoBreakSpaces { Keep, Remove };

QString withoutSeparators(QString text, NoBreakSpaces noBreakSpaces);

// The value of the text; ok tells whether it parsed (an empty text does not).
double parse(const QString &text, NoBreakSpaces noBreakSpaces, bool *ok);

} // namespace TypedNumber

#endif // ZONALYX_TYPEDNUMBER_H
