#ifndef ZLX_TESTS_DATABASEFILE_H
#define ZLX_TESTS_DATABASEFILE_H

#include <QByteArray>
#include <QString>
#include <QStringList>

/*! Database files for the tests, made and read with SQLite directly (not through the driver). */
namespace DatabaseFile {

/*! The three tables as the program expects them. */
extern const char SCHEMA[];

/*! Runs the statements in the file, creating it when it does not exist; SQLite's message on
 *  failure, empty on success. */
QString execute(const QString &path, const QByteArray &sql);

/*! The rows of a query, each with its columns joined by "|" (NULL as "NULL"). */
QStringList rows(const QString &path, const QByteArray &sql);

/*! The whole file, to show that a failed change left it as it was. */
QByteArray contents(const QString &path);

/*! Overwrites the last leaf page of \p table (in the order SQLite reads them) with zeros, as a
 *  damaged disk would; SQLite's message on failure, empty on success. */
QString damageLastLeafPage(const QString &path, const QString &table);

} // namespace DatabaseFile

#endif // ZLX_TESTS_DATABASEFILE_H
