// The validated values of the composition data model: charge intervals, physical properties,
// constituents and complex forms.

#include <QtTest>

#include <cstdint>
#include <limits>
#include <string>

#include "gdmcomplexform.h"
#include "gdmconstituent.h"
#include "gdmexceptions.h"
#include "gdmphysicalproperties.h"
#include "stdvector.h"
#include "thrownmessage.h"

using testing_support::stdVector;
using testing_support::thrownMessage;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
const int32_t INT32_LOWEST = std::numeric_limits<int32_t>::min();
const int32_t INT32_HIGHEST = std::numeric_limits<int32_t>::max();

const QString EMPTY_INTERVAL = QStringLiteral("Trying to read bound of an empty interval");

// Exceptions from the constructors pass through to the caller. The interval itself may be empty:
// it is PhysicalProperties that refuses it, as the "empty interval" row expects.
gdm::PhysicalProperties makeProperties(const int low, const int high, const QVector<double> &pKas,
                                       const QVector<double> &mobilities, const double viscosity = 0.0)
{
  return gdm::PhysicalProperties(gdm::ChargeInterval(low, high), stdVector(pKas), stdVector(mobilities), viscosity);
}

/*! One valid mobility per charge from low to high: 0 for the neutral form. */
QVector<double> mobilitiesFor(const int low, const int high)
{
  QVector<double> mobilities;
  // Both ends are included: -2..1 gives 10, 10, 0, 10, and low above high gives an empty list.
  // high must stay below the highest int, since ++z would otherwise overflow before the loop could
  // end.
  for (int z = low; z <= high; ++z)
    mobilities.push_back(z == 0 ? 0.0 : 10.0);
  return mobilities;
}

} // namespace

// Checks the value classes from outside: valid input must come back unchanged from the getters,
// and invalid input must throw the expected exception type with the exact message. Qt Test runs a
// slot once per row of its namesake ending in _data, and QFETCH takes the row's values by column
// name and type, so a renamed or retyped column must be changed in both. The tests share no state
// besides constants.
class GDMValuesTest : public QObject {
  Q_OBJECT

private slots:
  void chargeInterval_data();
  void chargeInterval();
  void intervalContains_data();
  void intervalContains();
  void propertiesAccepted_data();
  void propertiesAccepted();
  void propertiesRefused_data();
  void propertiesRefused();
  void pKaOfCharge_data();
  void pKaOfCharge();
  void pKaOfChargeWithoutOwnTransition_data();
  void pKaOfChargeWithoutOwnTransition();
  void constituentName_data();
  void constituentName();
  void complexFormAccepted_data();
  void complexFormAccepted();
  void complexFormRefused_data();
  void complexFormRefused();
};

// The count is high - low + 1 and the base charge is the charge nearest to zero: -2..1 holds 4
// charges with base 0, 1..3 has base 1 and -3..-1 has base -1.
void GDMValuesTest::chargeInterval_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<qint64>("count");
  QTest::addColumn<int>("base");

  QTest::newRow("neutral only") << 0 << 0 << qint64(1) << 0;
  QTest::newRow("one positive charge") << 2 << 2 << qint64(1) << 2;
  QTest::newRow("across zero") << -2 << 1 << qint64(4) << 0;
  QTest::newRow("all positive") << 1 << 3 << qint64(3) << 1;
  QTest::newRow("all negative") << -3 << -1 << qint64(3) << -1;
  QTest::newRow("lowest charge alone") << INT32_LOWEST << INT32_LOWEST << qint64(1) << INT32_LOWEST;
  QTest::newRow("highest charge alone") << INT32_HIGHEST << INT32_HIGHEST << qint64(1) << INT32_HIGHEST;
  // 2147483647 + 2147483648 + 1 = 4294967296 = 2^32, which needs the 64-bit count.
  QTest::newRow("every 32-bit charge") << INT32_LOWEST << INT32_HIGHEST << (qint64(1) << 32) << 0;
  QTest::newRow("empty") << 1 << 0 << qint64(0) << 0;
  // The count is not cut off at zero: -2147483648 - 2147483647 + 1 = -4294967294, which is -2^32 +
  // 2. The base of 0 in the two empty rows is a filler that chargeInterval() does not compare.
  QTest::newRow("empty at the extremes") << INT32_HIGHEST << INT32_LOWEST << -(qint64(1) << 32) + 2 << 0;
}

