/*
 * Checks SQLiteDriver against real database files: which files it opens, how it adds, edits,
 * deletes and searches constituents, and what it leaves behind when a change fails. The tests act
 * through the driver but look at the result through DatabaseFile, by SQL or by comparing the bytes
 * of the file, so an error in the driver's reading cannot hide one in its writing. The usual path
 * is to create the tables, open the driver, store a few constituents, take a copy of the contents,
 * make the call, and compare code and file. Expected values come from the same small formulas that
 * supplied the stored ones.
 */
#include "databasefile.h"

#include <sqlitedriver.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <testmain.h>

#include <cmath>
#include <limits>
#include <memory>
#include <stdexcept>

using database::ChargeValues;
using database::Constituent;
using database::SQLiteDriver;

// Lets the enum travel through QTest::addColumn and QFETCH, which keep test data as meta types;
// the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(SQLiteDriver::RetCode)
Q_DECLARE_METATYPE(SQLiteDriver::SearchMode)

namespace {

// Values that tell the charges apart; the base charge gets a pKa too, which must not be stored.
double pKaOf(const int charge) { return 7.25 + charge; }
// Gives 28.5 for charge -1, 30.5 for 0 and 32.5 for 1; every result ends in .5, so one decimal
// shows it exactly.
double mobilityOf(const int charge) { return 30.5 + 2 * charge; }

// Both ends are included and the charges ascend. An inverted range gives an empty vector, as
// valuesFor(1, 0) does, which the argument tests rely on.
std::vector<ChargeValues> valuesFor(const int chargeLow, const int chargeHigh)
{
  std::vector<ChargeValues> values;
  for (int charge = chargeLow; charge <= chargeHigh; ++charge)
    values.push_back({pKaOf(charge), mobilityOf(charge), charge});
  return values;
}

// Keeps the order of the results, so comparing the names checks the sorting as well. A default
// constituent appears as an empty string.
QStringList namesOf(const std::vector<Constituent> &constituents)
{
  QStringList names;
  for (const Constituent &constituent : constituents)
    names << QString::fromStdString(constituent.name());
  return names;
}

// Turns a map into text such as "-1:28.5;0:30.5", so that a failed QCOMPARE prints both sides in
// readable form. An empty map gives an empty string.
QString keyed(const Constituent::ValueMap &values)
{
  QStringList pairs;
  for (const auto &[charge, value] : values)
    pairs << QString("%1:%2").arg(charge).arg(value);
  return pairs.join(';');
}

} // namespace

// QtTest runs init() and cleanup() around each row of a data-driven test, not just around each
// function, so every row starts with an empty folder. A slot ending in _data supplies the rows for
// the slot of the same name.
class SQLiteDriverTest : public QObject {
  Q_OBJECT

private slots:
  void init();
  void cleanup();

  void refusesFile_data();
  void refusesFile();
  void opensWithMoreThanTheLayout_data();
  void opensWithMoreThanTheLayout();

  void addStoresOneRowPerCharge_data();
  void addStoresOneRowPerCharge();
  void refusesArguments_data();
  void refusesArguments();
  void addChecksName_data();
  void addChecksName();
  void editChecksName_data();
  void editChecksName();
  void editReplacesValues();
  void editAndDeleteNeedStoredId();
  void deleteRemovesAllRows();
  void failedChangeLeavesFile_data();
  void failedChangeLeavesFile();

  void searches_data();
  void searches();
  void refusesUnknownSearchMode();
  void storedRowFormsNoConstituent_data();
  void storedRowFormsNoConstituent();
  void damagedPageFailsSearch_data();
  void damagedPageFailsSearch();

private:
  // Returns null after logging the reason, so callers must check the pointer before use.
  std::unique_ptr<SQLiteDriver> openDriver();
  /*! A file with the program's tables and one constituent per name (charges -1..0). */
  std::unique_ptr<SQLiteDriver> driverWith(const QStringList &names);
  // Returns a default constituent, with id -1, unless exactly one is found. The name goes through
  // the pattern search, so percent signs and underscores in it act as wildcards.
  Constituent findExactly(SQLiteDriver &driver, const char *name);

  // Taken when the test object is built, before a test changes the working directory.
  const QString m_startFolder = QDir::currentPath();
  // Replaced for each run; destroying the old object removes its folder with the files in it.
  std::unique_ptr<QTemporaryDir> m_folder;
  QString m_path;
};

// Runs after a failed test as well. Without it the next run would start inside a folder that
// init() is about to remove, and Windows does not remove a folder that is a working directory.
void SQLiteDriverTest::cleanup() { QDir::setCurrent(m_startFolder); }

void SQLiteDriverTest::init()
{
  // The drivers of the previous run were locals of its test function and are closed by now, so
  // their files no longer hold the old folder back.
  m_folder = std::make_unique<QTemporaryDir>();
  QVERIFY(m_folder->isValid());
  // Only names the file; each test decides whether and with which tables it comes into being.
  m_path = m_folder->filePath("constituents.sql");
}

std::unique_ptr<SQLiteDriver> SQLiteDriverTest::openDriver()
{
  std::unique_ptr<SQLiteDriver> driver;
  std::string error;
  // The encoded name is a temporary that lives until the end of this statement, long enough for
  // the call that reads its characters.
  const SQLiteDriver::RetCode code = SQLiteDriver::open(QFile::encodeName(m_path).constData(), driver, error);
  // A null pointer tells the test nothing about the cause, so code and message go to the log here.
  if (code != SQLiteDriver::OK)
    qWarning("open: %s %s", SQLiteDriver::errorToString(code).c_str(), error.c_str());
  return driver;
}

std::unique_ptr<SQLiteDriver> SQLiteDriverTest::driverWith(const QStringList &names)
{
  // An empty string from execute() means success; otherwise it holds the error text.
  if (!DatabaseFile::execute(m_path, DatabaseFile::SCHEMA).isEmpty())
    return nullptr;
  std::unique_ptr<SQLiteDriver> driver = openDriver();
  // The names are added in order to an empty table, so the first gets id 1, the second id 2 and so
  // on; tests use these ids directly.
  for (const QString &name : names) {
    // Once an addition fails the pointer is null, and the check in front skips the remaining
    // names. The caller then sees one failure instead of a partly filled database.
    if (driver && driver->addConstituent(name.toUtf8().constData(), -1, 0, valuesFor(-1, 0)) != SQLiteDriver::OK)
      driver.reset();
  }
  return driver;
}

