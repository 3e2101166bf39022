/*
 * Hands connections and statements back to SQLite when their owning smart pointers let go.
 */
#include "sqlitehandles.h"

#include <sqlite3.h>

namespace database {

void ConnectionCloser::operator()(sqlite3 *connection) const noexcept { sqlite3_close_v2(connection); }

void StatementFinalizer::operator()(sqlite3_stmt *statement) const noexcept { sqlite3_finalize(statement); }

} // namespace database