void GDMValuesTest::chargeInterval()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(qint64, count);
  QFETCH(int, base);

  const gdm::ChargeInterval interval(low, high);
  QCOMPARE(interval.chargeCount(), count);
  QCOMPARE(interval.empty(), count <= 0);
  // An empty interval can be built and counted, but it has no bounds to give out, so the three
  // getters throw LogicError instead of returning the numbers passed in.
  if (interval.empty()) {
    QCOMPARE(thrownMessage<gdm::LogicError>([&] { interval.low(); }), EMPTY_INTERVAL);
    QCOMPARE(thrownMessage<gdm::LogicError>([&] { interval.high(); }), EMPTY_INTERVAL);
    QCOMPARE(thrownMessage<gdm::LogicError>([&] { interval.baseCharge(); }), EMPTY_INTERVAL);
  } else {
    QCOMPARE(interval.low(), low);
    QCOMPARE(interval.high(), high);
    QCOMPARE(interval.baseCharge(), base);
  }
}

// Both ends belong to an interval. An empty interval counts as contained, even in another empty
// one, while an empty one holds no charge.
void GDMValuesTest::intervalContains_data()
{
  QTest::addColumn<int>("outerLow");
  QTest::addColumn<int>("outerHigh");
  QTest::addColumn<int>("innerLow");
  QTest::addColumn<int>("innerHigh");
  QTest::addColumn<bool>("contained");

  QTest::newRow("itself") << 0 << 2 << 0 << 2 << true;
  QTest::newRow("strictly inside") << -2 << 2 << -1 << 1 << true;
  QTest::newRow("sticks out below") << 0 << 2 << -1 << 2 << false;
  QTest::newRow("sticks out above") << 0 << 2 << 0 << 3 << false;
  QTest::newRow("disjoint") << 0 << 2 << 5 << 6 << false;
  QTest::newRow("empty in any") << 0 << 2 << 1 << 0 << true;
  QTest::newRow("empty in empty") << 1 << 0 << 1 << 0 << true;
  QTest::newRow("nothing else in empty") << 1 << 0 << 0 << 0 << false;
  QTest::newRow("all charges hold the extremes")
      << INT32_LOWEST << INT32_HIGHEST << INT32_LOWEST << INT32_HIGHEST << true;
}

void GDMValuesTest::intervalContains()
{
  QFETCH(int, outerLow);
  QFETCH(int, outerHigh);
  QFETCH(int, innerLow);
  QFETCH(int, innerHigh);
  QFETCH(bool, contained);

  QCOMPARE(gdm::ChargeInterval(outerLow, outerHigh).contains(gdm::ChargeInterval(innerLow, innerHigh)), contained);
}

// An interval of n charges takes n mobilities and n - 1 pKas, one per step between neighbouring
// charges, both listed from the lowest charge up. A single charge therefore has no pKa, and the
// interval need not include zero.
void GDMValuesTest::propertiesAccepted_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<QVector<double>>("pKas");
  QTest::addColumn<QVector<double>>("mobilities");
  QTest::addColumn<double>("viscosity");

  QTest::newRow("neutral only") << 0 << 0 << QVector<double>{} << QVector<double>{0.0} << 0.0;
  QTest::newRow("one positive charge") << 2 << 2 << QVector<double>{} << QVector<double>{40.0} << 0.0;
  // Charges -2, -1, 0, 1 have the mobilities 60, 30, 0, 25: those of anions are positive numbers
  // too, and the 0.0 has to stand third, at the neutral form.
  QTest::newRow("acid across zero") << -2 << 1 << QVector<double>{2.1, 7.2, 12.3}
                                    << QVector<double>{60.0, 30.0, 0.0, 25.0} << 1.5;
  QTest::newRow("negative pKas") << -1 << 0 << QVector<double>{-2.0} << QVector<double>{79.1, 0.0} << 0.0;
  QTest::newRow("lowest charge alone") << INT32_LOWEST << INT32_LOWEST << QVector<double>{} << QVector<double>{1.0}
                                       << 0.0;
  // With a 32-bit counter, a loop running while z <= high could not end here, as no such number
  // exceeds the highest charge.
  QTest::newRow("highest charge alone") << INT32_HIGHEST << INT32_HIGHEST << QVector<double>{} << QVector<double>{1.0}
                                        << 0.0;
}

