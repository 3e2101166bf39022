#ifndef ZLX_CORE_DATABASEPROXY_H
#define ZLX_CORE_DATABASEPROXY_H

#include "databaseconstituent.h"
#include "databaseexception.h"
#include "sqlitedriver.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

/*!
 * The user interface's access to the constituent database. At start-up it opens the file named
 * by the setting "userDbPath", or "zlx_db.sql" in the working directory; a file that cannot be
 * opened leaves the proxy closed. Lookups throw DatabaseException when they fail; changes answer
 * whether they were made.
 */
class DatabaseProxy {
  Q_GADGET

public:
  enum MatchType : int32_t { BEGINS_WITH = 0, CONTAINS = 1 };
  Q_ENUM(MatchType)

  DatabaseProxy();
  ~DatabaseProxy();
  DatabaseProxy(const DatabaseProxy &) = delete;
  DatabaseProxy &operator=(const DatabaseProxy &) = delete;

  bool isOpen() const { return m_driver != nullptr; }

  /*! Closes the open database, then opens \p path; on failure the proxy stays closed. */
  bool openDatabase(const QString &path);

  /*! The constituents whose names contain \p name (CONTAINS) or, for any other match type,
   *  begin with it; sorted by name. */
  std::vector<DatabaseConstituent> search(const std::string &name, MatchType matchType);
  std::vector<DatabaseConstituent> fetchAll();

  /*! \p pKas has one value per charge but the base charge, \p mobilities one per charge, both
   *  from chargeLow up; a list that is too short throws std::out_of_range. */
  bool addConstituent(const std::string &name, const std::vector<double> &pKas, const std::vector<double> &mobilities,
                      int32_t chargeLow, int32_t chargeHigh);
  bool editConstituent(int64_t id, const std::string &name, const std::vector<double> &pKas,
                       const std::vector<double> &mobilities, int32_t chargeLow, int32_t chargeHigh);
  bool deleteConstituent(int64_t id);

private:
  std::vector<DatabaseConstituent> lookUp(const std::string &text, database::SQLiteDriver::SearchMode mode);

  std::unique_ptr<database::SQLiteDriver> m_driver;
};

#endif // ZLX_CORE_DATABASEPROXY_H