Constituent SQLiteDriverTest::findExactly(SQLiteDriver &driver, const char *name)
{
  std::vector<Constituent> found;
  const SQLiteDriver::RetCode code = driver.searchConstituents(name, SQLiteDriver::EXACT, found);
  // Several matches count as a failure too, so a duplicate record cannot pass as the expected one.
  return code == SQLiteDriver::OK && found.size() == 1 ? found.front() : Constituent();
}

void SQLiteDriverTest::refusesFile_data()
{
  QTest::addColumn<QString>("fileName"); // relative to the working directory, the test's folder
  QTest::addColumn<QByteArray>("sql");   // run in a new file; null: no file
  QTest::addColumn<SQLiteDriver::RetCode>("code");
  QTest::addColumn<QString>("error");

  // These two definitions pass the driver's layout check, as the row with the view shows by
  // getting beyond it. Each of the other rows can therefore break a single thing.
  const QByteArray pKas = "CREATE TABLE constituent_pkas "
                          "(id INTEGER, constituent_id INTEGER, transition INTEGER, pka DOUBLE);";
  const QByteArray mobilities = "CREATE TABLE constituent_mobilities "
                                "(id INTEGER, constituent_id INTEGER, charge INTEGER, mobility DOUBLE);";
  const QString constituentsLayout = "Table \"constituents\" has unexpected layout.";

  QTest::newRow("missing file") << "constituents.sql" << QByteArray() << SQLiteDriver::E_DB_CANTOPEN
                                << "unable to open database file";
  // Read as a URI this name would create "made.sql".
  QTest::newRow("name like a URI") << "file:made.sql?mode=rwc" << QByteArray() << SQLiteDriver::E_DB_CANTOPEN
                                   << "unable to open database file";
  // SQLite opens a file without reading it and notices the wrong header at the first statement,
  // hence a query error and not a failure to open.
  QTest::newRow("not a database") << "notes.txt" << QByteArray() << SQLiteDriver::E_DB_QUERY
                                  << "file is not a database";
  // A missing constituents table has its own message, while a missing constituent_mobilities table
  // below is reported as an unexpected layout.
  QTest::newRow("no constituents") << "constituents.sql" << pKas + mobilities << SQLiteDriver::E_DB_FORMAT
                                   << "The database does not contain table constituents.";
  // Declared types are compared as written: TEXT is refused although SQLite gives it the same
  // affinity as VARCHAR(256).
  QTest::newRow("name TEXT") << "constituents.sql"
                             << "CREATE TABLE constituents (id INTEGER PRIMARY KEY, name TEXT, charge_low INTEGER, "
                                "charge_high INTEGER);" +
                                    pKas + mobilities
                             << SQLiteDriver::E_DB_FORMAT << constituentsLayout;
  // Only INTEGER PRIMARY KEY makes the column an alias of the row id; with INT, SQLite would not
  // fill in the id of a new row.
  QTest::newRow("id INT") << "constituents.sql"
                          << "CREATE TABLE constituents (id INT PRIMARY KEY, name VARCHAR(256), charge_low INTEGER, "
                             "charge_high INTEGER);" +
                                 pKas + mobilities
                          << SQLiteDriver::E_DB_FORMAT << constituentsLayout;
  // The comparison of types respects case, although SQLite itself does not care.
  QTest::newRow("type in lower case")
      << "constituents.sql"
      << "CREATE TABLE constituents (id INTEGER PRIMARY KEY, name varchar(256), charge_low INTEGER, "
         "charge_high INTEGER);" +
             pKas + mobilities
      << SQLiteDriver::E_DB_FORMAT << constituentsLayout;
  // REAL and DOUBLE have the same affinity in SQLite, but only the latter is accepted as the
  // declared type.
  QTest::newRow("pka REAL") << "constituents.sql"
                            << "CREATE TABLE constituents (id INTEGER PRIMARY KEY, name VARCHAR(256), "
                               "charge_low INTEGER, charge_high INTEGER);"
                               "CREATE TABLE constituent_pkas "
                               "(id INTEGER, constituent_id INTEGER, transition INTEGER, pka REAL);" +
                                   mobilities
                            << SQLiteDriver::E_DB_FORMAT << "Table \"constituent_pkas\" has unexpected layout.";
  QTest::newRow("no constituent_mobilities")
      << "constituents.sql"
      << "CREATE TABLE constituents (id INTEGER PRIMARY KEY, name VARCHAR(256), charge_low INTEGER, "
         "charge_high INTEGER);" +
             pKas
      << SQLiteDriver::E_DB_FORMAT << "Table \"constituent_mobilities\" has unexpected layout.";
  // The view shows the same columns and types as the table, so the layout check passes it. It is
  // refused a step later, when the statements that write to it are prepared.
  QTest::newRow("constituents a view")
      << "constituents.sql"
      << "CREATE TABLE stored (id INTEGER PRIMARY KEY, name VARCHAR(256), charge_low INTEGER, charge_high INTEGER);"
         "CREATE VIEW constituents AS SELECT * FROM stored;" +
             pKas + mobilities
      << SQLiteDriver::E_DB_PREP_STMTS << "cannot modify constituents because it is a view";
}