void GDMValuesTest::propertiesAccepted()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(QVector<double>, pKas);
  QFETCH(QVector<double>, mobilities);
  QFETCH(double, viscosity);

  const gdm::PhysicalProperties properties = makeProperties(low, high, pKas, mobilities, viscosity);
  QCOMPARE(properties.charges().low(), low);
  QCOMPARE(properties.charges().high(), high);
  // Vectors are compared with ==, so the stored numbers must equal the input exactly and in order;
  // the lone double below goes through Qt's fuzzy comparison.
  QCOMPARE(properties.pKas(), stdVector(pKas));
  QCOMPARE(properties.mobilities(), stdVector(mobilities));
  QCOMPARE(properties.viscosityCoefficient(), viscosity);
}

// Where a row breaks several rules, its message fixes which check answers first: the pKa count
// before the viscosity's sign, and that before the mobilities. Reordering checks in the
// constructor can therefore fail rows whose input is still refused.
void GDMValuesTest::propertiesRefused_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<QVector<double>>("pKas");
  QTest::addColumn<QVector<double>>("mobilities");
  QTest::addColumn<double>("viscosity");
  QTest::addColumn<QString>("message");

  const QString pKaCount = "There must be as many pKas as the number of charges minus one";
  const QString mobilityCount = "There must be as many mobilities as charges";
  const QString negativeViscosity = "Viscosity coefficient must not be negative";
  const QString zeroMoves = "Mobility for charge zero must be zero";
  const QString ionAtRest = "Mobilities for charges other than zero must be positive";
  using V = QVector<double>;

  QTest::newRow("empty interval") << 1 << 0 << V{} << V{} << 0.0 << "charges must not be empty";
  QTest::newRow("pKa missing") << 0 << 1 << V{} << V{0.0, 20.0} << 0.0 << pKaCount;
  QTest::newRow("pKa too many") << 0 << 0 << V{4.0} << V{0.0} << 0.0 << pKaCount;
  QTest::newRow("mobility missing") << 0 << 1 << V{4.0} << V{0.0} << 0.0 << mobilityCount;
  QTest::newRow("mobility too many") << 0 << 0 << V{} << V{0.0, 1.0} << 0.0 << mobilityCount;
  QTest::newRow("counts before viscosity") << 0 << 1 << V{} << V{0.0, 20.0} << -1.0 << pKaCount;
  QTest::newRow("negative viscosity") << 0 << 0 << V{} << V{0.0} << -0.1 << negativeViscosity;
  // Minus infinity is both negative and not finite; the sign has to be checked first, here and for
  // a mobility of -INF.
  QTest::newRow("viscosity minus infinity") << 0 << 0 << V{} << V{0.0} << -INF << negativeViscosity;
  QTest::newRow("viscosity before mobilities") << 0 << 1 << V{4.0} << V{1.0, 20.0} << -1.0 << negativeViscosity;
  QTest::newRow("neutral form moves") << -1 << 0 << V{5.0} << V{20.0, 1.0} << 0.0 << zeroMoves;
  // NaN differs from zero, so the neutral form's own rule answers ahead of the finiteness rule.
  QTest::newRow("neutral form NaN") << -1 << 0 << V{5.0} << V{20.0, NaN} << 0.0 << zeroMoves;
  QTest::newRow("anion at rest") << -1 << 0 << V{5.0} << V{0.0, 0.0} << 0.0 << ionAtRest;
  QTest::newRow("cation at rest") << 0 << 1 << V{5.0} << V{0.0, 0.0} << 0.0 << ionAtRest;
  QTest::newRow("negative mobility") << 1 << 2 << V{5.0} << V{10.0, -20.0} << 0.0 << ionAtRest;
  QTest::newRow("mobility minus infinity") << 1 << 1 << V{} << V{-INF} << 0.0 << ionAtRest;
  QTest::newRow("NaN pKa") << 0 << 1 << V{NaN} << V{0.0, 20.0} << 0.0 << "pKa values must be finite";
  QTest::newRow("infinite pKa") << -1 << 0 << V{-INF} << V{20.0, 0.0} << 0.0 << "pKa values must be finite";
  // NaN <= 0 is false, so NaN at charge +1 is not reported as an ion at rest and is left to the
  // finiteness check.
  QTest::newRow("NaN mobility") << 0 << 1 << V{5.0} << V{0.0, NaN} << 0.0 << "Mobilities must be finite";
  QTest::newRow("infinite mobility") << 0 << 1 << V{5.0} << V{0.0, INF} << 0.0 << "Mobilities must be finite";
  QTest::newRow("infinite viscosity") << 0 << 0 << V{} << V{0.0} << INF << "Viscosity coefficient must be finite";
  QTest::newRow("NaN viscosity") << 0 << 0 << V{} << V{0.0} << NaN << "Viscosity coefficient must be finite";
}

