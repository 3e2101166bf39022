#ifndef ZONALYX_ELECTROPHOREGRAMCSV_H
#define ZONALYX_ELECTROPHOREGRAMCSV_H

#include <QLocale>
#include <QPointF>
#include <QString>
#include <QVector>

// The text of an exported electrophoregram: a header line "time (min)", the delimiter and the
// signal's title, then one line per point with the time (min) and the value. Numbers are written
// in scientific notation with 17 digits after the locale's decimal separator, so that every
// double reads back unchanged; lines end with "\n". Nothing is quoted: the data lines hold only
// numbers.
namespace ElectrophoregramCSV {

QString makeText(const QVector<QPointF> &points, const QString &valueTitle, const QString &delimiter,
                 const QLocale &locale);

// Replaces the file with the text in UTF-8 without byte-order mark, "\n" written as the platform's
// line end. False when the file cannot be written; a file that was there then stays as it was.
bool writeFile(const QString &path, const QString &text);

} // namespace ElectrophoregramCSV

#endif // ZONALYX_ELECTROPHOREGRAMCSV_H
