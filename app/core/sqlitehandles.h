#ifndef ZLX_CORE_SQLITEHANDLES_H
#define ZLX_CORE_SQLITEHANDLES_H

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace database {

/*! Closes with sqlite3_close_v2, which lets the connection go before its statements are finalised. */
struct ConnectionCloser {
  void operator()(sqlite3 *connection) const noexcept;
};

struct StatementFinalizer {
  void operator()(sqlite3_stmt *statement) const noexcept;
};

using Connection = std::unique_ptr<sqlite3, ConnectionCloser>;
using Statement = std::unique_ptr<sqlite3_stmt, StatementFinalizer>;

} // namespace database

#endif // ZLX_CORE_SQLITEHANDLES_H