void GDMValuesTest::propertiesRefused()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(QVector<double>, pKas);
  QFETCH(QVector<double>, mobilities);
  QFETCH(double, viscosity);
  QFETCH(QString, message);

  QCOMPARE(thrownMessage<gdm::InvalidArgument>([&] { makeProperties(low, high, pKas, mobilities, viscosity); }),
           message);
}

void GDMValuesTest::pKaOfCharge_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<int>("charge");
  QTest::addColumn<double>("pKa");

  // pKas are listed from the lowest transition up; a charge carries the pKa of its step towards
  // the base charge: -2..1 has -2/-1, -1/0, 0/1; 1..3 has 1/2, 2/3; -3..-1 has -3/-2, -2/-1.
  QTest::newRow("-2 of -2..1") << -2 << 1 << -2 << 1.5;
  // Below the base charge the index into the pKas is charge - low: -1 - (-2) = 1, giving 4.5.
  // Above it the base charge is skipped, so one is taken off: for +1 it is 1 - (-2) - 1 = 2,
  // giving 9.5.
  QTest::newRow("-1 of -2..1") << -2 << 1 << -1 << 4.5;
  QTest::newRow("+1 of -2..1") << -2 << 1 << 1 << 9.5;
  QTest::newRow("+2 of 1..3") << 1 << 3 << 2 << 1.5;
  QTest::newRow("+3 of 1..3") << 1 << 3 << 3 << 4.5;
  QTest::newRow("-3 of -3..-1") << -3 << -1 << -3 << 1.5;
  QTest::newRow("-2 of -3..-1") << -3 << -1 << -2 << 4.5;
}

void GDMValuesTest::pKaOfCharge()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(int, charge);
  QFETCH(double, pKa);

  // Takes as many pKas as the interval has steps: three for -2..1, but just 1.5 and 4.5 for 1..3.
  // The values differ, so a wrong index shows.
  const QVector<double> pKas = QVector<double>{1.5, 4.5, 9.5}.mid(0, high - low);
  QCOMPARE(makeProperties(low, high, pKas, mobilitiesFor(low, high)).pKa(charge), pKa);
}

