#include "doubletostringconvertor.h"

#include "testmain.h"

#include <cmath>
#include <limits>

// The program's number format in the C locale of the system (full stop, comma between digit
// groups, as Qt's system locale writes them).
class DoubleToStringConvertorTest : public QObject {
  Q_OBJECT

private slots:
  void localeIsTheSystemOne();
  void convertWithDecimals_data();
  void convertWithDecimals();
  void convertToSignificantDigits_data();
  void convertToSignificantDigits();
  void decimalDigits_data();
  void decimalDigits();
  void guessPrecision_data();
  void guessPrecision();
};

void DoubleToStringConvertorTest::localeIsTheSystemOne()
{
  QCOMPARE(DoubleToStringConvertor::locale(), QLocale::system());
  QCOMPARE(DoubleToStringConvertor::locale().decimalPoint(), QLatin1Char('.'));
}

void DoubleToStringConvertorTest::convertWithDecimals_data()
{
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QString>("text");

  QTest::newRow("zeros of the fraction dropped") << 1.0 << 3 << "1";
  QTest::newRow("trailing zero dropped") << 1.25 << 3 << "1.25";
  QTest::newRow("rounded, no decimal point") << 1.6 << 0 << "2";
  QTest::newRow("zeros of the integer kept") << 100.0 << 2 << "100";
  QTest::newRow("no decimals, integer kept") << 100.0 << 0 << "100";
  QTest::newRow("digit groups") << 20000.0 << 0 << "20,000";
  QTest::newRow("groups and fraction") << 1500.25 << 2 << "1,500.25";
  QTest::newRow("negative") << -0.5 << 1 << "-0.5";
  QTest::newRow("rounded fraction") << 2.0 / 3.0 << 3 << "0.667";
}

void DoubleToStringConvertorTest::convertWithDecimals()
{
  QFETCH(double, value);
  QFETCH(int, decimals);
  QFETCH(QString, text);

  QCOMPARE(DoubleToStringConvertor::convert(value, decimals), text);
}

void DoubleToStringConvertorTest::convertToSignificantDigits_data()
{
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("text");

  QTest::newRow("integer") << 1.0 << "1";
  QTest::newRow("fraction") << 0.1 << "0.1";
  QTest::newRow("five digits of a third") << 1.0 / 3.0 << "0.33333";
  QTest::newRow("five digits, rounded") << 2.0 / 3.0 << "0.66667";
  QTest::newRow("negative") << -7.25 << "-7.25";
  // 'g' switches to an exponent once the exponent reaches the five digits or falls below -4.
  QTest::newRow("large") << 123456.0 << "1.2346e+05";
  QTest::newRow("small") << 2.5e-5 << "2.5e-05";
}

void DoubleToStringConvertorTest::convertToSignificantDigits()
{
  QFETCH(double, value);
  QFETCH(QString, text);

  QCOMPARE(DoubleToStringConvertor::convert(value), text);
}

void DoubleToStringConvertorTest::decimalDigits_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<int>("decimals");

  QTest::newRow("trailing zero") << "1.20" << 1;
  QTest::newRow("only zeros") << "1.00" << 0;
  QTest::newRow("no decimal point") << "12" << 0;
  QTest::newRow("inner zero") << "1.05" << 2;
  QTest::newRow("bare decimal point") << "1." << 0;
  QTest::newRow("leading decimal point") << ".5" << 1;
  QTest::newRow("group separators dropped") << "1,234.5" << 1;
  QTest::newRow("spaces dropped") << "1 234. 50" << 1;
  // Every character behind the decimal point counts, digit or not.
  QTest::newRow("exponent") << "1.5e-3" << 4;
}

void DoubleToStringConvertorTest::decimalDigits()
{
  QFETCH(QString, text);
  QFETCH(int, decimals);

  QCOMPARE(DoubleToStringConvertor::decimalDigits(text), decimals);
}

void DoubleToStringConvertorTest::guessPrecision_data()
{
  // Derived by hand from the rule (five significant digits) and by guessprecision_reference.py.
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("precision");

  const double infinity = std::numeric_limits<double>::infinity();

  QTest::newRow("zero") << 0.0 << 0;
  QTest::newRow("two") << 2.0 << 0;
  QTest::newRow("sixty") << 60.0 << 0;
  QTest::newRow("one and a half") << 1.5 << 1;
  QTest::newRow("41.5") << 41.5 << 1;
  QTest::newRow("0.1") << 0.1 << 1;
  QTest::newRow("-0.5") << -0.5 << 1;
  QTest::newRow("7.25") << 7.25 << 2;
  QTest::newRow("0.125") << 0.125 << 3;
  QTest::newRow("0.002") << 0.002 << 3;
  QTest::newRow("large with decimals") << 123456.789 << 3;
  // No cut within 10^-(p+3) up to the limit: the limit itself.
  QTest::newRow("4/3") << 4.0 / 3.0 << 5;
  QTest::newRow("pi to five decimals") << 3.14159 << 5;
  // Each leading zero raises the limit: 0 cut for p = 0, then 0.3 ... 0.333333 never close enough.
  QTest::newRow("1/3") << 1.0 / 3.0 << 6;
  QTest::newRow("0.00123456") << 0.00123456 << 8;
  QTest::newRow("1e-12") << 1e-12 << 12;
  QTest::newRow("1e-14 reaches the cap") << 1e-14 << 17;
  QTest::newRow("1e-20") << 1e-20 << 17;
  // The cut goes towards minus infinity, so a small negative value is never cut to zero.
  QTest::newRow("-1e-12") << -1e-12 << 5;
  QTest::newRow("NaN") << std::nan("") << 5;
  QTest::newRow("+infinity") << infinity << 5;
  QTest::newRow("-infinity") << -infinity << 5;
}

void DoubleToStringConvertorTest::guessPrecision()
{
  QFETCH(double, value);
  QFETCH(int, precision);

  QCOMPARE(DoubleToStringConvertor::guessPrecision(value), precision);
}

ZLX_TEST_MAIN(DoubleToStringConvertorTest)
#include "doubletostringconvertortest.moc"
