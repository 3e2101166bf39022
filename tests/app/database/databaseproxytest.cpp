/*
 * Tests DatabaseProxy against real SQLite files in the working directory. DatabaseFile writes and
 * reads these files without the proxy, so a mistake in the proxy cannot hide itself by being made
 * in both directions. A proxy chooses its file when it is constructed, so a test first creates the
 * files and the setting and then the proxy; "zlx_db.sql" is the name used when the setting gives
 * none. The settings object is shared by the whole run, and cleanup takes away the setting and the
 * files after each data row.
 */
#include "databasefile.h"

#include <databaseproxy.h>
#include <globalsettings.h>
#include <testmain.h>

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QtTest>

#include <stdexcept>

namespace {

using ValueMap = std::map<int32_t, double>;

// A map is ordered by key, so the text is always in ascending charge: {0: 0, -1: 9.5} becomes
// "-1:9.5;0:0". The expected strings in the data tables are written the same way.
QString keyed(const ValueMap &values)
{
  QStringList pairs;
  for (const auto &[charge, value] : values)
    pairs << QString("%1:%2").arg(charge).arg(value);
  return pairs.join(';');
}

// Keeps the order of the result, so comparisons with this list also check the order in which the
// proxy returns constituents.
QStringList namesOf(const std::vector<DatabaseConstituent> &constituents)
{
  QStringList names;
  for (const DatabaseConstituent &constituent : constituents)
    names << constituent.name;
  return names;
}

/*! The message of the DatabaseException that \p lookUp throws; "no exception" when it throws none. */
template <typename LookUp> QString lookupFailure(LookUp lookUp)
{
  try {
    lookUp();
  } catch (const DatabaseException &ex) {
    // Another type of exception is not caught here and makes the test fail.
    return ex.what();
  }
  return "no exception";
}

// A file with acetic acid (-1..0) and glycine (-1..1), written without the program's code.
const char TWO_CONSTITUENTS[] = "INSERT INTO constituents VALUES (1, 'acetic acid', -1, 0), (2, 'glycine', -1, 1);"
                                "INSERT INTO constituent_pkas (constituent_id, transition, pka) "
                                "VALUES (1, -1, 4.756), (2, -1, 9.78), (2, 1, 2.32);"
                                "INSERT INTO constituent_mobilities (constituent_id, charge, mobility) "
                                "VALUES (1, -1, 42.4), (1, 0, 0), (2, -1, 37.4), (2, 0, 0), (2, 1, 39.5);";

} // namespace

// Qt Test calls the private slots in the order of their declaration, with initTestCase first and
// cleanup after each data row. A slot ending in _data fills the table for the test of the same
// name.
class DatabaseProxyTest : public QObject {
  Q_OBJECT

private slots:
  void initTestCase();
  void cleanup();

  void opensFileOfSetting_data();
  void opensFileOfSetting();
  void closedProxyRefusesEverything();
  void failedOpenClosesDatabase_data();
  void failedOpenClosesDatabase();

  void completesPKasWithBaseCharge_data();
  void completesPKasWithBaseCharge();
  void searchesByMatchType_data();
  void searchesByMatchType();
  void failedLookupThrows_data();
  void failedLookupThrows();

  void storesListsByCharge_data();
  void storesListsByCharge();
  void shortListThrowsBeforeWriting_data();
  void shortListThrowsBeforeWriting();
  void changesAnswerWhetherMade();

  void shippedDatabase_data();
  void shippedDatabase();
  void shippedDatabaseCounts();

  void matchTypeTravelsInVariant();

private:
  /*! Writes the program's tables and \p sql into a new file. */
  static bool makeFile(const QString &path, const QByteArray &sql = QByteArray());
  static bool makeDefaultFile(const QByteArray &sql = QByteArray()) { return makeFile("zlx_db.sql", sql); }
};

// The QVERIFY macro returns without a value and cannot be used in a function that returns bool.
// The answer therefore goes to the caller's QVERIFY, and the reason is logged here.
bool DatabaseProxyTest::makeFile(const QString &path, const QByteArray &sql)
{
  // The tables come first, as the given statements insert into them.
  const QString error = DatabaseFile::execute(path, DatabaseFile::SCHEMA + sql);
  if (!error.isEmpty())
    qWarning("%s: %s", qPrintable(path), qPrintable(error));
  return error.isEmpty();
}