// A charge's pKa is that of its step towards the base charge, so the base charge has none of its
// own, even where it is not zero. Charges outside the interval get the same exception.
void GDMValuesTest::pKaOfChargeWithoutOwnTransition_data()
{
  QTest::addColumn<int>("low");
  QTest::addColumn<int>("high");
  QTest::addColumn<int>("charge");

  QTest::newRow("base charge 0 of -2..1") << -2 << 1 << 0;
  QTest::newRow("base charge 1 of 1..3") << 1 << 3 << 1;
  QTest::newRow("base charge -1 of -3..-1") << -3 << -1 << -1;
  QTest::newRow("below the interval") << -2 << 1 << -3;
  QTest::newRow("above the interval") << 1 << 3 << 4;
}

void GDMValuesTest::pKaOfChargeWithoutOwnTransition()
{
  QFETCH(int, low);
  QFETCH(int, high);
  QFETCH(int, charge);

  // The parentheses make high - low copies of 3.0; braces would mean a list of two numbers.
  // Building the object outside the lambda leaves pKa() as the only source of the expected
  // exception.
  const gdm::PhysicalProperties properties =
      makeProperties(low, high, QVector<double>(high - low, 3.0), mobilitiesFor(low, high));
  QCOMPARE(thrownMessage<gdm::OutOfRange>([&] { properties.pKa(charge); }), QStringLiteral("Charge has no pKa"));
}

void GDMValuesTest::constituentName_data()
{
  // Names are bytes with a length, because some rows have to carry NUL characters.
  QTest::addColumn<QByteArray>("name");
  QTest::addColumn<QString>("message");

  QTest::newRow("plain") << QByteArray("Acetic acid") << QString();
  QTest::newRow("UTF-8") << QByteArray("\xce\xb2-alanine") << QString();
  QTest::newRow("empty") << QByteArray() << "Name of constituent must not be empty";
  QTest::newRow("NUL inside") << QByteArray("a\0b", 3) << "Name of constituent must not contain NUL characters";
  QTest::newRow("NUL alone") << QByteArray(1, '\0') << "Name of constituent must not contain NUL characters";
}

void GDMValuesTest::constituentName()
{
  QFETCH(QByteArray, name);
  QFETCH(QString, message);

  // Passing the size keeps NULs in the text; the pointer alone would cut "a\0b" to "a" and turn
  // the lone NUL into an empty name.
  const std::string text(name.constData(), static_cast<size_t>(name.size()));
  const auto make = [&] {
    return gdm::Constituent(gdm::ConstituentType::LIGAND, text, makeProperties(-1, 0, {4.76}, {42.4, 0.0}));
  };
  // thrownMessage() gives an empty string when nothing is thrown, which QCOMPARE takes as equal to
  // the null message of the accepted names.
  QCOMPARE(thrownMessage<gdm::InvalidArgument>(make), message);
  // For a refused name this second call would throw out of the test.
  if (message.isNull())
    QCOMPARE(make().name(), text);
}

void GDMValuesTest::complexFormAccepted_data()
{
  QTest::addColumn<int>("nucleusCharge");
  QTest::addColumn<int>("ligandCharge");
  QTest::addColumn<QVector<double>>("pBs");
  QTest::addColumn<QVector<double>>("mobilities");

  // Total charge of the complex with i + 1 ligands: nucleusCharge + (i + 1) * ligandCharge.
  QTest::newRow("neutral 1:1 complex at rest") << 1 << -1 << QVector<double>{2.0} << QVector<double>{0.0};
  // The total charges are 1 - 1 = 0, 1 - 2 = -1 and 1 - 3 = -2, so the first mobility alone must
  // be zero.
  QTest::newRow("charges 0, -1, -2") << 1 << -1 << QVector<double>{1.0, 2.0, 3.0} << QVector<double>{0.0, 10.0, 20.0};
  // The total charge stays 2 however many ligands are bound, so no mobility may be zero. pBs may
  // be negative.
  QTest::newRow("neutral ligand") << 2 << 0 << QVector<double>{-2.2, -4.5} << QVector<double>{40.0, 35.0};
  // In 32 bits the total charge -2^32 would wrap to 0.
  QTest::newRow("lowest charges on both sides")
      << INT32_LOWEST << INT32_LOWEST << QVector<double>{1.0} << QVector<double>{10.0};
}