void SQLiteDriverTest::refusesFile()
{
  QFETCH(QString, fileName);
  QFETCH(QByteArray, sql);
  QFETCH(SQLiteDriver::RetCode, code);
  QFETCH(QString, error);

  // The names must reach the driver as they stand in the row: with a folder in front,
  // "file:made.sql?mode=rwc" would no longer begin like a URI. cleanup() changes back.
  QVERIFY(QDir::setCurrent(m_folder->path()));
  // The file needs real content, since SQLite takes an empty file for a new, empty database. The
  // QFile closes at the end of the block, which writes its buffer out before the driver looks.
  if (fileName.endsWith(".txt")) {
    QFile text(fileName);
    QVERIFY(text.open(QIODevice::WriteOnly));
    QVERIFY(text.write(QByteArray(2000, 'x')) == 2000);
  }
  // Null and empty differ here: only a null array means that no file is created.
  if (!sql.isNull())
    QCOMPARE(DatabaseFile::execute(fileName, sql), QString());
  const QByteArray before = DatabaseFile::contents(fileName);
  // Lists the files as well as the contents, because a wrongly created "made.sql" would not show
  // in the contents of the requested name.
  const QStringList files = QDir::current().entryList(QDir::Files);
  const QByteArray encodedPath = QFile::encodeName(fileName);

  std::unique_ptr<SQLiteDriver> driver;
  std::string lastError;
  QCOMPARE(SQLiteDriver::open(encodedPath.constData(), driver, lastError), code);
  QCOMPARE(QString::fromStdString(lastError), error);
  QVERIFY(!driver);

  // The constructor gives one fixed message for every kind of refusal; code and detail are
  // available only through open().
  try {
    SQLiteDriver refused(encodedPath.constData());
    QFAIL("the constructor opened the file");
  } catch (const std::runtime_error &ex) {
    QCOMPARE(ex.what(), "Cannot connect to database");
  }

  // Neither attempt may have changed the file, created one or left a journal beside it.
  QCOMPARE(DatabaseFile::contents(fileName), before);
  QCOMPARE(QDir::current().entryList(QDir::Files), files);
}

void SQLiteDriverTest::opensWithMoreThanTheLayout_data()
{
  QTest::addColumn<QByteArray>("sql");

  QTest::newRow("the program's tables") << QByteArray(DatabaseFile::SCHEMA);
  // The extra columns stand in front of required ones, such as note before name and uncertainty
  // before id. A statement that relied on column positions would put values in the wrong place.
  QTest::newRow("extra columns") << QByteArray(
      "CREATE TABLE constituents (id INTEGER PRIMARY KEY, note TEXT, name VARCHAR(256), "
      "charge_low INTEGER, charge_high INTEGER, source TEXT);"
      "CREATE TABLE constituent_pkas (id INTEGER PRIMARY KEY, constituent_id INTEGER, "
      "transition INTEGER, pka DOUBLE, temperature REAL);"
      "CREATE TABLE constituent_mobilities (uncertainty REAL, id INTEGER PRIMARY KEY, "
      "constituent_id INTEGER, charge INTEGER, mobility DOUBLE);");
  // Additional tables and indices must not disturb the check, which concerns the three known
  // tables.
  QTest::newRow("extra table and indices")
      << QByteArray(DatabaseFile::SCHEMA) +
             "CREATE TABLE aliases (constituent_id INTEGER, alias TEXT);"
             "CREATE INDEX pkas_of_constituent ON constituent_pkas (constituent_id);"
             "CREATE INDEX mobilities_of_constituent ON constituent_mobilities (constituent_id);";
}

void SQLiteDriverTest::opensWithMoreThanTheLayout()
{
  QFETCH(QByteArray, sql);
  QCOMPARE(DatabaseFile::execute(m_path, sql), QString());

  std::unique_ptr<SQLiteDriver> driver = openDriver();
  QVERIFY(driver);
  // Opening alone proves little; writing and reading back shows that the prepared statements fit
  // these tables too.
  QCOMPARE(driver->addConstituent("acetic acid", -1, 0, valuesFor(-1, 0)), SQLiteDriver::OK);
  QCOMPARE(keyed(findExactly(*driver, "acetic acid").mobilities()), keyed({{-1, mobilityOf(-1)}, {0, mobilityOf(0)}}));
}

void SQLiteDriverTest::addStoresOneRowPerCharge_data()
{
  QTest::addColumn<int>("chargeLow");
  QTest::addColumn<int>("chargeHigh");
  // The base charge is 0 if the range includes it, otherwise the end nearest to 0.
  QTest::addColumn<QList<int>>("transitions"); // the charges whose pKa is stored: all but the base charge

  // Base charge 0, so pKas are stored for -2 and -1, but mobilities for all three charges.
  QTest::newRow("-2..0") << -2 << 0 << QList<int>{-2, -1};
  // Zero is outside the range; the base is 1, the lowest charge.
  QTest::newRow("1..3") << 1 << 3 << QList<int>{2, 3};
  // Here the base is -1, the highest charge.
  QTest::newRow("-3..-1") << -3 << -1 << QList<int>{-3, -2};
  // The base lies in the middle, so the stored transitions have a gap at 0.
  QTest::newRow("-1..1") << -1 << 1 << QList<int>{-1, 1};
  // A single charge is its own base: no pKa row, one mobility row.
  QTest::newRow("0..0") << 0 << 0 << QList<int>{};
}