void DatabaseProxyTest::initTestCase()
{
  // Has to come before the first test, because cleanup and the tests use globalSettings without
  // checking it.
  initSettings();
  QVERIFY(globalSettings != nullptr);
}

void DatabaseProxyTest::cleanup()
{
  globalSettings->remove("userDbPath");
  // Removes each plain file of the working directory, so the tests have to run in a directory that
  // holds nothing else worth keeping. Later tests depend on it: a leftover "zlx_db.sql" would open
  // a proxy that is expected to be closed.
  for (const QString &file : QDir::current().entryList(QDir::Files))
    QVERIFY(QFile::remove(file));
}

void DatabaseProxyTest::opensFileOfSetting_data()
{
  QTest::addColumn<QVariant>("setting");  // invalid: no key; "other.sql" is made in a subfolder
  QTest::addColumn<bool>("defaultFile");  // whether "zlx_db.sql" exists in the working directory
  QTest::addColumn<QStringList>("found"); // empty: the proxy is closed

  QTest::newRow("absent") << QVariant() << true << QStringList{"default"};
  QTest::newRow("empty") << QVariant("") << true << QStringList{"default"};
  // QVariant turns a string list into a string only when it has exactly one element, so this row
  // expects the same result as the empty setting.
  QTest::newRow("two-element list") << QVariant(QStringList{"other.sql", "zlx_db.sql"}) << true
                                    << QStringList{"default"};
  QTest::newRow("path") << QVariant("other.sql") << true << QStringList{"other"};
  QTest::newRow("path, no default file") << QVariant("other.sql") << false << QStringList{"other"};
  QTest::newRow("absent, no default file") << QVariant() << false << QStringList();
  // The default file exists here, yet the proxy is expected to stay closed: a path that does not
  // open is not replaced by the default.
  QTest::newRow("missing file") << QVariant("missing.sql") << true << QStringList();
}

void DatabaseProxyTest::opensFileOfSetting()
{
  QFETCH(QVariant, setting);
  QFETCH(bool, defaultFile);
  QFETCH(QStringList, found);

  // Made for all rows, so the rows without its path also show that its mere presence changes
  // nothing. The one constituent in each file tells which file was opened.
  QVERIFY(makeFile("other.sql", "INSERT INTO constituents VALUES (1, 'other', 0, 0);"));
  if (defaultFile)
    QVERIFY(makeDefaultFile("INSERT INTO constituents VALUES (1, 'default', 0, 0);"));
  // An invalid value leaves the key out altogether, which is a different case from the empty
  // string.
  if (setting.isValid())
    globalSettings->setValue("userDbPath", setting);

  DatabaseProxy proxy;
  QCOMPARE(proxy.isOpen(), !found.isEmpty());
  if (proxy.isOpen())
    QCOMPARE(namesOf(proxy.fetchAll()), found);
}

void DatabaseProxyTest::closedProxyRefusesEverything()
{
  DatabaseProxy proxy;
  QVERIFY(!proxy.isOpen());
  // SQLite can create a missing file on opening; this shows that constructing the proxy left none
  // behind.
  QVERIFY(QDir::current().entryList(QDir::Files).isEmpty());

  // The driver's own error text stands between the two spaces and is empty here.
  const QString notOpen = "Database lookup failed:  E_DB_NOT_OPEN";
  QCOMPARE(lookupFailure([&] { proxy.search("acid", DatabaseProxy::BEGINS_WITH); }), notOpen);
  QCOMPARE(lookupFailure([&] { proxy.search("acid", DatabaseProxy::CONTAINS); }), notOpen);
  QCOMPARE(lookupFailure([&] { proxy.fetchAll(); }), notOpen);
  // Changes on a closed proxy answer false, whereas lookups throw.
  QVERIFY(!proxy.addConstituent("acetic acid", {4.756}, {42.4, 0.0}, -1, 0));
  QVERIFY(!proxy.editConstituent(1, "acetic acid", {4.756}, {42.4, 0.0}, -1, 0));
  QVERIFY(!proxy.deleteConstituent(1));
}

