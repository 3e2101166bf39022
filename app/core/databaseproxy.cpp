/*
 * Turns the user interface's calls into calls on an SQLiteDriver, and the records it finds into
 * DatabaseConstituent values. The driver pointer is the one piece of state: the constructor and
 * openDatabase set it, null means closed, and lookups and changes test it before they use the
 * driver. Both kinds of search meet in lookUp, which converts the records or throws. Adding and
 * editing first merge the two value lists into one entry per charge, then reduce the driver's
 * return code to true or false.
 */
#include "databaseproxy.h"

#include "gdmchargeinterval.h"
#include "globalsettings.h"

#include <QSettings>

using database::SQLiteDriver;

namespace {

const char USER_DB_PATH_KEY[] = "userDbPath";
const char DEFAULT_DB_PATH[] = "zlx_db.sql";

/*! The stored path of the user's database; empty when none is stored. A value that does not
 *  convert to a text (a list of two paths, say) converts to an empty one. */
QString readUserDbPath()
{
  // Without a settings object the path is empty as well, so the constructor falls back to the
  // default file name.
  return globalSettings != nullptr ? globalSettings->value(USER_DB_PATH_KEY).toString() : QString();
}

std::unique_ptr<SQLiteDriver> connect(const QString &path)
{
  try {
    // The temporary byte array from toUtf8 lives until the end of the full expression, so the
    // pointer into it stays valid while the driver is constructed.
    return std::make_unique<SQLiteDriver>(path.toUtf8().constData());
  } catch (const std::runtime_error &) {
    // A runtime_error becomes a null driver, which isOpen reports as closed; other exceptions,
    // such as std::bad_alloc, pass through to the caller.
    return nullptr;
  }
}

/*! One entry per charge from chargeLow to chargeHigh; the base charge has no pKa of its own. */
std::vector<database::ChargeValues> chargeValues(const std::vector<double> &pKas, const std::vector<double> &mobilities,
                                                 const int32_t chargeLow, const int32_t chargeHigh)
{
  const gdm::ChargeInterval charges(chargeLow, chargeHigh);
  // An empty interval gives no values, whatever the lists hold, and is not asked for a base
  // charge.
  if (charges.empty())
    return {};
  const int32_t base = charges.baseCharge();
  std::vector<database::ChargeValues> values;
  // The counter has 64 bits because a 32-bit one would overflow in the last increment when
  // chargeHigh is INT32_MAX.
  for (int64_t charge = chargeLow; charge <= chargeHigh; ++charge) {
    const size_t index = static_cast<size_t>(charge - chargeLow);
    // The pKa list skips the base charge, so indices above it shift down by one. For charges -2..1
    // with base 0, charge -1 reads pKas[1] and mobilities[1], while charge 1 reads pKas[2] and
    // mobilities[3]. The checked at() turns a short list into std::out_of_range.
    const double pKa = charge == base ? 0.0 : pKas.at(charge > base ? index - 1 : index);
    values.push_back({pKa, mobilities.at(index), static_cast<int32_t>(charge)});
  }
  return values;
}

DatabaseConstituent toDatabaseConstituent(const database::Constituent &stored)
{
  DatabaseConstituent constituent{stored.id(),        QString::fromStdString(stored.name()),
                                  stored.pKas(),      stored.mobilities(),
                                  stored.chargeLow(), stored.chargeHigh()};
  // Keeps a value that the file holds for the base charge.
  constituent.pKas.emplace(gdm::ChargeInterval(stored.chargeLow(), stored.chargeHigh()).baseCharge(), 0.0);
  return constituent;
}

DatabaseException lookupFailed(const std::string &lastError, const SQLiteDriver::RetCode code)
{
  return DatabaseException("Database lookup failed: " + lastError + " " + SQLiteDriver::errorToString(code));
}

} // namespace

DatabaseProxy::DatabaseProxy()
{
  const QString path = readUserDbPath();
  m_driver = connect(path.isEmpty() ? QString(DEFAULT_DB_PATH) : path);
}

DatabaseProxy::~DatabaseProxy() = default;

bool DatabaseProxy::openDatabase(const QString &path)
{
  // Without this reset the new driver would be constructed while the old one still existed, since
  // the assignment below destroys the old one last.
  m_driver.reset();
  m_driver = connect(path);
  return isOpen();
}

std::vector<DatabaseConstituent> DatabaseProxy::search(const std::string &name, const MatchType matchType)
{
  return lookUp(name, matchType == CONTAINS ? SQLiteDriver::CONTAINS : SQLiteDriver::BEGINS_WITH);
}

std::vector<DatabaseConstituent> DatabaseProxy::fetchAll() { return lookUp("", SQLiteDriver::ALL); }

bool DatabaseProxy::addConstituent(const std::string &name, const std::vector<double> &pKas,
                                   const std::vector<double> &mobilities, const int32_t chargeLow,
                                   const int32_t chargeHigh)
{
  // Runs before the open check, so a list that is too short throws even when the database is
  // closed.
  const std::vector<database::ChargeValues> values = chargeValues(pKas, mobilities, chargeLow, chargeHigh);
  return isOpen() && m_driver->addConstituent(name.c_str(), chargeLow, chargeHigh, values) == SQLiteDriver::OK;
}

bool DatabaseProxy::editConstituent(const int64_t id, const std::string &name, const std::vector<double> &pKas,
                                    const std::vector<double> &mobilities, const int32_t chargeLow,
                                    const int32_t chargeHigh)
{
  const std::vector<database::ChargeValues> values = chargeValues(pKas, mobilities, chargeLow, chargeHigh);
  return isOpen() && m_driver->editConstituent(id, name.c_str(), chargeLow, chargeHigh, values) == SQLiteDriver::OK;
}

bool DatabaseProxy::deleteConstituent(const int64_t id)
{
  return isOpen() && m_driver->deleteConstituent(id) == SQLiteDriver::OK;
}

std::vector<DatabaseConstituent> DatabaseProxy::lookUp(const std::string &text, const SQLiteDriver::SearchMode mode)
{
  if (!isOpen())
    throw lookupFailed("", SQLiteDriver::E_DB_NOT_OPEN);

  std::vector<database::Constituent> found;
  const SQLiteDriver::RetCode code = m_driver->searchConstituents(text.c_str(), mode, found);
  // Finding nothing is an ordinary result, not a failure: the caller gets an empty list instead of
  // an exception.
  if (code == SQLiteDriver::E_DB_NO_RECORD)
    return {};
  if (code != SQLiteDriver::OK)
    throw lookupFailed(m_driver->lastErrorString(), code);

  std::vector<DatabaseConstituent> constituents;
  constituents.reserve(found.size());
  for (const database::Constituent &stored : found)
    constituents.push_back(toDatabaseConstituent(stored));
  return constituents;
}