void SQLiteDriverTest::addStoresOneRowPerCharge()
{
  QFETCH(int, chargeLow);
  QFETCH(int, chargeHigh);
  QFETCH(QList<int>, transitions);

  // A constituent stored first gives the tested one id 2 and shifts the row ids of the value
  // tables, so mixing up an id with a constituent_id or reading foreign rows would show.
  std::unique_ptr<SQLiteDriver> driver = driverWith({"formic acid"});
  QVERIFY(driver);
  QCOMPARE(driver->addConstituent("phosphoric acid", chargeLow, chargeHigh, valuesFor(chargeLow, chargeHigh)),
           SQLiteDriver::OK);

  QStringList pKaRows;
  Constituent::ValueMap pKas;
  for (const int charge : transitions) {
    // rows() separates the columns of a row by a bar; for charge -1 the expected text is
    // "-1|6.25".
    pKaRows << QString("%1|%2").arg(charge).arg(pKaOf(charge));
    pKas.emplace(charge, pKaOf(charge));
  }
  QStringList mobilityRows;
  Constituent::ValueMap mobilities;
  for (int charge = chargeLow; charge <= chargeHigh; ++charge) {
    // One fixed decimal matches the way SQLite prints these numbers: charge 1 gives "1|32.5".
    mobilityRows << QString("%1|%2").arg(charge).arg(mobilityOf(charge), 0, 'f', 1);
    mobilities.emplace(charge, mobilityOf(charge));
  }

  QCOMPARE(DatabaseFile::rows(m_path, "SELECT name, charge_low, charge_high FROM constituents WHERE id = 2;"),
           QStringList{QString("phosphoric acid|%1|%2").arg(chargeLow).arg(chargeHigh)});
  // Sorting by row id checks that the rows were written in ascending order of charge.
  QCOMPARE(DatabaseFile::rows(m_path, "SELECT transition, pka FROM constituent_pkas WHERE constituent_id = 2 "
                                      "ORDER BY id;"),
           pKaRows);
  QCOMPARE(DatabaseFile::rows(m_path, "SELECT charge, mobility FROM constituent_mobilities WHERE constituent_id = 2 "
                                      "ORDER BY id;"),
           mobilityRows);

  // The same values once more, now read by the driver, which has to assemble them from three
  // tables.
  const Constituent found = findExactly(*driver, "phosphoric acid");
  QCOMPARE(found.id(), 2);
  QCOMPARE(found.chargeLow(), chargeLow);
  QCOMPARE(found.chargeHigh(), chargeHigh);
  QCOMPARE(keyed(found.pKas()), keyed(pKas));
  QCOMPARE(keyed(found.mobilities()), keyed(mobilities));
}

void SQLiteDriverTest::refusesArguments_data()
{
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<int>("chargeLow");
  QTest::addColumn<int>("chargeHigh");
  QTest::addColumn<int>("valuesFrom"); // the values are those of valuesFrom..valuesTo
  QTest::addColumn<int>("valuesTo");
  QTest::addColumn<double>("pKa");      // replaces the pKa of the first charge when not 0
  QTest::addColumn<double>("mobility"); // replaces the mobility of the first charge when not 0

  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double infinity = std::numeric_limits<double>::infinity();
  // The range 0..3 needs four values, but only those for 0, 1 and 2 are given.
  QTest::newRow("three values for 0..3") << QByteArray("citric acid") << 0 << 3 << 0 << 2 << 0.0 << 0.0;
  // One value too many: the range needs three, and -1 lies outside it.
  QTest::newRow("four values for 0..2") << QByteArray("citric acid") << 0 << 2 << -1 << 2 << 0.0 << 0.0;
  // The count agrees here, 0 - 1 + 1 = 0 values, so comparing counts alone would let the inverted
  // range through.
  QTest::newRow("no values, inverted range") << QByteArray("citric acid") << 1 << 0 << 1 << 0 << 0.0 << 0.0;
  QTest::newRow("one value, inverted range") << QByteArray("citric acid") << 1 << 0 << 0 << 0 << 0.0 << 0.0;
  // Three values for three charges, but they belong to 0..2 instead of -1..1; the charges
  // themselves must be compared.
  QTest::newRow("charges shifted") << QByteArray("citric acid") << -1 << 1 << 0 << 2 << 0.0 << 0.0;
  QTest::newRow("empty name") << QByteArray("") << -1 << 0 << -1 << 0 << 0.0 << 0.0;
  // The replaced value belongs to charge -1, whose pKa would be stored, not to the base charge 0.
  QTest::newRow("pKa not a number") << QByteArray("citric acid") << -1 << 0 << -1 << 0 << nan << 0.0;
  QTest::newRow("infinite mobility") << QByteArray("citric acid") << -1 << 0 << -1 << 0 << 0.0 << infinity;
}

void SQLiteDriverTest::refusesArguments()
{
  QFETCH(QByteArray, name);
  QFETCH(int, chargeLow);
  QFETCH(int, chargeHigh);
  QFETCH(int, valuesFrom);
  QFETCH(int, valuesTo);
  QFETCH(double, pKa);
  QFETCH(double, mobility);

  std::vector<ChargeValues> values = valuesFor(valuesFrom, valuesTo);
  // NaN compares unequal to 0 and so replaces the value as intended. front() needs at least one
  // value, so a row with an empty range must leave both replacements at 0.
  if (pKa != 0.0)
    values.front().pKa = pKa;
  if (mobility != 0.0)
    values.front().mobility = mobility;

  std::unique_ptr<SQLiteDriver> driver = driverWith({"formic acid"});
  QVERIFY(driver);
  const QByteArray before = DatabaseFile::contents(m_path);

  // The same arguments must fail in both calls. Id 1 exists, so the edit cannot be refused for
  // want of a record.
  QCOMPARE(driver->addConstituent(name.constData(), chargeLow, chargeHigh, values), SQLiteDriver::E_DB_INV_ARG);
  QCOMPARE(driver->editConstituent(1, name.constData(), chargeLow, chargeHigh, values), SQLiteDriver::E_DB_INV_ARG);
  QCOMPARE(DatabaseFile::contents(m_path), before);
}

void SQLiteDriverTest::addChecksName_data()
{
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("added");
  QTest::addColumn<SQLiteDriver::RetCode>("code");

  QTest::newRow("same name") << "acetic acid"
                             << "acetic acid" << SQLiteDriver::E_DB_RECORD_EXISTS;
  QTest::newRow("ASCII case") << "acetic acid"
                              << "Acetic ACID" << SQLiteDriver::E_DB_RECORD_EXISTS;
  // Names are compared whole; a stored name that merely begins with the new one is no conflict.
  QTest::newRow("prefix of a name") << "acetic acid"
                                    << "acetic" << SQLiteDriver::OK;
  // In an SQL LIKE pattern the underscore stands for any character, so an unescaped "acetic_acid"
  // would match the stored name and be refused.
  QTest::newRow("underscore is literal") << "acetic acid"
                                         << "acetic_acid" << SQLiteDriver::OK;
  // Unescaped, the percent sign would match the "5" in "1005 acid".
  QTest::newRow("percent is literal") << "1005 acid"
                                      << "100% acid" << SQLiteDriver::OK;
  // Escaping must not stop the sign from matching itself.
  QTest::newRow("percent matches percent") << "100% acid"
                                           << "100% ACID" << SQLiteDriver::E_DB_RECORD_EXISTS;
  // The stored name is a\b. A backslash used as the escape character has to be escaped too, or it
  // would no longer match itself.
  QTest::newRow("backslash matches backslash") << "a\\b"
                                               << "A\\B" << SQLiteDriver::E_DB_RECORD_EXISTS;
  // Here the wildcard is in the stored name: using that name as the pattern would match the new
  // one.
  QTest::newRow("backslash is literal") << "a\\%b"
                                        << "a\\xb" << SQLiteDriver::OK;
  // SQLite folds the case of ASCII letters only.
  QTest::newRow("Greek capital") << QString::fromUtf8("α-alanine") << QString::fromUtf8("Α-alanine")
                                 << SQLiteDriver::OK;
}