void DatabaseProxyTest::failedOpenClosesDatabase_data()
{
  // A null array and an empty one differ: the test skips creating the file only for null.
  QTest::addColumn<QByteArray>("sql"); // of the second file; null: it does not exist

  QTest::newRow("missing file") << QByteArray();
  // The name column is TEXT and not VARCHAR(256), and the other two tables are absent.
  QTest::newRow("layout not the program's")
      << QByteArray("CREATE TABLE constituents (id INTEGER PRIMARY KEY, name TEXT, charge_low INTEGER, "
                    "charge_high INTEGER);");
}

void DatabaseProxyTest::failedOpenClosesDatabase()
{
  QFETCH(QByteArray, sql);

  QVERIFY(makeFile("first.sql", TWO_CONSTITUENTS));
  if (!sql.isNull())
    QCOMPARE(DatabaseFile::execute("second.sql", sql), QString());

  DatabaseProxy proxy;
  QVERIFY(!proxy.isOpen());
  // Opened by absolute path here and by relative path at the end; both have to work.
  QVERIFY(proxy.openDatabase(QDir::current().absoluteFilePath("first.sql")));
  QCOMPARE(namesOf(proxy.fetchAll()), (QStringList{"acetic acid", "glycine"}));

  // The failed open must also give up the file that was open before, so the lookup below fails
  // instead of still answering from "first.sql".
  QVERIFY(!proxy.openDatabase("second.sql"));
  QVERIFY(!proxy.isOpen());
  QCOMPARE(lookupFailure([&] { proxy.fetchAll(); }), QString("Database lookup failed:  E_DB_NOT_OPEN"));

  // After a failure the same proxy can be opened again.
  QVERIFY(proxy.openDatabase("first.sql"));
  QCOMPARE(proxy.search("gly", DatabaseProxy::BEGINS_WITH).size(), size_t{1});
}

// A range of n charges has n - 1 pKa rows, as the base charge has none, and the proxy adds that
// one with the value 0. The base charge is 0 when the range includes it, otherwise the end nearest
// to 0: 1 for 1..3 and -1 for -3..-1.
void DatabaseProxyTest::completesPKasWithBaseCharge_data()
{
  QTest::addColumn<int>("chargeLow");
  QTest::addColumn<int>("chargeHigh");
  QTest::addColumn<QByteArray>("pKaRows"); // (transition, pka) of constituent 1
  QTest::addColumn<QString>("pKas");

  QTest::newRow("-1..1") << -1 << 1 << QByteArray("(-1, 9.5), (1, 2.5)") << "-1:9.5;0:0;1:2.5";
  QTest::newRow("-2..0") << -2 << 0 << QByteArray("(-2, 6.5), (-1, 3.5)") << "-2:6.5;-1:3.5;0:0";
  QTest::newRow("1..3") << 1 << 3 << QByteArray("(2, 8.5), (3, 4.5)") << "1:0;2:8.5;3:4.5";
  QTest::newRow("-3..-1") << -3 << -1 << QByteArray("(-3, 11.5), (-2, 7.5)") << "-3:11.5;-2:7.5;-1:0";
  // The smallest range has no pKa row at all, so the added entry is the whole result.
  QTest::newRow("0..0") << 0 << 0 << QByteArray() << "0:0";
  // A row stored for the base charge is kept: 5.5 is expected, not the added 0.
  QTest::newRow("file holds the base charge")
      << -1 << 1 << QByteArray("(-1, 9.5), (0, 5.5), (1, 2.5)") << "-1:9.5;0:5.5;1:2.5";
}

