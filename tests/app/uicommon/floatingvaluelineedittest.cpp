/*
 * Checks a line edit for numbers: its colour while the text changes, the value it reports on
 * Return, and how it shows the number again when the format changes. Red marks text that is no
 * number or that a validator refuses. Return parses the text, shows the number anew without a
 * textChanged signal and reports it through valueChanged; text that cannot be read is left as
 * typed and not reported.
 */
#include "floatingvaluelineedit.h"
#include "additionalfloatingvalidator.h"

#include "testmain.h"

#include <QSignalSpy>

namespace {

bool isRed(const QWidget &widget) { return widget.palette().color(QPalette::Base) == QColor(Qt::red); }

// Refuses values below 10, as a field that needs a large number would.
void refuseBelowTen(QObject &object)
{
  const AdditionalFloatingValidatorVec validators{
      std::make_shared<AdditionalFloatingValidator>([](double value) { return value >= 10.0; })};
  object.setProperty(AdditionalFloatingValidator::PROPERTY, QVariant::fromValue(validators));
}

} // namespace

class FloatingValueLineEditTest : public QObject {
  Q_OBJECT

private slots:
  void textIsRightAligned();
  void colourFollowsTheText_data();
  void colourFollowsTheText();
  void enterReportsTheValue_data();
  void enterReportsTheValue();
  void revalidateAsksTheValidatorsAgain();
  void interfaceIsFoundByItsId();
  void formatChangeRedisplaysWithoutSignals();
};

void FloatingValueLineEditTest::textIsRightAligned()
{
  const FloatingValueLineEdit edit;
  QCOMPARE(edit.alignment(), Qt::AlignRight | Qt::AlignVCenter);
}

void FloatingValueLineEditTest::colourFollowsTheText_data()
{
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("refuseBelowTen");
  QTest::addColumn<bool>("red");

  QTest::newRow("number") << "1.5" << false << false;
  // Unlike an empty cell editor of the delegate, which is judged as 0, an empty field is refused
  // here.
  QTest::newRow("empty") << "" << false << true;
  QTest::newRow("not a number") << "1.5x" << false << true;
  QTest::newRow("digit groups") << "1,500.5" << false << false;
  QTest::newRow("no-break space") << QStringLiteral("1\u00A0500") << false << false;
  QTest::newRow("refused by a validator") << "5" << true << true;
  QTest::newRow("accepted by a validator") << "15" << true << false;
}

void FloatingValueLineEditTest::colourFollowsTheText()
{
  QFETCH(QString, text);
  QFETCH(bool, refuseBelowTen);
  QFETCH(bool, red);

  FloatingValueLineEdit edit;
  // The :: is needed, as the QFETCH variable of the same name hides the function.
  if (refuseBelowTen)
    ::refuseBelowTen(edit);
  // Typed over a number, so that every row changes the text.
  edit.setText(QStringLiteral("20"));
  // 20 passes the validator as well, so any red below comes from the new text.
  QVERIFY(!isRed(edit));
  edit.setText(text);
  QCOMPARE(isRed(edit), red);
}

void FloatingValueLineEditTest::enterReportsTheValue_data()
{
  QTest::addColumn<QString>("typed");
  QTest::addColumn<bool>("refuseBelowTen");
  QTest::addColumn<bool>("red");
  QTest::addColumn<bool>("reported");
  QTest::addColumn<double>("value");
  QTest::addColumn<QString>("shown");

  QTest::newRow("trailing zeros dropped") << "1.500" << false << false << true << 1.5 << "1.5";
  QTest::newRow("digit groups") << "1500.25" << false << false << true << 1500.25 << "1,500.25";
  QTest::newRow("integer") << "42" << false << false << true << 42.0 << "42";
  // The 0.0 is a filler; the value is compared just for rows that report one.
  QTest::newRow("not a number") << "abc" << false << true << false << 0.0 << "abc";
  // Refused values are reported too: whoever takes the value refuses it with a message.
  QTest::newRow("refused value") << "5.0" << true << true << true << 5.0 << "5";
  // Taken as acceptable, but only digit groups of the locale are dropped when the value is read.
  QTest::newRow("no-break space") << QStringLiteral("1\u00A0500") << false << false << false << 0.0
                                  << QStringLiteral("1\u00A0500");
}