void SQLiteDriverTest::addChecksName()
{
  QFETCH(QString, stored);
  QFETCH(QString, added);
  QFETCH(SQLiteDriver::RetCode, code);

  std::unique_ptr<SQLiteDriver> driver = driverWith({stored});
  QVERIFY(driver);
  const QByteArray before = DatabaseFile::contents(m_path);

  // The range and values are valid, so the name alone decides the outcome.
  QCOMPARE(driver->addConstituent(added.toUtf8().constData(), 0, 1, valuesFor(0, 1)), code);
  const QStringList names = DatabaseFile::rows(m_path, "SELECT name FROM constituents ORDER BY id;");
  if (code == SQLiteDriver::OK) {
    // The extra parentheses keep the preprocessor from splitting the macro's arguments at the
    // comma inside the braces.
    QCOMPARE(names, (QStringList{stored, added}));
  } else {
    QCOMPARE(DatabaseFile::contents(m_path), before);
  }
}

void SQLiteDriverTest::editChecksName_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<SQLiteDriver::RetCode>("code");

  // The edited constituent is "acetic acid"; "formic acid" is stored too.
  QTest::newRow("own name") << "acetic acid" << SQLiteDriver::OK;
  // The edited record must not count as its own duplicate, even when only the case changes.
  QTest::newRow("own name in other case") << "Acetic Acid" << SQLiteDriver::OK;
  QTest::newRow("new name") << "ethanoic acid" << SQLiteDriver::OK;
  QTest::newRow("other's name") << "formic acid" << SQLiteDriver::E_DB_RECORD_EXISTS;
  QTest::newRow("other's name in other case") << "FORMIC acid" << SQLiteDriver::E_DB_RECORD_EXISTS;
  // As when adding, the underscore must not match the blank in "formic acid".
  QTest::newRow("underscore for other's blank") << "formic_acid" << SQLiteDriver::OK;
}

void SQLiteDriverTest::editChecksName()
{
  QFETCH(QString, name);
  QFETCH(SQLiteDriver::RetCode, code);

  std::unique_ptr<SQLiteDriver> driver = driverWith({"acetic acid", "formic acid"});
  QVERIFY(driver);
  const QByteArray before = DatabaseFile::contents(m_path);

  QCOMPARE(driver->editConstituent(1, name.toUtf8().constData(), 0, 1, valuesFor(0, 1)), code);
  if (code == SQLiteDriver::OK) {
    // The edited record comes first because it keeps id 1.
    QCOMPARE(DatabaseFile::rows(m_path, "SELECT name FROM constituents ORDER BY id;"),
             (QStringList{name, "formic acid"}));
  } else {
    QCOMPARE(DatabaseFile::contents(m_path), before);
  }
}

void SQLiteDriverTest::editReplacesValues()
{
  std::unique_ptr<SQLiteDriver> driver = driverWith({"acetic acid", "formic acid"});
  QVERIFY(driver);
  // The letters p and m tell pKa rows from mobility rows in the joined result. This copy shows
  // later that constituent 2 was left alone.
  const QStringList otherRows =
      DatabaseFile::rows(m_path, "SELECT 'p', transition, pka FROM constituent_pkas WHERE constituent_id = 2 UNION ALL "
                                 "SELECT 'm', charge, mobility FROM constituent_mobilities WHERE constituent_id = 2;");

  // Each entry is pKa, mobility, charge. The 99.0 belongs to the base charge 0 and must not appear
  // in the file. The range moves from -1..0 to 0..2, so the old rows for charge -1 have to go.
  const std::vector<ChargeValues> values{{99.0, 0.0, 0}, {9.2, 72.5, 1}, {1.4, 50.75, 2}};
  QCOMPARE(driver->editConstituent(1, "ethylenediamine", 0, 2, values), SQLiteDriver::OK);

  QCOMPARE(DatabaseFile::rows(m_path, "SELECT id, name, charge_low, charge_high FROM constituents ORDER BY id;"),
           (QStringList{"1|ethylenediamine|0|2", "2|formic acid|-1|0"}));
  QCOMPARE(DatabaseFile::rows(m_path, "SELECT transition, pka FROM constituent_pkas WHERE constituent_id = 1 "
                                      "ORDER BY transition;"),
           (QStringList{"1|9.2", "2|1.4"}));
  // A mobility of 0 is a value like any other and gets its row.
  QCOMPARE(DatabaseFile::rows(m_path, "SELECT charge, mobility FROM constituent_mobilities WHERE constituent_id = 1 "
                                      "ORDER BY charge;"),
           (QStringList{"0|0.0", "1|72.5", "2|50.75"}));
  QCOMPARE(DatabaseFile::rows(m_path,
                              "SELECT 'p', transition, pka FROM constituent_pkas WHERE constituent_id = 2 UNION ALL "
                              "SELECT 'm', charge, mobility FROM constituent_mobilities WHERE constituent_id = 2;"),
           otherRows);
  // The old name must no longer lead to the record; -1 is the id of the default constituent
  // returned when nothing is found.
  QCOMPARE(findExactly(*driver, "acetic acid").id(), -1);
}