void DatabaseProxyTest::completesPKasWithBaseCharge()
{
  QFETCH(int, chargeLow);
  QFETCH(int, chargeHigh);
  QFETCH(QByteArray, pKaRows);
  QFETCH(QString, pKas);

  QByteArray sql =
      QString("INSERT INTO constituents VALUES (1, 'ampholyte', %1, %2);").arg(chargeLow).arg(chargeHigh).toUtf8();
  // An INSERT without values would be a syntax error, so it is left out for 0..0. The replacement
  // puts the constituent's id in front: "(-1, 9.5)" becomes "(1, -1, 9.5)".
  if (!pKaRows.isEmpty())
    sql +=
        "INSERT INTO constituent_pkas (constituent_id, transition, pka) VALUES " + pKaRows.replace("(", "(1, ") + ";";
  QVERIFY(makeDefaultFile(sql));

  DatabaseProxy proxy;
  const std::vector<DatabaseConstituent> found = proxy.search("ampholyte", DatabaseProxy::BEGINS_WITH);
  // Checked first, because front() on an empty vector is undefined.
  QCOMPARE(found.size(), size_t{1});
  QCOMPARE(keyed(found.front().pKas), pKas);
  QCOMPARE(found.front().chargeLow, chargeLow);
  QCOMPARE(found.front().chargeHigh, chargeHigh);
}

void DatabaseProxyTest::searchesByMatchType_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<DatabaseProxy::MatchType>("matchType");
  QTest::addColumn<QStringList>("found");

  // Capital letters find a name in small letters, so the search ignores case.
  QTest::newRow("begins with") << "ACE" << DatabaseProxy::BEGINS_WITH << QStringList{"acetic acid"};
  QTest::newRow("begins with, inside") << "cine" << DatabaseProxy::BEGINS_WITH << QStringList{};
  QTest::newRow("contains") << "cine" << DatabaseProxy::CONTAINS << QStringList{"glycine"};
  QTest::newRow("contains, several") << "C" << DatabaseProxy::CONTAINS << QStringList{"acetic acid", "glycine"};
  // 7 is not a named match type; this row and the next show that it acts as BEGINS_WITH, finding a
  // beginning but not a text inside the name.
  QTest::newRow("other value begins") << "ace" << static_cast<DatabaseProxy::MatchType>(7)
                                      << QStringList{"acetic acid"};
  QTest::newRow("other value, inside") << "cine" << static_cast<DatabaseProxy::MatchType>(7) << QStringList{};
  // An empty text finds nothing, although each name contains it.
  QTest::newRow("empty text") << "" << DatabaseProxy::CONTAINS << QStringList{};
}

void DatabaseProxyTest::searchesByMatchType()
{
  QFETCH(QString, text);
  QFETCH(DatabaseProxy::MatchType, matchType);
  QFETCH(QStringList, found);

  QVERIFY(makeDefaultFile(TWO_CONSTITUENTS));
  DatabaseProxy proxy;
  QCOMPARE(namesOf(proxy.search(text.toStdString(), matchType)), found);
}

void DatabaseProxyTest::failedLookupThrows_data()
{
  QTest::addColumn<QByteArray>("sql");
  QTest::addColumn<bool>("damage"); // the last leaf page of constituents is overwritten
  QTest::addColumn<QString>("message");

  QByteArray manyConstituents;
  // Enough long rows to spread the table over several leaf pages, since damageLastLeafPage refuses
  // a table with fewer than two.
  for (int i = 1; i <= 300; ++i)
    manyConstituents += QString("INSERT INTO constituents VALUES (%1, 'constituent %1, whose name fills a page "
                                "sooner than a short one', 0, 0);")
                            .arg(i)
                            .toUtf8();

  // The last error of a fresh driver is empty.
  QTest::newRow("transition outside the range")
      << QByteArray(TWO_CONSTITUENTS) +
             "INSERT INTO constituent_pkas (constituent_id, transition, pka) VALUES (1, 1, 3);"
      << false << "Database lookup failed:  E_DB_DATA";
  // Glycine already has 39.5 for charge 1, so the second row for that charge makes the data
  // ambiguous.
  QTest::newRow("two mobilities for one charge")
      << QByteArray(TWO_CONSTITUENTS) +
             "INSERT INTO constituent_mobilities (constituent_id, charge, mobility) VALUES (2, 1, 39.6);"
      << false << "Database lookup failed:  E_DB_DATA";
  // The range 1..0 contains no charge.
  QTest::newRow("charge_high below charge_low")
      << QByteArray(TWO_CONSTITUENTS) + "INSERT INTO constituents VALUES (3, 'bad', 1, 0);" << false
      << "Database lookup failed:  E_DB_DATA";
  // Only here does the message carry text from SQLite, as the query itself fails and not the check
  // of its rows.
  QTest::newRow("damaged page") << manyConstituents << true
                                << "Database lookup failed: database disk image is malformed E_DB_QUERY";
}

