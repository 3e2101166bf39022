#include "persistencetext.h"

#include <QClipboard>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>

#include "persistenceexceptions.h"

namespace persistence {

namespace {

/*! The global clipboard, or null when the application has none. */
QClipboard *clipboard()
{
  // QGuiApplication::clipboard() would make a clipboard without a platform under a plain QCoreApplication.
  if (qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr)
    return nullptr;
  return QGuiApplication::clipboard();
}

void writeFile(const QString &fileName, const QByteArray &text)
{
  // The text goes into a new file that replaces the old one only once it is complete.
  QSaveFile file(fileName);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Text))
    throw SerializationException("Cannot open output file");
  // commit() alone does not notice a flush that failed, so the write is checked to the disk first.
  if (file.write(text) != text.size() || !file.flush()) {
    file.cancelWriting();
    throw SerializationException("Cannot write output file");
  }
  if (!file.commit())
    throw SerializationException("Cannot write output file");
}

QByteArray readFile(const QString &fileName)
{
  QFile file(fileName);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
    throw DeserializationException("Cannot open input file");
  QTextStream stream(&file);
  stream.setCodec("UTF-8");
  return stream.readAll().toUtf8();
}

} // namespace

QString systemFileName(const QString &path)
{
  static const QString SUFFIX = QStringLiteral(".json");
  return path.endsWith(SUFFIX, Qt::CaseInsensitive) ? path : path + SUFFIX;
}

void writeSystemText(const Target &target, const QByteArray &text)
{
  switch (target.kind) {
  case Target::FILE_KIND:
    writeFile(systemFileName(target.path), text);
    break;
  case Target::CLIPBOARD_KIND:
    if (QClipboard *const board = clipboard())
      board->setText(QString::fromUtf8(text), QClipboard::Clipboard);
    break;
  default:
    break;
  }
}

QByteArray readSystemText(const Target &target)
{
  if (target.kind == Target::FILE_KIND)
    return readFile(target.path);
  const QClipboard *const board = clipboard();
  return board == nullptr ? QByteArray() : board->text(QClipboard::Clipboard).toUtf8();
}

} // namespace persistence