void GDMValuesTest::complexFormAccepted()
{
  QFETCH(int, nucleusCharge);
  QFETCH(int, ligandCharge);
  QFETCH(QVector<double>, pBs);
  QFETCH(QVector<double>, mobilities);

  const gdm::ComplexForm form(nucleusCharge, ligandCharge, pBs.size(), stdVector(pBs), stdVector(mobilities));
  QCOMPARE(form.nucleusCharge(), nucleusCharge);
  QCOMPARE(form.ligandCharge(), ligandCharge);
  QCOMPARE(form.pBs(), stdVector(pBs));
  QCOMPARE(form.mobilities(), stdVector(mobilities));
}

void GDMValuesTest::complexFormRefused_data()
{
  QTest::addColumn<int>("nucleusCharge");
  QTest::addColumn<int>("ligandCharge");
  QTest::addColumn<int>("maxCount");
  QTest::addColumn<QVector<double>>("pBs");
  QTest::addColumn<QVector<double>>("mobilities");
  QTest::addColumn<QString>("message");

  const QString pBCount = "pBs must be of size maxCount";
  const QString mobilityCount = "mobilities must be of size maxCount";
  const QString neutralMoves = "Mobility for total charge zero must be zero";
  const QString ionAtRest = "Mobilities for non-zero total charges must be positive";
  using V = QVector<double>;

  // A maxCount of 0 matches two empty lists, so the minimum alone refuses it; the -1 in the next
  // row can match no list and is reported as a size mismatch.
  QTest::newRow("no ligand") << 1 << -1 << 0 << V{} << V{} << "maxCount must be at least 1";
  QTest::newRow("negative maxCount") << 1 << -1 << -1 << V{} << V{} << pBCount;
  QTest::newRow("pB missing") << 2 << -1 << 2 << V{1.0} << V{10.0, 10.0} << pBCount;
  QTest::newRow("mobility missing") << 2 << -1 << 2 << V{1.0, 2.0} << V{10.0} << mobilityCount;
  QTest::newRow("neutral 1:1 complex moves") << 1 << -1 << 1 << V{2.0} << V{10.0} << neutralMoves;
  // The total charges are 2 - 1 = 1 and 2 - 2 = 0, so it is the second mobility, 5.0, that is
  // wrong.
  QTest::newRow("neutral 1:2 complex moves") << 2 << -1 << 2 << V{1.0, 2.0} << V{10.0, 5.0} << neutralMoves;
  QTest::newRow("neutral complex NaN") << 1 << -1 << 1 << V{2.0} << V{NaN} << neutralMoves;
  QTest::newRow("charged complex at rest") << 2 << -1 << 1 << V{1.0} << V{0.0} << ionAtRest;
  QTest::newRow("negative mobility") << 0 << -1 << 1 << V{1.0} << V{-3.0} << ionAtRest;
  QTest::newRow("NaN pB") << 2 << -1 << 1 << V{NaN} << V{10.0} << "pBs must be finite";
  QTest::newRow("infinite pB") << 2 << -1 << 1 << V{INF} << V{10.0} << "pBs must be finite";
  QTest::newRow("NaN mobility") << 2 << -1 << 1 << V{1.0} << V{NaN} << "mobilities must be finite";
  QTest::newRow("infinite mobility") << 2 << -1 << 1 << V{1.0} << V{INF} << "mobilities must be finite";
}

void GDMValuesTest::complexFormRefused()
{
  QFETCH(int, nucleusCharge);
  QFETCH(int, ligandCharge);
  QFETCH(int, maxCount);
  QFETCH(QVector<double>, pBs);
  QFETCH(QVector<double>, mobilities);
  QFETCH(QString, message);

  QCOMPARE(thrownMessage<gdm::InvalidArgument>(
               [&] { gdm::ComplexForm(nucleusCharge, ligandCharge, maxCount, stdVector(pBs), stdVector(mobilities)); }),
           message);
}

QTEST_APPLESS_MAIN(GDMValuesTest)

#include "gdmvaluestest.moc"