void DatabaseProxyTest::failedLookupThrows()
{
  QFETCH(QByteArray, sql);
  QFETCH(bool, damage);
  QFETCH(QString, message);

  QVERIFY(makeDefaultFile(sql));
  // The file is damaged before the proxy opens it, so no page of it can be held by a connection
  // from earlier.
  if (damage)
    QCOMPARE(DatabaseFile::damageLastLeafPage("zlx_db.sql", "constituents"), QString());

  DatabaseProxy proxy;
  // Opening succeeds for these files too; the bad data shows only in a lookup.
  QVERIFY(proxy.isOpen());
  QCOMPARE(lookupFailure([&] { proxy.fetchAll(); }), message);
  // The same proxy answers an empty search without an exception, even with the bad data still in
  // the file.
  QCOMPARE(lookupFailure([&] { proxy.search("", DatabaseProxy::BEGINS_WITH); }), QString("no exception"));
}

// The pKa list is given in ascending charge with the base charge left out. For -1..1 the list [a,
// b] belongs to -1 and 1, for 1..3 to 2 and 3, and for -3..-1 to -3 and -2.
void DatabaseProxyTest::storesListsByCharge_data()
{
  QTest::addColumn<int>("chargeLow");
  QTest::addColumn<int>("chargeHigh");
  QTest::addColumn<QStringList>("pKaRows"); // transition|pKa for the pKa list [a, b]

  QTest::newRow("0..2") << 0 << 2 << QStringList{"1|a", "2|b"};
  QTest::newRow("-2..0") << -2 << 0 << QStringList{"-2|a", "-1|b"};
  QTest::newRow("-1..1") << -1 << 1 << QStringList{"-1|a", "1|b"};
  QTest::newRow("1..3") << 1 << 3 << QStringList{"2|a", "3|b"};
  QTest::newRow("-3..-1") << -3 << -1 << QStringList{"-3|a", "-2|b"};
}

void DatabaseProxyTest::storesListsByCharge()
{
  QFETCH(int, chargeLow);
  QFETCH(int, chargeHigh);
  QFETCH(QStringList, pKaRows);

  QVERIFY(makeDefaultFile(TWO_CONSTITUENTS));
  DatabaseProxy proxy;
  // Each range in the table spans three charges, so three mobilities fit them all. The values are
  // exact in binary, which lets SQLite and QString print them alike.
  const std::vector<double> mobilities{30.25, 40.5, 50.75};
  QStringList mobilityRows;
  // The mobility list includes the base charge and starts at chargeLow: for -1..1 the rows are
  // "-1|30.25", "0|40.5" and "1|50.75".
  for (int i = 0; i < 3; ++i)
    mobilityRows << QString("%1|%2").arg(chargeLow + i).arg(mobilities[i]);
  // Works on a copy, as replaceInStrings changes its list and pKaRows is used twice. "-1|a"
  // becomes "-1|9.5" when a is "9.5".
  const auto rowsWith = [&](const QString &a, const QString &b) {
    return QStringList(pKaRows).replaceInStrings("|a", "|" + a).replaceInStrings("|b", "|" + b);
  };
  // The file starts with constituents 1 and 2, so the added one gets id 3.
  const QByteArray pKaQuery = "SELECT transition, pka FROM constituent_pkas WHERE constituent_id = 3 "
                              "ORDER BY transition;";
  const QByteArray mobilityQuery = "SELECT charge, mobility FROM constituent_mobilities WHERE constituent_id = 3 "
                                   "ORDER BY charge;";

  QVERIFY(proxy.addConstituent("citric acid", {9.5, 2.5}, mobilities, chargeLow, chargeHigh));
  QCOMPARE(DatabaseFile::rows("zlx_db.sql", pKaQuery), rowsWith("9.5", "2.5"));
  QCOMPARE(DatabaseFile::rows("zlx_db.sql", mobilityQuery), mobilityRows);

  // Edit turns the lists into rows the same way.
  QVERIFY(proxy.editConstituent(3, "isocitric acid", {1.5, 8.5}, mobilities, chargeLow, chargeHigh));
  // The query returns all pKa rows of the constituent, so rows left over from before the edit
  // would show up here.
  QCOMPARE(DatabaseFile::rows("zlx_db.sql", pKaQuery), rowsWith("1.5", "8.5"));
  QCOMPARE(DatabaseFile::rows("zlx_db.sql", mobilityQuery), mobilityRows);
  QCOMPARE(namesOf(proxy.search("iso", DatabaseProxy::BEGINS_WITH)), QStringList{"isocitric acid"});
}

