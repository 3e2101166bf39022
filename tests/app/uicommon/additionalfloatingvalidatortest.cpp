/*
 * Tests validators that wrap a predicate on a double and are attached to an object as a vector in
 * a dynamic property. runValidators() reads that property and accepts a value unless one of the
 * validators refuses it. The tests cover missing or foreign properties, the stop at the first
 * refusal, the exception for an empty predicate, and the registered name of the vector type.
 */
#include "additionalfloatingvalidator.h"

#include "testmain.h"

namespace {

std::shared_ptr<AdditionalFloatingValidator> makeValidator(std::function<bool(double)> predicate)
{
  return std::make_shared<AdditionalFloatingValidator>(std::move(predicate));
}

} // namespace

class AdditionalFloatingValidatorTest : public QObject {
  Q_OBJECT

private slots:
  void runValidators_data();
  void runValidators();
  void firstRefusalEndsTheRun();
  void validatorWithoutPredicateIsInvalid();
  void vectorIsKnownByItsName();
};

void AdditionalFloatingValidatorTest::runValidators_data()
{
  QTest::addColumn<QVariant>("property");
  QTest::addColumn<double>("value");
  QTest::addColumn<bool>("accepted");

  // Together these accept values strictly between 0 and 10: 5 passes both, -1 fails the first, and
  // 11 passes the first but fails the second.
  const AdditionalFloatingValidatorVec between0And10{makeValidator([](double v) { return v > 0.0; }),
                                                     makeValidator([](double v) { return v < 10.0; })};

  // The rows without validators use -1, which the range above would refuse, so acceptance shows
  // that no check was applied.
  QTest::newRow("no property") << QVariant() << -1.0 << true;
  QTest::newRow("property of another type") << QVariant(false) << -1.0 << true;
  QTest::newRow("no validators") << QVariant::fromValue(AdditionalFloatingValidatorVec()) << -1.0 << true;
  QTest::newRow("all accept") << QVariant::fromValue(between0And10) << 5.0 << true;
  QTest::newRow("first refuses") << QVariant::fromValue(between0And10) << -1.0 << false;
  QTest::newRow("second refuses") << QVariant::fromValue(between0And10) << 11.0 << false;
}

void AdditionalFloatingValidatorTest::runValidators()
{
  QFETCH(QVariant, property);
  QFETCH(double, value);
  QFETCH(bool, accepted);

  QObject object;
  // An invalid variant stands for an object on which the property was never set.
  if (property.isValid())
    object.setProperty(AdditionalFloatingValidator::PROPERTY, property);
  QCOMPARE(AdditionalFloatingValidator::runValidators(&object, value), accepted);
}

void AdditionalFloatingValidatorTest::firstRefusalEndsTheRun()
{
  int askedAfterRefusal = 0;
  const AdditionalFloatingValidatorVec validators{makeValidator([](double) { return false; }),
                                                  makeValidator([&askedAfterRefusal](double) {
                                                    ++askedAfterRefusal;
                                                    return true;
                                                  })};
  QObject object;
  object.setProperty(AdditionalFloatingValidator::PROPERTY, QVariant::fromValue(validators));

  QVERIFY(!AdditionalFloatingValidator::runValidators(&object, 1.0));
  // The overall result is false whether or not the second validator runs, so only this counter
  // shows that it was skipped.
  QCOMPARE(askedAfterRefusal, 0);
}

void AdditionalFloatingValidatorTest::validatorWithoutPredicateIsInvalid()
{
  const AdditionalFloatingValidator validator{std::function<bool(double)>()};
  try {
    validator.validate(1.0);
    // Reached only if validate() does not throw.
    QFAIL("validate() returned");
  } catch (const AdditionalFloatingValidator::InvalidValidatorException &exception) {
    QCOMPARE(exception.what(), "AdditionalFloatingValidator is invalid");
  }
}

void AdditionalFloatingValidatorTest::vectorIsKnownByItsName()
{
  // QMetaType::type() returns 0 for a name that is not registered, which never equals a real type
  // id.
  QCOMPARE(QMetaType::type("AdditionalFloatingValidatorVec"), qMetaTypeId<AdditionalFloatingValidatorVec>());
}

ZLX_TEST_MAIN(AdditionalFloatingValidatorTest)
#include "additionalfloatingvalidatortest.moc"
