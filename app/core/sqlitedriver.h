#ifndef ZLX_CORE_SQLITEDRIVER_H
#define ZLX_CORE_SQLITEDRIVER_H

#include "dbconstituent.h"
#include "sqlitehandles.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace database {

/*! The values of one charge of a constituent that is added or edited. */
struct ChargeValues {
  double pKa;      //!< pKa of the step of this charge; ignored for the base charge
  double mobility; //!< ionic mobility, 1e-9 m^2/(V.s)
  int32_t charge;
};

/*!
 * The constituent database: an existing SQLite file with the tables constituents,
 * constituent_pkas and constituent_mobilities. A driver exists only with an open connection to a
 * file whose layout has been checked and whose statements are all prepared.
 *
 * Every operation answers a RetCode; the failures that come from SQLite (and the layout checks)
 * leave their text in lastErrorString. Every change runs in one transaction, so a failed change
 * leaves the file as it was.
 */
class SQLiteDriver {
public:
  // The driver never answers E_DB_CANTCREATE, E_DB_FILE, E_DB_UNSPECIFIED, nor E_DB_NOT_OPEN (a
  // driver is always open); DatabaseProxy answers E_DB_NOT_OPEN when it holds no driver.
  enum RetCode : int32_t {
    OK = 0,
    E_DB_CANTCREATE = 1,
    E_DB_CANTOPEN = 2,
    E_DB_DATA = 3,
    E_DB_FILE = 4,
    E_DB_FORMAT = 5,
    E_DB_INV_ARG = 6,
    E_DB_NO_RECORD = 7,
    E_DB_NOT_OPEN = 8,
    E_DB_QUERY = 9,
    E_DB_PREP_STMTS = 10,
    E_DB_RECORD_EXISTS = 11,
    E_DB_ROLLBACK = 12,
    E_DB_UNSPECIFIED = 13,
    E_NOMEM = 14
  };

  enum SearchMode : int32_t { EXACT = 0, BEGINS_WITH = 1, ENDS_WITH = 2, CONTAINS = 3, ALL = 4 };

  /*! Opens the file at \p path (UTF-8); throws std::runtime_error "Cannot connect to database"
   *  when it cannot be opened, checked or prepared. */
  explicit SQLiteDriver(const char *path);

  /*! Opens like the constructor but answers the code; on failure \p error holds the text of the
   *  failure (empty when it has none) and \p driver is left alone. */
  static RetCode open(const char *path, std::unique_ptr<SQLiteDriver> &driver, std::string &error);

  SQLiteDriver(const SQLiteDriver &) = delete;
  SQLiteDriver &operator=(const SQLiteDriver &) = delete;
  ~SQLiteDriver() = default;

  /*! Stores a new constituent; \p values holds one entry per charge from chargeLow to chargeHigh,
   *  in that order. A name that differs from a stored one only in ASCII letter case is taken. */
  RetCode addConstituent(const char *name, int32_t chargeLow, int32_t chargeHigh,
                         const std::vector<ChargeValues> &values);
  /*! Replaces name, charge range and values of the stored constituent \p id. */
  RetCode editConstituent(int64_t id, const char *name, int32_t chargeLow, int32_t chargeHigh,
                          const std::vector<ChargeValues> &values);
  RetCode deleteConstituent(int64_t id);
  /*! Appends the constituents whose names match \p text (SQLite's LIKE, ASCII case ignored, "%"
   *  and "_" in the text act as wildcards) to \p results; the pattern modes sort by name. */
  RetCode searchConstituents(const char *text, SearchMode mode, std::vector<Constituent> &results);

  std::string lastErrorString() const { return m_lastError; }

  /*! The code's name ("OK", "E_DB_QUERY", ...); "Unknown" for any other value. */
  static std::string errorToString(int32_t code);

private:
  // In the order the statements are held (and finalised in reverse).
  enum StatementId : std::size_t {
    FIND_NAME,
    DELETE_CONSTITUENT,
    DELETE_PKAS,
    DELETE_MOBILITIES,
    SELECT_PKAS,
    SELECT_MOBILITIES,
    FIND_ID,
    INSERT_CONSTITUENT,
    INSERT_PKA,
    INSERT_MOBILITY,
    SELECT_ALL,
    SELECT_MATCHING,
    UPDATE_CONSTITUENT,
    STATEMENT_COUNT
  };

  SQLiteDriver() = default;

  RetCode connect(const char *path);
  RetCode checkConstituentsTable();
  RetCode checkLayouts();
  RetCode prepareStatements();

  RetCode checkArguments(const char *name, int32_t chargeLow, int32_t chargeHigh,
                         const std::vector<ChargeValues> &values) const;
  RetCode checkExists(int64_t id);
  /*! E_DB_RECORD_EXISTS when a constituent other than \p ownId has the name. */
  RetCode checkNameFree(const char *name, std::optional<int64_t> ownId);
  RetCode storeValues(int64_t id, const std::vector<ChargeValues> &values);
  RetCode readValues(Constituent &constituent);
  RetCode readValues(StatementId id, Constituent &constituent, void (Constituent::*add)(int32_t, double));

  /*! Binds the values to the statement, steps it to its end and resets it. */
  template <typename... Values> RetCode run(StatementId id, Values... values);
  /*! Runs the writes in a transaction that is rolled back when they fail. */
  template <typename Writes> RetCode inTransaction(Writes writes);
  RetCode execute(const char *sql, int (*onRow)(void *, int, char **, char **) = nullptr, void *context = nullptr);
  /*! Keeps SQLite's message of the failure and answers E_DB_QUERY. */
  RetCode queryFailed();

  sqlite3_stmt *statement(StatementId id) const { return m_statements[id].get(); }

  std::string m_lastError;
  std::array<Statement, STATEMENT_COUNT> m_statements;
  Connection m_db;
};

} // namespace database

#endif // ZLX_CORE_SQLITEDRIVER_H
