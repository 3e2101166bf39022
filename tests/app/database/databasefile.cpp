/*
 * Creates, queries and damages SQLite files for tests, reporting failures as text. execute and
 * rows each open a connection of their own through connect, so no state is kept between calls, and
 * what they return was read from the file anew. damageLastLeafPage asks SQLite through rows where
 * a table's pages lie and then overwrites one in the file directly.
 */
#include "databasefile.h"

#include <sqlitehandles.h>

#include <QFile>

#include <sqlite3.h>

namespace DatabaseFile {

const char SCHEMA[] =
    "CREATE TABLE constituents (id INTEGER PRIMARY KEY, name VARCHAR(256), charge_low INTEGER, charge_high INTEGER);"
    "CREATE TABLE constituent_pkas (id INTEGER PRIMARY KEY, constituent_id INTEGER, transition INTEGER, pka DOUBLE);"
    "CREATE TABLE constituent_mobilities "
    "(id INTEGER PRIMARY KEY, constituent_id INTEGER, charge INTEGER, mobility DOUBLE);";

namespace {

database::Connection connect(const QString &path, QString &error)
{
  sqlite3 *connection = nullptr;
  const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &connection,
                                 SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands out a connection even when opening fails, and that one has to be closed
  // too, so it is taken over before rc is looked at.
  database::Connection owned(connection);
  if (rc != SQLITE_OK) {
    // The message belongs to the connection and is copied before the reset. Without a connection,
    // which happens when memory runs out, the text comes from the code alone.
    error = QString::fromUtf8(connection != nullptr ? sqlite3_errmsg(connection) : sqlite3_errstr(rc));
    owned.reset();
  }
  return owned;
}

} // namespace

QString execute(const QString &path, const QByteArray &sql)
{
  QString error;
  const database::Connection connection = connect(path, error);
  if (!connection)
    return error;
  char *message = nullptr;
  if (sqlite3_exec(connection.get(), sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
    error = QString::fromUtf8(message);
    // sqlite3_exec allocates the message, so it goes back through sqlite3_free once it is copied.
    sqlite3_free(message);
  }
  return error;
}

QStringList rows(const QString &path, const QByteArray &sql)
{
  QString error;
  const database::Connection connection = connect(path, error);
  if (!connection)
    return {"open failed: " + error};
  sqlite3_stmt *prepared = nullptr;
  if (sqlite3_prepare_v2(connection.get(), sql.constData(), -1, &prepared, nullptr) != SQLITE_OK)
    return {QString("prepare failed: ") + sqlite3_errmsg(connection.get())};
  // Declared after the connection and therefore destroyed before it, as a statement has to be
  // finalized before its connection is closed.
  const database::Statement statement(prepared);

  QStringList result;
  while (sqlite3_step(statement.get()) == SQLITE_ROW) {
    QStringList columns;
    for (int i = 0; i < sqlite3_column_count(statement.get()); ++i) {
      // The pointer is valid only until the next step, so the text is copied at once; a null
      // pointer stands for NULL.
      const auto *text = reinterpret_cast<const char *>(sqlite3_column_text(statement.get(), i));
      columns << (text != nullptr ? QString::fromUtf8(text) : QString("NULL"));
    }
    result << columns.join('|');
  }
  return result;
}

// A file that cannot be opened gives the same empty result as an empty file.
QByteArray contents(const QString &path)
{
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QString damageLastLeafPage(const QString &path, const QString &table)
{
  // dbstat is there only when SQLite was built with it. If the query fails, rows returns a single
  // line with the error, which the size check below refuses and shows.
  const QStringList pages = rows(path, QString("SELECT pageno FROM dbstat WHERE name = '%1' AND pagetype = 'leaf' "
                                               "ORDER BY path;")
                                           .arg(table)
                                           .toUtf8());
  const QStringList pageSize = rows(path, "PRAGMA page_size;");
  // A table with one leaf page has that page as its root; with two or more, earlier pages stay
  // readable.
  if (pages.size() < 2 || pageSize.size() != 1)
    return QString("%1 has too few leaf pages: %2").arg(table, pages.join(','));

  QFile file(path);
  const qint64 size = pageSize.front().toLongLong();
  // SQLite counts pages from 1, so page 5 of 4096 bytes starts at 4 * 4096 = 16384.
  if (!file.open(QIODevice::ReadWrite) || !file.seek((pages.back().toLongLong() - 1) * size) ||
      file.write(QByteArray(static_cast<int>(size), '\0')) != size)
    return file.errorString();
  return {};
}

} // namespace DatabaseFile
