/*
 * Checks that a constituent starts empty, refuses a charge range whose low end lies above its high
 * end, and takes at most one pKa and one mobility per charge of its range. The last check is
 * driven by a table of charge pairs and runs each pair against both adding methods, since the two
 * follow the same rules and must keep their values apart.
 */
#include <dbconstituent.h>

#include <QtTest>
#include <testmain.h>

using database::Constituent;

class DbConstituentTest : public QObject {
  Q_OBJECT

private slots:
  void startsUnstored();
  void refusesInvertedRange();
  void takesOneValuePerChargeOfRange_data();
  void takesOneValuePerChargeOfRange();
};

void DbConstituentTest::startsUnstored()
{
  const Constituent constituent;
  QCOMPARE(constituent.id(), -1);
  QCOMPARE(constituent.chargeLow(), 0);
  QCOMPARE(constituent.chargeHigh(), 0);
  QCOMPARE(constituent.name(), std::string());
  QVERIFY(constituent.pKas().empty());
  QVERIFY(constituent.mobilities().empty());
}

void DbConstituentTest::refusesInvertedRange()
{
  QVERIFY_EXCEPTION_THROWN(Constituent(1, "bad", 1, 0), Constituent::InvalidChargeRangeException);
  // Caught again through the base type, which callers may use, to check the message too.
  try {
    Constituent(1, "bad", 0, -1);
    QFAIL("an inverted range was taken");
  } catch (const Constituent::ConstituentOperationException &ex) {
    QCOMPARE(ex.what(), "Charge range is invalid");
  }
  QCOMPARE(Constituent(1, "neutral", 0, 0).chargeHigh(), 0);
}

void DbConstituentTest::takesOneValuePerChargeOfRange_data()
{
  QTest::addColumn<int>("first");
  QTest::addColumn<int>("second");
  QTest::addColumn<QString>("error"); // of the second value; empty: taken

  // The constituent has charges -2..1; the first value is always taken.
  QTest::newRow("lowest and highest") << -2 << 1 << "";
  QTest::newRow("below the range") << 0 << -3 << "Charge out of bounds";
  QTest::newRow("above the range") << 0 << 2 << "Charge out of bounds";
  QTest::newRow("same charge twice") << -1 << -1 << "Property for this charge has already been set";
}

void DbConstituentTest::takesOneValuePerChargeOfRange()
{
  QFETCH(int, first);
  QFETCH(int, second);
  QFETCH(QString, error);

  // Pointers to members let one body test both methods; each pass needs a fresh constituent.
  for (const auto add : {&Constituent::addpKa, &Constituent::addMobility}) {
    Constituent constituent(7, "citric acid", -2, 1);
    (constituent.*add)(first, 3.5);
    try {
      (constituent.*add)(second, 4.5);
      // Reached only when the second value was taken, so a row expecting an error fails here.
      QCOMPARE(QString(), error);
    } catch (const Constituent::ConstituentOperationException &ex) {
      QCOMPARE(QString(ex.what()), error);
    }
    const Constituent::ValueMap &values = add == &Constituent::addpKa ? constituent.pKas() : constituent.mobilities();
    const Constituent::ValueMap &others = add == &Constituent::addpKa ? constituent.mobilities() : constituent.pKas();
    // A refused duplicate must leave 3.5 in place, not 4.5.
    QCOMPARE(values.at(first), 3.5);
    QCOMPARE(values.size(), error.isEmpty() ? size_t{2} : size_t{1});
    QVERIFY(others.empty());
  }
}

ZLX_TEST_MAIN(DbConstituentTest)

#include "dbconstituenttest.moc"