void SQLiteDriverTest::editAndDeleteNeedStoredId()
{
  std::unique_ptr<SQLiteDriver> driver = driverWith({"acetic acid"});
  QVERIFY(driver);
  const QByteArray before = DatabaseFile::contents(m_path);

  QCOMPARE(driver->editConstituent(2, "formic acid", -1, 0, valuesFor(-1, 0)), SQLiteDriver::E_DB_NO_RECORD);
  // The name belongs to constituent 1, yet the answer is that record 2 is missing: an unknown id
  // takes precedence over a name conflict.
  QCOMPARE(driver->editConstituent(2, "acetic acid", -1, 0, valuesFor(-1, 0)), SQLiteDriver::E_DB_NO_RECORD);
  QCOMPARE(driver->deleteConstituent(2), SQLiteDriver::E_DB_NO_RECORD);
  // -1 is the id of a constituent that was never stored.
  QCOMPARE(driver->deleteConstituent(-1), SQLiteDriver::E_DB_NO_RECORD);
  QCOMPARE(DatabaseFile::contents(m_path), before);
}

void SQLiteDriverTest::deleteRemovesAllRows()
{
  std::unique_ptr<SQLiteDriver> driver = driverWith({"acetic acid", "formic acid", "propionic acid"});
  QVERIFY(driver);

  // The middle record is deleted, so rows wrongly removed on either side would show.
  QCOMPARE(driver->deleteConstituent(2), SQLiteDriver::OK);
  QCOMPARE(DatabaseFile::rows(m_path, "SELECT id FROM constituents ORDER BY id;"), (QStringList{"1", "3"}));
  QCOMPARE(DatabaseFile::rows(m_path, "SELECT DISTINCT constituent_id FROM constituent_pkas ORDER BY 1;"),
           (QStringList{"1", "3"}));
  // Two mobility rows remain for each of the other constituents, for charges -1 and 0.
  QCOMPARE(DatabaseFile::rows(m_path, "SELECT constituent_id, charge FROM constituent_mobilities ORDER BY 1, 2;"),
           (QStringList{"1|-1", "1|0", "3|-1", "3|0"}));
  // Deleting the same id again reports a missing record rather than success.
  QCOMPARE(driver->deleteConstituent(2), SQLiteDriver::E_DB_NO_RECORD);
}

void SQLiteDriverTest::failedChangeLeavesFile_data()
{
  QTest::addColumn<QByteArray>("trigger");
  QTest::addColumn<QString>("operation");
  QTest::addColumn<QString>("error");

  // Each trigger fires on a row written after others of the same change; mobility 666 marks the values
  // of the failing change, constituent 2 the one whose deletion fails.
  const QByteArray refuseMobility = "CREATE TRIGGER refuse BEFORE INSERT ON constituent_mobilities "
                                    "WHEN NEW.mobility = 666 BEGIN SELECT RAISE(ABORT, 'mobility refused'); END;";
  // The failing change covers charges 0..3 and stores pKas for 1, 2 and 3, so transition 1 is
  // already written when 2 is refused.
  const QByteArray refusePKa = "CREATE TRIGGER refuse BEFORE INSERT ON constituent_pkas "
                               "WHEN NEW.transition = 2 BEGIN SELECT RAISE(ABORT, 'pKa refused'); END;";
  // RAISE(ABORT) undoes only the statement that fired the trigger and keeps the transaction open;
  // undoing the earlier statements is up to the driver.
  const QByteArray keepMobilities = "CREATE TRIGGER refuse BEFORE DELETE ON constituent_mobilities "
                                    "WHEN OLD.constituent_id = 2 BEGIN SELECT RAISE(ABORT, 'mobilities kept'); END;";
  // RAISE(ROLLBACK) ends the transaction itself.
  const QByteArray rollBack = "CREATE TRIGGER refuse BEFORE INSERT ON constituent_mobilities "
                              "WHEN NEW.mobility = 666 BEGIN SELECT RAISE(ROLLBACK, 'rolled back'); END;";

  QTest::newRow("add, mobility row") << refuseMobility << "add"
                                     << "mobility refused";
  QTest::newRow("add, pKa row") << refusePKa << "add"
                                << "pKa refused";
  QTest::newRow("edit, mobility row") << refuseMobility << "edit"
                                      << "mobility refused";
  QTest::newRow("edit, pKa row") << refusePKa << "edit"
                                 << "pKa refused";
  QTest::newRow("delete, mobility rows") << keepMobilities << "delete"
                                         << "mobilities kept";
  // After the trigger's rollback no transaction is left, and a further ROLLBACK would be an error
  // in SQLite. The expected message is still the one from the trigger.
  QTest::newRow("add, trigger rolls back") << rollBack << "add"
                                           << "rolled back";
  QTest::newRow("edit, trigger rolls back") << rollBack << "edit"
                                            << "rolled back";
}

void SQLiteDriverTest::failedChangeLeavesFile()
{
  QFETCH(QByteArray, trigger);
  QFETCH(QString, operation);
  QFETCH(QString, error);

  // The trigger is in place before the two additions below, which must not fire it: their
  // mobilities are 28.5 and 30.5 and their only transition is -1.
  QCOMPARE(DatabaseFile::execute(m_path, DatabaseFile::SCHEMA + trigger), QString());
  std::unique_ptr<SQLiteDriver> driver = openDriver();
  QVERIFY(driver);
  QCOMPARE(driver->addConstituent("acetic acid", -1, 0, valuesFor(-1, 0)), SQLiteDriver::OK);
  QCOMPARE(driver->addConstituent("formic acid", -1, 0, valuesFor(-1, 0)), SQLiteDriver::OK);
  const QByteArray before = DatabaseFile::contents(m_path);

  std::vector<ChargeValues> values = valuesFor(0, 3);
  // The last value, for charge 3, carries the mark, so charges 0 to 2 come before it. A deletion
  // does not use the values.
  values.back().mobility = 666;
  SQLiteDriver::RetCode code = SQLiteDriver::OK;
  if (operation == "add")
    code = driver->addConstituent("citric acid", 0, 3, values);
  else if (operation == "edit")
    code = driver->editConstituent(2, "citric acid", 0, 3, values);
  else
    code = driver->deleteConstituent(2);

  QCOMPARE(code, SQLiteDriver::E_DB_QUERY);
  // The message must survive the cleaning up that follows the failure.
  QCOMPARE(QString::fromStdString(driver->lastErrorString()), error);
  QCOMPARE(DatabaseFile::contents(m_path), before);

  // The failed change left no transaction open and no statement running.
  QCOMPARE(driver->addConstituent("lactic acid", -1, 0, valuesFor(-1, 0)), SQLiteDriver::OK);
  // Constituent 1 can be deleted even under the trigger that guards the mobilities, as that one
  // watches constituent 2 only.
  QCOMPARE(driver->deleteConstituent(1), SQLiteDriver::OK);
  // "formic acid" still has its name, whichever change failed before.
  QCOMPARE(DatabaseFile::rows(m_path, "SELECT name FROM constituents ORDER BY id;"),
           (QStringList{"formic acid", "lactic acid"}));
}

