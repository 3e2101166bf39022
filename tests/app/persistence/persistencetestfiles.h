#ifndef ZLX_TESTS_PERSISTENCETESTFILES_H
#define ZLX_TESTS_PERSISTENCETESTFILES_H

// Files as the system-file tests read and write them, without the code under test.

#include <QByteArray>
#include <QFile>
#include <QString>

#include <stdexcept>

namespace testing_support {

inline QByteArray fileContents(const QString &path)
{
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly))
    throw std::runtime_error("cannot read " + path.toStdString());
  return file.readAll();
}

inline void writeFile(const QString &path, const QByteArray &contents)
{
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
    throw std::runtime_error("cannot write " + path.toStdString());
}

} // namespace testing_support

#endif // ZLX_TESTS_PERSISTENCETESTFILES_H
