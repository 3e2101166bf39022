#ifndef ZONALYX_NUMBERLISTTEXT_H
#define ZONALYX_NUMBERLISTTEXT_H

#include <QString>
#include <QVector>

// A list of numbers in one cell: the values in the program's number format joined by ";".
namespace NumberListText {

// Each value with the decimals that show it; an empty list gives an empty text.
QString format(const QVector<double> &values);

// The numbers of the parts of text between ";" (empty parts dropped), read in the program's
// locale with its group separators removed. ok is false when a part is not a number.
QVector<double> parse(const QString &text, bool *ok);

} // namespace NumberListText

#endif // ZONALYX_NUMBERLISTTEXT_H
