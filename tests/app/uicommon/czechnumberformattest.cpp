/*
 * Checks number text in both directions in the Czech locale: values turned into text, the decimals
 * counted in a text, and a number typed into the line edit. The locale check comes first, as the
 * other expectations rest on the comma and on the no-break space U+00A0 as group separator.
 */
#include "doubletostringconvertor.h"
#include "floatingvaluelineedit.h"

#include "testmain.h"

#include <QSignalSpy>

// The number format in a locale with a decimal comma and no-break spaces between digit groups.
class CzechNumberFormatTest : public QObject {
  Q_OBJECT

private slots:
  void localeWritesDecimalComma();
  void convert_data();
  void convert();
  void decimalDigitsIgnoresDigitGroups();
  void typedNumberWithNoBreakSpaceIsRead();
};

void CzechNumberFormatTest::localeWritesDecimalComma()
{
  QCOMPARE(DoubleToStringConvertor::locale().language(), QLocale::Czech);
  QCOMPARE(DoubleToStringConvertor::locale().decimalPoint(), QLatin1Char(','));
  QCOMPARE(DoubleToStringConvertor::locale().groupSeparator(), QChar(QChar::Nbsp));
}

void CzechNumberFormatTest::convert_data()
{
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QString>("text");

  // Three decimals give 1,250, and the last zero is then dropped.
  QTest::newRow("trailing zero dropped") << 1.25 << 3 << "1,25";
  QTest::newRow("zeros of the fraction dropped") << 2.0 << 2 << "2";
  QTest::newRow("digit groups") << 20000.0 << 0 << QStringLiteral("20\u00A0000");
}

void CzechNumberFormatTest::convert()
{
  QFETCH(double, value);
  QFETCH(int, decimals);
  QFETCH(QString, text);

  QCOMPARE(DoubleToStringConvertor::convert(value, decimals), text);
}

void CzechNumberFormatTest::decimalDigitsIgnoresDigitGroups()
{
  // The separator goes and the trailing zero does not count: 1500,50 leaves one decimal.
  QCOMPARE(DoubleToStringConvertor::decimalDigits(QStringLiteral("1\u00A0500,50")), 1);
  QCOMPARE(DoubleToStringConvertor::decimalDigits(QStringLiteral("1.5")), 0); // no decimal point here
}

void CzechNumberFormatTest::typedNumberWithNoBreakSpaceIsRead()
{
  FloatingValueLineEdit edit;
  QSignalSpy valueChanged(&edit, &FloatingValueLineEdit::valueChanged);

  QTest::keyClicks(&edit, QStringLiteral("1\u00A0500,5"));
  QTest::keyClick(&edit, Qt::Key_Return);

  // A red background would mark the text as refused.
  QVERIFY(edit.palette().color(QPalette::Base) != QColor(Qt::red));
  QCOMPARE(valueChanged.count(), 1);
  // The group separator of this locale is dropped on reading, so the typed text gives 1500.5 and
  // is shown again unchanged.
  QCOMPARE(valueChanged.at(0).at(0).toDouble(), 1500.5);
  QCOMPARE(edit.text(), QStringLiteral("1\u00A0500,5"));
}

ZLX_TEST_MAIN_LOCALE(CzechNumberFormatTest, "cs_CZ.UTF-8")
#include "czechnumberformattest.moc"
