// Times of the constituent database's lookups on the shipped database (506 constituents), through
// DatabaseProxy as the user interface calls them:
//
// - search: the names that contain "acid" (266 of them) and the names that begin with "acetic";
// - fetchAll: every constituent.
//
// Each runs on a copy of the shipped file with its indices on constituent_id (as shipped) and
// without them, which shows what the indices are for.

#include <benchmark/benchmark.h>

#include <databaseproxy.h>
#include <sqlitehandles.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <functional>
#include <memory>
#include <stdexcept>

namespace {

/*! A copy of the shipped database in a temporary working directory, opened by a proxy the way the
 *  program opens it at start-up (there is no settings store here, so it is "zlx_db.sql"). */
class ShippedDatabase {
public:
  explicit ShippedDatabase(const bool withIndices)
  {
    if (!m_folder.isValid() || !QFile::copy(ZLX_SHIPPED_DATABASE, m_folder.filePath("zlx_db.sql")) ||
        !QDir::setCurrent(m_folder.path()))
      throw std::runtime_error("cannot copy the shipped database");
    if (!withIndices)
      dropIndices();
    m_proxy = std::make_unique<DatabaseProxy>();
    if (!m_proxy->isOpen())
      throw std::runtime_error("cannot open the copy of the shipped database");
  }
  ~ShippedDatabase() { QDir::setCurrent(m_startFolder); }

  DatabaseProxy &proxy() { return *m_proxy; }

private:
  static void dropIndices()
  {
    sqlite3 *connection = nullptr;
    const int rc = sqlite3_open_v2("zlx_db.sql", &connection, SQLITE_OPEN_READWRITE, nullptr);
    const database::Connection owned(connection);
    if (rc != SQLITE_OK || sqlite3_exec(connection,
                                        "DROP INDEX constituent_pkas_constituent_id;"
                                        "DROP INDEX constituent_mobilities_constituent_id;",
                                        nullptr, nullptr, nullptr) != SQLITE_OK)
      throw std::runtime_error("cannot drop the indices");
  }

  const QString m_startFolder = QDir::currentPath();
  QTemporaryDir m_folder;
  std::unique_ptr<DatabaseProxy> m_proxy;
};

void lookUp(benchmark::State &state, const std::function<size_t(DatabaseProxy &)> &lookUp)
{
  ShippedDatabase database(state.range(0) != 0);
  size_t found = 0;
  for (auto _ : state) {
    found = lookUp(database.proxy());
    benchmark::DoNotOptimize(found);
  }
  state.counters["found"] = static_cast<double>(found);
  state.SetLabel(state.range(0) != 0 ? "indexed" : "no indices");
}

void searchContainsAcid(benchmark::State &state)
{
  lookUp(state, [](DatabaseProxy &proxy) { return proxy.search("acid", DatabaseProxy::CONTAINS).size(); });
}

void searchBeginsWithAcetic(benchmark::State &state)
{
  lookUp(state, [](DatabaseProxy &proxy) { return proxy.search("acetic", DatabaseProxy::BEGINS_WITH).size(); });
}

void fetchAll(benchmark::State &state)
{
  lookUp(state, [](DatabaseProxy &proxy) { return proxy.fetchAll().size(); });
}

} // namespace

BENCHMARK(searchContainsAcid)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(searchBeginsWithAcetic)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(fetchAll)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