void SQLiteDriverTest::searches_data()
{
  QTest::addColumn<SQLiteDriver::SearchMode>("mode");
  QTest::addColumn<QString>("text");
  QTest::addColumn<QStringList>("found");

  // Stored: "acetic acid", "Acid Blue", "formic acid", "acidic", "base", "ACETONE", "1,1-cyclobutanedicarboxylic
  // acid". Pattern searches sort by name in byte order, capitals first.
  QTest::newRow("exact, other case") << SQLiteDriver::EXACT << "ACETIC ACID" << QStringList{"acetic acid"};
  // Exact means the whole name, not its beginning.
  QTest::newRow("exact, prefix only") << SQLiteDriver::EXACT << "acetic" << QStringList{};
  QTest::newRow("exact, comma") << SQLiteDriver::EXACT << "1,1-cyclobutanedicarboxylic acid"
                                << QStringList{"1,1-cyclobutanedicarboxylic acid"};
  // The capital A (65) sorts before the small a (97), so "Acid Blue" precedes "acidic" although
  // the match ignores case.
  QTest::newRow("begins with") << SQLiteDriver::BEGINS_WITH << "acid" << QStringList{"Acid Blue", "acidic"};
  QTest::newRow("begins with, capitals first")
      << SQLiteDriver::BEGINS_WITH << "ace" << QStringList{"ACETONE", "acetic acid"};
  // The digit 1 sorts before the letters. "Acid Blue" contains the text but does not end with it.
  QTest::newRow("ends with") << SQLiteDriver::ENDS_WITH << "ACID"
                             << QStringList{"1,1-cyclobutanedicarboxylic acid", "acetic acid", "formic acid"};
  QTest::newRow("contains") << SQLiteDriver::CONTAINS << "cid"
                            << QStringList{"1,1-cyclobutanedicarboxylic acid", "Acid Blue", "acetic acid", "acidic",
                                           "formic acid"};
  QTest::newRow("contains, nothing") << SQLiteDriver::CONTAINS << "xyz" << QStringList{};
  // Wildcards in a search text widen the search.
  QTest::newRow("underscore is a wildcard")
      << SQLiteDriver::BEGINS_WITH << "a_id" << QStringList{"Acid Blue", "acidic"};
  // The pattern still has to cover the whole name. This differs from the check for duplicates on
  // adding, where the percent sign is literal.
  QTest::newRow("percent is a wildcard") << SQLiteDriver::EXACT << "f%d" << QStringList{"formic acid"};
  // Every name contains the empty text, yet an empty search finds nothing in these four modes;
  // listing everything takes the mode ALL.
  for (const SQLiteDriver::SearchMode mode :
       {SQLiteDriver::EXACT, SQLiteDriver::BEGINS_WITH, SQLiteDriver::ENDS_WITH, SQLiteDriver::CONTAINS})
    QTest::addRow("empty text, mode %d", mode) << mode << "" << QStringList{};
  // In the order of the rows; a row without a name is left out.
  const QStringList all{
      "acetic acid", "Acid Blue", "formic acid", "acidic", "base", "ACETONE", "1,1-cyclobutanedicarboxylic acid"};
  QTest::newRow("all") << SQLiteDriver::ALL << "" << all;
  QTest::newRow("all, text ignored") << SQLiteDriver::ALL << "acid" << all;
}

void SQLiteDriverTest::searches()
{
  QFETCH(SQLiteDriver::SearchMode, mode);
  QFETCH(QString, text);
  QFETCH(QStringList, found);

  std::unique_ptr<SQLiteDriver> driver = driverWith({"acetic acid", "Acid Blue", "formic acid", "acidic"});
  QVERIFY(driver);
  // Written by SQL, since the driver refuses an empty name. "base" and "ACETONE" have no pKa or
  // mobility rows and must be found all the same.
  QCOMPARE(DatabaseFile::execute(m_path, "INSERT INTO constituents (name, charge_low, charge_high) VALUES "
                                         "(NULL, 0, 0), ('base', 0, 0), ('ACETONE', 0, 0);"),
           QString());
  QCOMPARE(driver->addConstituent("1,1-cyclobutanedicarboxylic acid", -2, 0, valuesFor(-2, 0)), SQLiteDriver::OK);

  // Starts with one element to show that a search appends to the vector and does not clear it.
  std::vector<Constituent> results{Constituent()};
  QCOMPARE(driver->searchConstituents(text.toUtf8().constData(), mode, results), SQLiteDriver::OK);
  // The empty string stands for the default constituent already in the vector.
  QCOMPARE(namesOf(results), QStringList{""} + found);

  // Each found constituent carries its own values.
  for (const Constituent &constituent : results) {
    // Only charge -1 has a stored pKa, 6.25, as 0 is the base charge.
    if (constituent.name() == "acetic acid")
      QCOMPARE(keyed(constituent.pKas()), keyed({{-1, pKaOf(-1)}}));
    if (constituent.name() == "1,1-cyclobutanedicarboxylic acid")
      QCOMPARE(keyed(constituent.mobilities()),
               keyed({{-2, mobilityOf(-2)}, {-1, mobilityOf(-1)}, {0, mobilityOf(0)}}));
  }
}