// The range 0..2 needs three mobilities and two pKas; each row has too few of at least one of
// them.
void DatabaseProxyTest::shortListThrowsBeforeWriting_data()
{
  QTest::addColumn<std::vector<double>>("pKas");
  QTest::addColumn<std::vector<double>>("mobilities");

  // For the range 0..2.
  QTest::newRow("two mobilities") << std::vector<double>{9.5, 2.5} << std::vector<double>{0.0, 30.0};
  // The mobilities are complete here, so the pKa list alone has to cause the exception.
  QTest::newRow("one pKa") << std::vector<double>{9.5} << std::vector<double>{0.0, 30.0, 40.0};
  QTest::newRow("no values") << std::vector<double>{} << std::vector<double>{};
}

void DatabaseProxyTest::shortListThrowsBeforeWriting()
{
  QFETCH(std::vector<double>, pKas);
  QFETCH(std::vector<double>, mobilities);

  QVERIFY(makeDefaultFile(TWO_CONSTITUENTS));
  // Taken before the proxy opens the file, so the comparison covers opening as well as the two
  // refused changes.
  const QByteArray before = DatabaseFile::contents("zlx_db.sql");
  DatabaseProxy proxy;

  QVERIFY_EXCEPTION_THROWN(proxy.addConstituent("citric acid", pKas, mobilities, 0, 2), std::out_of_range);
  // Constituent 1 exists, so the exception comes from the short lists and not from an unknown id.
  QVERIFY_EXCEPTION_THROWN(proxy.editConstituent(1, "citric acid", pKas, mobilities, 0, 2), std::out_of_range);
  // Compares the whole file byte by byte, which would also reveal a constituent written without
  // its values.
  QCOMPARE(DatabaseFile::contents("zlx_db.sql"), before);
  QVERIFY(proxy.isOpen());
}

// The refused changes come first and must leave the file alone: had one of the adds gone through,
// id 3 would exist and the edit and delete of 3 would no longer be refused. The accepted changes
// then build on each other.
void DatabaseProxyTest::changesAnswerWhetherMade()
{
  QVERIFY(makeDefaultFile(TWO_CONSTITUENTS));
  DatabaseProxy proxy;

  // Differs from the stored "glycine" only in its capital letter, so names count as equal
  // regardless of case.
  QVERIFY(!proxy.addConstituent("Glycine", {9.78, 2.32}, {37.4, 0.0, 39.5}, -1, 1));
  // The range is empty and so are the lists; the answer is false and not the exception for short
  // lists.
  QVERIFY(!proxy.addConstituent("lactic acid", {}, {}, 1, 0));
  // The name is taken by constituent 2, so renaming constituent 1 to it is refused.
  QVERIFY(!proxy.editConstituent(1, "glycine", {4.756}, {42.4, 0.0}, -1, 0));
  QVERIFY(!proxy.editConstituent(3, "lactic acid", {3.86}, {36.5, 0.0}, -1, 0));
  QVERIFY(!proxy.deleteConstituent(3));

  // Frees the name "acetic acid", without which the add on the next line would be refused.
  QVERIFY(proxy.editConstituent(1, "ethanoic acid", {4.756}, {42.4, 0.0}, -1, 0));
  QVERIFY(proxy.addConstituent("acetic acid", {4.756}, {42.4, 0.0}, -1, 0));
  QVERIFY(proxy.deleteConstituent(2));
  // The renamed constituent keeps its place before the new one, so the order is not alphabetical.
  QCOMPARE(namesOf(proxy.fetchAll()), (QStringList{"ethanoic acid", "acetic acid"}));
}

