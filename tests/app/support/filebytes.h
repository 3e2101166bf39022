#ifndef ZLX_TESTS_FILEBYTES_H
#define ZLX_TESTS_FILEBYTES_H

#include <QByteArray>
#include <QFile>
#include <QString>

namespace testing_support {

/*! The bytes of a file; a file that cannot be read gives a text no written file holds, unlike an empty one. */
inline QByteArray readAll(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(cannot be read)");
}

} // namespace testing_support

#endif // ZLX_TESTS_FILEBYTES_H