void SQLiteDriverTest::refusesUnknownSearchMode()
{
  std::unique_ptr<SQLiteDriver> driver = driverWith({"acetic acid"});
  QVERIFY(driver);
  std::vector<Constituent> results;
  // The cast yields a value other than the modes tested above; it must be refused without touching
  // the results.
  QCOMPARE(driver->searchConstituents("acetic", static_cast<SQLiteDriver::SearchMode>(5), results),
           SQLiteDriver::E_DB_INV_ARG);
  QCOMPARE(results.size(), size_t{0});
}

void SQLiteDriverTest::storedRowFormsNoConstituent_data()
{
  QTest::addColumn<QByteArray>("sql");

  // Constituent 2 follows the well-formed constituent 1.
  QTest::newRow("transition outside the range")
      << QByteArray("INSERT INTO constituents VALUES (2, 'bad', -1, 0);"
                    "INSERT INTO constituent_pkas (constituent_id, transition, pka) VALUES (2, 1, 4.0);");
  // The repeated charge -1 is separated from its first row by one for charge 0, so comparing
  // neighbouring rows would not be enough to notice it.
  QTest::newRow("two mobilities for one charge")
      << QByteArray("INSERT INTO constituents VALUES (2, 'bad', -1, 0);"
                    "INSERT INTO constituent_mobilities (constituent_id, charge, mobility) "
                    "VALUES (2, -1, 40.0), (2, 0, 0.0), (2, -1, 41.0);");
  QTest::newRow("two pKas for one transition") << QByteArray(
      "INSERT INTO constituents VALUES (2, 'bad', -1, 0);"
      "INSERT INTO constituent_pkas (constituent_id, transition, pka) VALUES (2, -1, 4.0), (2, -1, 4.1);");
  // No values are stored here; the range alone prevents the constituent from being formed.
  QTest::newRow("charge_high below charge_low") << QByteArray("INSERT INTO constituents VALUES (2, 'bad', 1, 0);");
}

void SQLiteDriverTest::storedRowFormsNoConstituent()
{
  QFETCH(QByteArray, sql);

  QCOMPARE(DatabaseFile::execute(m_path, DatabaseFile::SCHEMA), QString());
  {
    // The block closes this driver before the rows are inserted behind its back.
    std::unique_ptr<SQLiteDriver> writer = openDriver();
    QVERIFY(writer);
    QCOMPARE(writer->addConstituent("acetic acid", -1, 0, valuesFor(-1, 0)), SQLiteDriver::OK);
  }
  QCOMPARE(DatabaseFile::execute(m_path, sql), QString());

  std::unique_ptr<SQLiteDriver> driver = openDriver();
  QVERIFY(driver);
  std::vector<Constituent> results;
  // The search stops at the second row but keeps the constituent formed before it, so callers can
  // get results along with an error code.
  QCOMPARE(driver->searchConstituents("", SQLiteDriver::ALL, results), SQLiteDriver::E_DB_DATA);
  QCOMPARE(namesOf(results), QStringList{"acetic acid"});
  // SQLite itself reported no error, only the data did not fit, so there is no message.
  QCOMPARE(driver->lastErrorString(), std::string());

  // Needed because the next search would append to the earlier result.
  results.clear();
  // "bad" does not end in "acid", so this search does not meet the unusable row. It also shows
  // that the driver still works after the failed search.
  QCOMPARE(driver->searchConstituents("ACID", SQLiteDriver::ENDS_WITH, results), SQLiteDriver::OK);
  QCOMPARE(namesOf(results), QStringList{"acetic acid"});
}

void SQLiteDriverTest::damagedPageFailsSearch_data()
{
  QTest::addColumn<QString>("table");
  QTest::addColumn<bool>("someFound"); // the rows of the pages before the damaged one

  // Constituents on the earlier pages are read before the damaged one is reached.
  QTest::newRow("constituents") << "constituents" << true;
  // Damage among the pKas stops the search before the first constituent is complete.
  QTest::newRow("constituent_pkas") << "constituent_pkas" << false;
}

void SQLiteDriverTest::damagedPageFailsSearch()
{
  QFETCH(QString, table);
  QFETCH(bool, someFound);

  QStringList names;
  // 300 names of 60 characters make 18000 bytes, several times SQLite's usual page size of 4096,
  // so the last page holds only part of the constituents. The numbers are padded to three digits,
  // 000 to 299.
  for (int i = 0; i < 300; ++i)
    names << QString("constituent number %1 with a name long enough to fill pages").arg(i, 3, 10, QChar('0'));
  {
    // The writer has to be closed before the file is damaged, so that all pages are on disk and
    // none is written again afterwards.
    std::unique_ptr<SQLiteDriver> writer = driverWith(names);
    QVERIFY(writer);
  }
  QCOMPARE(DatabaseFile::damageLastLeafPage(m_path, table), QString());

  // A new driver has no cached pages and must read the damaged one. Opening succeeds because the
  // table definitions are intact.
  std::unique_ptr<SQLiteDriver> driver = openDriver();
  QVERIFY(driver);
  std::vector<Constituent> results;
  // The search must report the failure rather than pass off the rows read so far as the complete
  // result.
  QCOMPARE(driver->searchConstituents("", SQLiteDriver::ALL, results), SQLiteDriver::E_DB_QUERY);
  QCOMPARE(QString::fromStdString(driver->lastErrorString()), QString("database disk image is malformed"));
  QCOMPARE(!results.empty(), someFound);
  // Some of the 300 constituents have to be missing, otherwise the damage was never reached.
  QVERIFY(results.size() < size_t(names.size()));
}

// The .moc include below is needed because the Q_OBJECT class is declared in a .cpp file, where
// moc's output is not compiled on its own.
ZLX_TEST_MAIN(SQLiteDriverTest)

#include "sqlitedrivertest.moc"
