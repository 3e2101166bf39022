#include "electrophoregramcsv.h"

#include <QSaveFile>
#include <QTextStream>

namespace ElectrophoregramCSV {

namespace {

// Digits after the decimal separator: one more than a double needs to read back unchanged.
constexpr int PRECISION = 17;
// A line of two numbers written so, with their separators.
constexpr int LINE_LENGTH = 48;

} // namespace

QString makeText(const QVector<QPointF> &points, const QString &valueTitle, const QString &delimiter,
                 const QLocale &locale)
{
  QString text;
  text.reserve((points.size() + 1) * LINE_LENGTH);
  QTextStream stream(&text, QIODevice::WriteOnly);
  stream.setLocale(locale);
  stream.setRealNumberNotation(QTextStream::ScientificNotation);
  stream.setRealNumberPrecision(PRECISION);

  stream << "time (min)" << delimiter << valueTitle << '\n';
  for (const QPointF &point : points)
    stream << point.x() << delimiter << point.y() << '\n';
  stream.flush();
  return text;
}

bool writeFile(const QString &path, const QString &text)
{
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    return false;
  const QByteArray bytes = text.toUtf8();
  // commit() alone does not notice a flush that failed, so the write is checked to the disk first;
  // the save file is discarded unless committed.
  if (file.write(bytes) != bytes.size() || !file.flush())
    return false;
  return file.commit();
}

} // namespace ElectrophoregramCSV