void FloatingValueLineEditTest::enterReportsTheValue()
{
  QFETCH(QString, typed);
  QFETCH(bool, refuseBelowTen);
  QFETCH(bool, red);
  QFETCH(bool, reported);
  QFETCH(double, value);
  QFETCH(QString, shown);

  FloatingValueLineEdit edit;
  if (refuseBelowTen)
    ::refuseBelowTen(edit);
  QSignalSpy valueChanged(&edit, &FloatingValueLineEdit::valueChanged);
  QSignalSpy textChanged(&edit, &QLineEdit::textChanged);

  QTest::keyClicks(&edit, typed);
  // Taken after typing, so that only a textChanged caused by Return would raise the count.
  const int typedChanges = textChanged.count();
  QTest::keyClick(&edit, Qt::Key_Return);

  QCOMPARE(edit.text(), shown);
  QCOMPARE(isRed(edit), red);
  QCOMPARE(textChanged.count(), typedChanges); // shown again without signals
  QCOMPARE(valueChanged.count(), reported ? 1 : 0);
  if (reported)
    QCOMPARE(valueChanged.at(0).at(0).toDouble(), value);
}

void FloatingValueLineEditTest::revalidateAsksTheValidatorsAgain()
{
  // Captured by reference, so the limit can move under the validator; it is declared before the
  // edit that holds the validator and outlives it.
  double minimum = 0.0;
  const AdditionalFloatingValidatorVec validators{
      std::make_shared<AdditionalFloatingValidator>([&minimum](double value) { return value >= minimum; })};
  FloatingValueLineEdit edit;
  edit.setProperty(AdditionalFloatingValidator::PROPERTY, QVariant::fromValue(validators));
  edit.setText(QStringLiteral("5"));
  QVERIFY(!isRed(edit));

  minimum = 10.0;
  // The edit cannot know that the limit moved: 5 keeps its colour until revalidate() asks again.
  QVERIFY(!isRed(edit));
  edit.revalidate();
  QVERIFY(isRed(edit));

  minimum = 0.0;
  edit.revalidate();
  QVERIFY(!isRed(edit));
}

void FloatingValueLineEditTest::interfaceIsFoundByItsId()
{
  FloatingValueLineEdit edit;
  QLineEdit plain;
  QObject *const editObject = &edit;
  // The cast starts from a QObject pointer, so it is resolved at run time through the meta-object,
  // and must give the address of the interface part of the edit.
  QCOMPARE(qobject_cast<INumberFormatChangeable *>(editObject), static_cast<INumberFormatChangeable *>(&edit));
  QVERIFY(qobject_cast<INumberFormatChangeable *>(&plain) == nullptr);
  QCOMPARE(qobject_interface_iid<INumberFormatChangeable *>(), "Zonalyx.INumberFormatChangeable/1.0");
}

void FloatingValueLineEditTest::formatChangeRedisplaysWithoutSignals()
{
  FloatingValueLineEdit edit;
  edit.setText(QStringLiteral("2.50"));
  QSignalSpy valueChanged(&edit, &FloatingValueLineEdit::valueChanged);
  QSignalSpy textChanged(&edit, &QLineEdit::textChanged);

  // The argument is the locale in which the text was written, not the new one: 2.50 read in the C
  // locale is shown again as 2.5.
  edit.onNumberFormatChanged(QLocale::c());
  QCOMPARE(edit.text(), QStringLiteral("2.5"));

  // A text that does not parse in the previous locale stays as it is.
  edit.setText(QStringLiteral("2.50"));
  // Drops the signal of the setText() above, so the final count covers the Czech call;
  // valueChanged is counted over both calls.
  textChanged.clear();
  // In Czech the full stop is no decimal point, so 2.50 cannot be read.
  edit.onNumberFormatChanged(QLocale(QLocale::Czech));
  QCOMPARE(edit.text(), QStringLiteral("2.50"));

  QCOMPARE(textChanged.count(), 0);
  QCOMPARE(valueChanged.count(), 0);
}

ZLX_TEST_MAIN(FloatingValueLineEditTest)
#include "floatingvaluelineedittest.moc"
