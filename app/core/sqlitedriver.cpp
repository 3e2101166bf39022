/*
 * Reads and changes the constituents of an existing SQLite file through one connection and a fixed
 * set of statements, prepared once the tables have passed their checks. A change first goes
 * through its argument and lookup checks and then runs its writes inside inTransaction; a search
 * steps one statement and reads the values of each row with two more. The operations share these
 * statements, which must be reset before they are bound again; ResetOnExit and readValues see to
 * that. m_lastError keeps the text of the last SQLite or layout failure, and a later success does
 * not clear it.
 */
#include "sqlitedriver.h"

#include "allocformat.h"
#include "gdmchargeinterval.h"

#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <stdexcept>
#include <strings.h>
#include <utility>

namespace database {
namespace {

struct FreeDeleter {
  void operator()(char *text) const noexcept { free(text); }
};
using FormattedText = std::unique_ptr<char, FreeDeleter>;

// Messages of sqlite3_exec come from SQLite's own allocator, so they go back through sqlite3_free;
// text from allocFormat goes to free instead.
struct SQLiteFreeDeleter {
  void operator()(char *text) const noexcept { sqlite3_free(text); }
};
using SQLiteText = std::unique_ptr<char, SQLiteFreeDeleter>;

const char CONSTITUENTS_TABLE[] = "constituents";

struct Column {
  const char *name;
  const char *type;
};

struct TableLayout {
  const char *table;
  std::array<Column, 4> columns;
};

// Declared types are compared exactly as written, letter case included.
const std::array<TableLayout, 3> LAYOUTS{{
    {CONSTITUENTS_TABLE,
     {{{"id", "INTEGER"}, {"name", "VARCHAR(256)"}, {"charge_low", "INTEGER"}, {"charge_high", "INTEGER"}}}},
    {"constituent_pkas",
     {{{"id", "INTEGER"}, {"constituent_id", "INTEGER"}, {"transition", "INTEGER"}, {"pka", "DOUBLE"}}}},
    {"constituent_mobilities",
     {{{"id", "INTEGER"}, {"constituent_id", "INTEGER"}, {"charge", "INTEGER"}, {"mobility", "DOUBLE"}}}},
}};

struct LayoutMatch {
  const TableLayout *layout;
  int matches;
};

/*! Resets statements when the operation that used them ends, on every path. Their bindings stay. */
template <std::size_t N> class ResetOnExit {
public:
  template <typename... Statements> explicit ResetOnExit(Statements *...statements) : m_statements{{statements...}} {}
  ResetOnExit(const ResetOnExit &) = delete;
  ResetOnExit &operator=(const ResetOnExit &) = delete;
  // sqlite3_reset repeats the code of the last step, which the operation has already handled.
  ~ResetOnExit()
  {
    for (sqlite3_stmt *statement : m_statements)
      sqlite3_reset(statement);
  }

private:
  std::array<sqlite3_stmt *, N> m_statements;
};

template <typename... Statements> ResetOnExit(Statements *...) -> ResetOnExit<sizeof...(Statements)>;

int bindOne(sqlite3_stmt *statement, const int index, const int32_t value)
{
  return sqlite3_bind_int(statement, index, value);
}

int bindOne(sqlite3_stmt *statement, const int index, const int64_t value)
{
  return sqlite3_bind_int64(statement, index, value);
}

int bindOne(sqlite3_stmt *statement, const int index, const double value)
{
  return sqlite3_bind_double(statement, index, value);
}

// Bindings outlive the call (they stay until bound again), so SQLite keeps its own copy.
int bindOne(sqlite3_stmt *statement, const int index, const char *text)
{
  return sqlite3_bind_text(statement, index, text, -1, SQLITE_TRANSIENT);
}

/*! Binds the values to parameters 1, 2, ... in turn; answers the first failure. */
template <typename... Values> int bindAll(sqlite3_stmt *statement, const Values... values)
{
  int index = 0;
  // The fold runs from left to right, and after a failure rc stays as it is: if the second of
  // three values fails, index ends at 2 and the third is not bound.
  int rc = SQLITE_OK;
  ((rc = rc == SQLITE_OK ? bindOne(statement, ++index, values) : rc), ...);
  return rc;
}

/*! The pattern under which LIKE finds the text itself (ASCII letter case aside): "%", "_" and
 *  the escape character are escaped. */
std::string literalPattern(const char *text)
{
  std::string pattern;
  // For example 5%_1 becomes 5\%\_1, which matches only a stored 5%_1; FIND_NAME declares the
  // backslash as its escape character.
  for (const char *c = text; *c != '\0'; ++c) {
    if (*c == '%' || *c == '_' || *c == '\\')
      pattern += '\\';
    pattern += *c;
  }
  return pattern;
}

// SQLite may read a name that starts with "file:" as a URI, whose parameters change how the file
// is opened (they can even create it); with "./" in front it stays the name of a file.
std::string plainFileName(const char *path)
{
  return strncasecmp(path, "file:", 5) == 0 ? std::string("./") + path : std::string(path);
}

} // namespace

// Meant for statements that yield no rows: a step that answers SQLITE_ROW counts as a failure. The
// values must come in the order of the question marks in the SQL, such as name, low, high, id for
// UPDATE_CONSTITUENT.
template <typename... Values> SQLiteDriver::RetCode SQLiteDriver::run(const StatementId id, Values... values)
{
  sqlite3_stmt *write = statement(id);
  const ResetOnExit reset(write);
  if (bindAll(write, values...) != SQLITE_OK)
    return queryFailed();
  return sqlite3_step(write) == SQLITE_DONE ? OK : queryFailed();
}

template <typename Writes> SQLiteDriver::RetCode SQLiteDriver::inTransaction(Writes writes)
{
  if (execute("BEGIN TRANSACTION") != OK)
    return E_DB_QUERY;
  // SQLite does not nest BEGIN, so the writes must not start a transaction themselves. A failed
  // END TRANSACTION also goes on to the rollback below.
  RetCode code = writes();
  if (code == OK)
    code = execute("END TRANSACTION");
  if (code == OK)
    return OK;
  // Some failures end the transaction themselves (a trigger's RAISE(ROLLBACK), a full disk); a
  // ROLLBACK would then fail and hide the message of the failure.
  if (sqlite3_get_autocommit(m_db.get()) != 0)
    return code;
  // A successful ROLLBACK leaves m_lastError with the text of the first failure; a failed one
  // replaces it and changes the code to E_DB_ROLLBACK.
  return execute("ROLLBACK") == OK ? code : E_DB_ROLLBACK;
}

SQLiteDriver::SQLiteDriver(const char *path)
{
  if (connect(path) != OK)
    throw std::runtime_error("Cannot connect to database");
}

SQLiteDriver::RetCode SQLiteDriver::open(const char *path, std::unique_ptr<SQLiteDriver> &driver, std::string &error)
{
  // The default constructor is private, so std::make_unique cannot reach it. A driver that fails
  // to connect is destroyed here together with its connection.
  std::unique_ptr<SQLiteDriver> opened(new SQLiteDriver());
  const RetCode code = opened->connect(path);
  if (code != OK) {
    error = opened->m_lastError;
    return code;
  }
  driver = std::move(opened);
  return OK;
}

SQLiteDriver::RetCode SQLiteDriver::connect(const char *path)
{
  sqlite3 *connection = nullptr;
  // Without SQLITE_OPEN_CREATE a missing file is an error instead of becoming a new, empty
  // database.
  const int rc = sqlite3_open_v2(plainFileName(path).c_str(), &connection, SQLITE_OPEN_READWRITE, nullptr);
  // SQLite usually hands out a connection even when opening fails. m_db takes it before rc is
  // looked at, so that it gets closed and can still supply the message; a null one means that
  // there was no memory for it.
  m_db.reset(connection);
  if (rc != SQLITE_OK) {
    if (!m_db)
      return E_NOMEM;
    m_lastError = sqlite3_errmsg(m_db.get());
    return E_DB_CANTOPEN;
  }

  // The checks come before the statements because SQL that names a missing table or column does
  // not compile; a database with other tables thus answers E_DB_FORMAT, not E_DB_PREP_STMTS.
  RetCode code = checkConstituentsTable();
  if (code == OK)
    code = checkLayouts();
  if (code == OK)
    code = prepareStatements();
  return code;
}

SQLiteDriver::RetCode SQLiteDriver::checkConstituentsTable()
{
  char *text = nullptr;
  if (allocFormat(&text, "SELECT tbl_name FROM sqlite_master WHERE tbl_name='%s';", CONSTITUENTS_TABLE) <= 0)
    return E_NOMEM;
  const FormattedText sql(text);

  bool found = false;
  // A lambda without captures converts to the function pointer that sqlite3_exec takes, so found
  // has to travel through context.
  const auto onRow = [](void *context, int columns, char **values, char **names) {
    for (int i = 0; i < columns; ++i) {
      if (std::strcmp(names[i], "tbl_name") == 0 && values[i] != nullptr &&
          std::strcmp(values[i], CONSTITUENTS_TABLE) == 0)
        *static_cast<bool *>(context) = true;
    }
    return 0;
  };
  if (execute(sql.get(), onRow, &found) != OK)
    return E_DB_QUERY;
  if (!found) {
    m_lastError = std::string("The database does not contain table ") + CONSTITUENTS_TABLE + ".";
    return E_DB_FORMAT;
  }
  return OK;
}

SQLiteDriver::RetCode SQLiteDriver::checkLayouts()
{
  // Other columns may exist; the four expected ones must be there with exactly their declared types.
  const auto onColumn = [](void *context, int columns, char **values, char **) {
    if (columns < 3)
      return 1;
    const char *name = values[1];
    const char *type = values[2];
    auto *match = static_cast<LayoutMatch *>(context);
    for (const Column &column : match->layout->columns) {
      if (name != nullptr && type != nullptr && std::strcmp(name, column.name) == 0 &&
          std::strcmp(type, column.type) == 0)
        ++match->matches;
    }
    return 0;
  };

  for (const TableLayout &layout : LAYOUTS) {
    char *text = nullptr;
    if (allocFormat(&text, "PRAGMA table_info('%s');", layout.table) <= 0)
      return E_NOMEM;
    const FormattedText sql(text);

    LayoutMatch match{&layout, 0};
    if (execute(sql.get(), onColumn, &match) != OK)
      return E_DB_QUERY;
    // Column names are unique within a table, so four matches mean that all four expected columns
    // are there. A missing table yields no rows and ends here with 0 matches.
    if (match.matches != static_cast<int>(layout.columns.size())) {
      m_lastError = std::string("Table \"") + layout.table + "\" has unexpected layout.";
      return E_DB_FORMAT;
    }
  }
  return OK;
}

SQLiteDriver::RetCode SQLiteDriver::prepareStatements()
{
  struct Preparation {
    StatementId id;
    const char *sql;
  };
  // The name check takes the bound name literally (see literalPattern); a search pattern keeps
  // its wildcards.
  static const Preparation PREPARATIONS[] = {
      {FIND_NAME, "SELECT id FROM constituents WHERE name LIKE ? ESCAPE '\\';"},
      {INSERT_CONSTITUENT, "INSERT INTO constituents(name, charge_low, charge_high) VALUES(?, ?, ?);"},
      {INSERT_PKA, "INSERT INTO constituent_pkas(constituent_id, transition, pka) VALUES(?, ?, ?)"},
      {INSERT_MOBILITY, "INSERT INTO constituent_mobilities(constituent_id, charge, mobility) VALUES(?, ?, ?)"},
      {SELECT_ALL, "SELECT id,charge_low,charge_high,name FROM constituents"},
      {SELECT_MATCHING, "SELECT id,charge_low,charge_high,name FROM constituents WHERE name LIKE ? ORDER BY name;"},
      {SELECT_PKAS, "SELECT transition,pka FROM constituent_pkas WHERE constituent_id = ?;"},
      {SELECT_MOBILITIES, "SELECT charge,mobility FROM constituent_mobilities WHERE constituent_id = ?;"},
      {DELETE_CONSTITUENT, "DELETE FROM constituents WHERE id = ?;"},
      {DELETE_PKAS, "DELETE FROM constituent_pkas WHERE constituent_id = ?;"},
      {DELETE_MOBILITIES, "DELETE FROM constituent_mobilities WHERE constituent_id = ?;"},
      {FIND_ID, "SELECT id FROM constituents WHERE id = ?;"},
      {UPDATE_CONSTITUENT, "UPDATE constituents SET name = ?, charge_low = ?, charge_high = ? WHERE id = ?;"},
  };
  static_assert(std::size(PREPARATIONS) == STATEMENT_COUNT, "every statement is prepared");

  for (const Preparation &preparation : PREPARATIONS) {
    sqlite3_stmt *prepared = nullptr;
    const int rc = sqlite3_prepare_v2(m_db.get(), preparation.sql, -1, &prepared, nullptr);
    m_statements[preparation.id].reset(prepared);
    if (rc != SQLITE_OK) {
      m_lastError = sqlite3_errmsg(m_db.get());
      return E_DB_PREP_STMTS;
    }
  }
  return OK;
}

SQLiteDriver::RetCode SQLiteDriver::addConstituent(const char *name, const int32_t chargeLow, const int32_t chargeHigh,
                                                   const std::vector<ChargeValues> &values)
{
  const RetCode refused = checkArguments(name, chargeLow, chargeHigh, values);
  if (refused != OK)
    return refused;
  const RetCode taken = checkNameFree(name, std::nullopt);
  if (taken != OK)
    return taken;

  return inTransaction([&] {
    const RetCode inserted = run(INSERT_CONSTITUENT, name, chargeLow, chargeHigh);
    if (inserted != OK)
      return inserted;
    // The rowid of the new constituent is read before storeValues runs, whose own inserts change
    // what sqlite3_last_insert_rowid answers.
    return storeValues(sqlite3_last_insert_rowid(m_db.get()), values);
  });
}

SQLiteDriver::RetCode SQLiteDriver::editConstituent(const int64_t id, const char *name, const int32_t chargeLow,
                                                    const int32_t chargeHigh, const std::vector<ChargeValues> &values)
{
  const RetCode refused = checkArguments(name, chargeLow, chargeHigh, values);
  if (refused != OK)
    return refused;
  const RetCode stored = checkExists(id);
  if (stored != OK)
    return stored;
  const RetCode taken = checkNameFree(name, id);
  if (taken != OK)
    return taken;

  return inTransaction([&] {
    // The old value rows all go, as the new charge range may be shorter or shifted. The deletes
    // have to precede storeValues, or they would remove the new rows too.
    RetCode code = run(UPDATE_CONSTITUENT, name, chargeLow, chargeHigh, id);
    if (code == OK)
      code = run(DELETE_PKAS, id);
    if (code == OK)
      code = run(DELETE_MOBILITIES, id);
    if (code == OK)
      code = storeValues(id, values);
    return code;
  });
}

SQLiteDriver::RetCode SQLiteDriver::deleteConstituent(const int64_t id)
{
  const RetCode stored = checkExists(id);
  if (stored != OK)
    return stored;

  return inTransaction([&] {
    RetCode code = run(DELETE_CONSTITUENT, id);
    if (code == OK)
      code = run(DELETE_PKAS, id);
    if (code == OK)
      code = run(DELETE_MOBILITIES, id);
    return code;
  });
}

SQLiteDriver::RetCode SQLiteDriver::searchConstituents(const char *text, const SearchMode mode,
                                                       std::vector<Constituent> &results)
{
  // A doubled percent sign in the formats gives one wildcard: CONTAINS turns ac into %ac%,
  // BEGINS_WITH into ac%. EXACT also goes through LIKE, with no wildcard added.
  StatementId searchId = SELECT_MATCHING;
  const char *patternFormat = nullptr;
  switch (mode) {
  case EXACT:
    patternFormat = "%s";
    break;
  case BEGINS_WITH:
    patternFormat = "%s%%";
    break;
  case ENDS_WITH:
    patternFormat = "%%%s";
    break;
  case CONTAINS:
    patternFormat = "%%%s%%";
    break;
  case ALL:
    searchId = SELECT_ALL;
    break;
  default:
    return E_DB_INV_ARG;
  }

  sqlite3_stmt *search = statement(searchId);
  // The loop below has early returns that can leave the value statements on a row, which would
  // keep their read of the file open.
  const ResetOnExit reset(search, statement(SELECT_PKAS), statement(SELECT_MOBILITIES));
  if (patternFormat != nullptr) {
    // An empty text finds nothing, where CONTAINS would otherwise become %% and match every name.
    // ALL does not read text; the other modes need it to be non-null.
    if (*text == '\0')
      return OK;
    char *pattern = nullptr;
    if (allocFormat(&pattern, patternFormat, text) < 0)
      return E_NOMEM;
    // SQLite owns the pattern from here on and frees it, also when the binding fails.
    if (sqlite3_bind_text(search, 1, pattern, -1, free) != SQLITE_OK)
      return queryFailed();
  }

  int rc;
  while ((rc = sqlite3_step(search)) == SQLITE_ROW) {
    // The text is fetched before sqlite3_column_bytes, so the length is that of the UTF-8 form.
    // Rows whose name is NULL are passed over.
    const auto *name = reinterpret_cast<const char *>(sqlite3_column_text(search, 3));
    if (name == nullptr)
      continue;
    // Constituent may throw while it is built or while readValues adds to it; such a record ends
    // the search with E_DB_DATA. Constituents found before it stay in results.
    try {
      Constituent constituent(sqlite3_column_int64(search, 0),
                              std::string(name, static_cast<size_t>(sqlite3_column_bytes(search, 3))),
                              sqlite3_column_int(search, 1), sqlite3_column_int(search, 2));
      const RetCode read = readValues(constituent);
      if (read != OK)
        return read;
      results.push_back(std::move(constituent));
    } catch (const Constituent::ConstituentOperationException &) {
      return E_DB_DATA;
    }
  }
  return rc == SQLITE_DONE ? OK : queryFailed();
}

std::string SQLiteDriver::errorToString(const int32_t code)
{
  switch (code) {
  case OK:
    return "OK";
  case E_DB_CANTCREATE:
    return "E_DB_CANTCREATE";
  case E_DB_CANTOPEN:
    return "E_DB_CANTOPEN";
  case E_DB_DATA:
    return "E_DB_DATA";
  case E_DB_FILE:
    return "E_DB_FILE";
  case E_DB_FORMAT:
    return "E_DB_FORMAT";
  case E_DB_INV_ARG:
    return "E_DB_INV_ARG";
  case E_DB_NO_RECORD:
    return "E_DB_NO_RECORD";
  case E_DB_NOT_OPEN:
    return "E_DB_NOT_OPEN";
  case E_DB_QUERY:
    return "E_DB_QUERY";
  case E_DB_PREP_STMTS:
    return "E_DB_PREP_STMTS";
  case E_DB_RECORD_EXISTS:
    return "E_DB_RECORD_EXISTS";
  case E_DB_ROLLBACK:
    return "E_DB_ROLLBACK";
  case E_DB_UNSPECIFIED:
    return "E_DB_UNSPECIFIED";
  case E_NOMEM:
    return "E_NOMEM";
  default:
    return "Unknown";
  }
}

SQLiteDriver::RetCode SQLiteDriver::checkArguments(const char *name, const int32_t chargeLow, const int32_t chargeHigh,
                                                   const std::vector<ChargeValues> &values) const
{
  // Computed in 64 bits because a full int32_t range would overflow. Charges -1 to 2 need 2 - (-1)
  // + 1 = 4 values; a reversed range gives 0 or less and is refused, since values may not be
  // empty.
  const int64_t chargeCount = int64_t{chargeHigh} - chargeLow + 1;
  if (values.empty() || static_cast<int64_t>(values.size()) != chargeCount)
    return E_DB_INV_ARG;
  if (name == nullptr || *name == '\0')
    return E_DB_INV_ARG;
  // Entry i must carry charge chargeLow + i, so gaps, duplicates and other orders such as -1, 1, 0
  // are refused. The pKa of the base charge must be finite too, although storeValues does not
  // write it.
  for (size_t i = 0; i < values.size(); ++i) {
    const ChargeValues &value = values[i];
    // The charges make the keys of the stored rows; SQLite would store a NaN as NULL, read back as 0.
    if (value.charge != chargeLow + static_cast<int64_t>(i) || !std::isfinite(value.pKa) ||
        !std::isfinite(value.mobility))
      return E_DB_INV_ARG;
  }
  return OK;
}

// UPDATE and DELETE succeed even when no row matches, so without this lookup an unknown id would
// answer OK, and an edit would store values that belong to no constituent.
SQLiteDriver::RetCode SQLiteDriver::checkExists(const int64_t id)
{
  sqlite3_stmt *find = statement(FIND_ID);
  const ResetOnExit reset(find);
  if (bindAll(find, id) != SQLITE_OK)
    return queryFailed();
  switch (sqlite3_step(find)) {
  case SQLITE_ROW:
    return OK;
  case SQLITE_DONE:
    return E_DB_NO_RECORD;
  default:
    return queryFailed();
  }
}

// Changing constituent 7 from Acetate to acetate finds row 7 itself and is allowed; without ownId
// the same row answers E_DB_RECORD_EXISTS.
SQLiteDriver::RetCode SQLiteDriver::checkNameFree(const char *name, const std::optional<int64_t> ownId)
{
  sqlite3_stmt *find = statement(FIND_NAME);
  const ResetOnExit reset(find);
  if (bindAll(find, literalPattern(name).c_str()) != SQLITE_OK)
    return queryFailed();
  switch (sqlite3_step(find)) {
  case SQLITE_DONE:
    return OK;
  case SQLITE_ROW:
    return ownId.has_value() && sqlite3_column_int64(find, 0) == *ownId ? OK : E_DB_RECORD_EXISTS;
  default:
    return queryFailed();
  }
}

// Relies on checkArguments: values is not empty and its charges ascend, so front and back are the
// ends of the range. The caller's transaction undoes the rows already written when a later one
// fails.
SQLiteDriver::RetCode SQLiteDriver::storeValues(const int64_t id, const std::vector<ChargeValues> &values)
{
  const int32_t base = gdm::ChargeInterval(values.front().charge, values.back().charge).baseCharge();
  for (const ChargeValues &value : values) {
    // The base charge gets a mobility row but no pKa row: three charges with the base among them
    // give three mobilities and two pKas.
    if (value.charge != base && run(INSERT_PKA, id, value.charge, value.pKa) != OK)
      return E_DB_QUERY;
    if (run(INSERT_MOBILITY, id, value.charge, value.mobility) != OK)
      return E_DB_QUERY;
  }
  return OK;
}

SQLiteDriver::RetCode SQLiteDriver::readValues(Constituent &constituent)
{
  const RetCode pKas = readValues(SELECT_PKAS, constituent, &Constituent::addpKa);
  return pKas == OK ? readValues(SELECT_MOBILITIES, constituent, &Constituent::addMobility) : pKas;
}

// Both value queries return an integer key first and a number second, so one loop serves them, and
// add is the Constituent method that takes the pair. The queries set no order for their rows.
SQLiteDriver::RetCode SQLiteDriver::readValues(const StatementId id, Constituent &constituent,
                                               void (Constituent::*add)(int32_t, double))
{
  sqlite3_stmt *select = statement(id);
  // The statement may still be at the end of the previous constituent's rows, and SQLite refuses
  // to bind a statement that was stepped and not reset.
  sqlite3_reset(select);
  if (bindAll(select, constituent.id()) != SQLITE_OK)
    return queryFailed();
  int rc;
  while ((rc = sqlite3_step(select)) == SQLITE_ROW)
    (constituent.*add)(sqlite3_column_int(select, 0), sqlite3_column_double(select, 1));
  return rc == SQLITE_DONE ? OK : queryFailed();
}

SQLiteDriver::RetCode SQLiteDriver::execute(const char *sql, int (*onRow)(void *, int, char **, char **), void *context)
{
  char *message = nullptr;
  const int rc = sqlite3_exec(m_db.get(), sql, onRow, context, &message);
  // The message is freed on return, after m_lastError has taken its copy. SQLite may leave it
  // null; the text then comes from the code alone.
  const SQLiteText owned(message);
  if (rc == SQLITE_OK)
    return OK;
  m_lastError = message != nullptr ? message : sqlite3_errstr(rc);
  return E_DB_QUERY;
}

// Call it straight after the failing call, because sqlite3_errmsg describes the latest one on the
// connection. In a return statement it still runs before ResetOnExit resets anything.
SQLiteDriver::RetCode SQLiteDriver::queryFailed()
{
  m_lastError = sqlite3_errmsg(m_db.get());
  return E_DB_QUERY;
}

} // namespace database