void DatabaseProxyTest::shippedDatabase_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("chargeLow");
  QTest::addColumn<int>("chargeHigh");
  QTest::addColumn<QString>("pKas");
  QTest::addColumn<QString>("mobilities");

  // Values of data/constituents.csv; the base charge gets pKa 0.
  QTest::newRow("acetic acid") << "acetic acid" << -1 << 0 << "-1:4.756;0:0"
                               << "-1:42.4;0:0";
  // The base charge 0 lies inside the range here, so its added pKa stands between the two stored
  // ones.
  QTest::newRow("glycine") << "glycine" << -1 << 1 << "-1:9.78;0:0;1:2.32"
                           << "-1:37.4;0:0;1:39.5";
  QTest::newRow("phosphoric acid") << "phosphoric acid" << -3 << 0 << "-3:12.67;-2:7.21;-1:2.16;0:0"
                                   << "-3:71.5;-2:61.4;-1:34.6;0:0";
  // The name contains a comma, which also separates the fields of a CSV file, so this row shows
  // that the name arrived whole.
  QTest::newRow("name with commas") << "1,1-cyclobutanedicarboxylic acid" << -2 << 0 << "-2:5.879;-1:3.127;0:0"
                                    << "-2:51.1;-1:25.5;0:0";
}

void DatabaseProxyTest::shippedDatabase()
{
  QFETCH(QString, name);
  QFETCH(int, chargeLow);
  QFETCH(int, chargeHigh);
  QFETCH(QString, pKas);
  QFETCH(QString, mobilities);

  // Works on a copy under the default name, so the shipped file is never opened by the proxy.
  // QFile::copy does not overwrite, so it relies on cleanup having removed the copy of the row
  // before.
  QVERIFY(QFile::copy(ZLX_SHIPPED_DATABASE, "zlx_db.sql"));
  DatabaseProxy proxy;
  const std::vector<DatabaseConstituent> found = proxy.search(name.toStdString(), DatabaseProxy::BEGINS_WITH);
  // Exactly one hit is expected, so these names must not be the beginning of another name in the
  // shipped data.
  QCOMPARE(namesOf(found), QStringList{name});
  QCOMPARE(found.front().chargeLow, chargeLow);
  QCOMPARE(found.front().chargeHigh, chargeHigh);
  QCOMPARE(keyed(found.front().pKas), pKas);
  QCOMPARE(keyed(found.front().mobilities), mobilities);
}

// The expected numbers follow the shipped data and have to be counted again when constituents are
// added, removed or renamed.
void DatabaseProxyTest::shippedDatabaseCounts()
{
  QVERIFY(QFile::copy(ZLX_SHIPPED_DATABASE, "zlx_db.sql"));
  DatabaseProxy proxy;

  // Counted from data/constituents.csv by shipped_counts.py.
  QCOMPARE(proxy.fetchAll().size(), size_t{506});
  QCOMPARE(proxy.search("acid", DatabaseProxy::CONTAINS).size(), size_t{266});
  QCOMPARE(proxy.search("1,1-cyclo", DatabaseProxy::BEGINS_WITH).size(), size_t{3});
}

void DatabaseProxyTest::matchTypeTravelsInVariant()
{
  // Storing the value registers the type with Qt's meta-type system, which the lookup by name at
  // the end needs.
  const QVariant data = QVariant::fromValue(DatabaseProxy::CONTAINS);
  QCOMPARE(data.typeName(), "DatabaseProxy::MatchType");
  QCOMPARE(data.value<DatabaseProxy::MatchType>(), DatabaseProxy::CONTAINS);
  // The lookup by text works at run time and gives 0 for an unknown name, so equality shows that
  // the type is registered under this full name.
  QCOMPARE(QMetaType::type("DatabaseProxy::MatchType"), qMetaTypeId<DatabaseProxy::MatchType>());
}

ZLX_TEST_MAIN(DatabaseProxyTest)

#include "databaseproxytest.moc"
