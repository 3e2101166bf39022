/*
 * Wraps a predicate on a double and runs the list of validators an object carries. The list is
 * found through a dynamic property of the metatype registered here.
 */
#include "additionalfloatingvalidator.h"

#include <QObject>
#include <QVariant>

// Known to the type system by its own name, so that a property can be looked up by it.
[[maybe_unused]] static const int registeredVecType =
    qRegisterMetaType<AdditionalFloatingValidatorVec>("AdditionalFloatingValidatorVec");

AdditionalFloatingValidator::InvalidValidatorException::InvalidValidatorException()
    : std::runtime_error("AdditionalFloatingValidator is invalid")
{
}

// m_valid is declared before m_predicate, so it reads the predicate before the move empties it.
AdditionalFloatingValidator::AdditionalFloatingValidator(std::function<bool(double)> predicate)
    : m_valid(static_cast<bool>(predicate)), m_predicate(std::move(predicate))
{
}

bool AdditionalFloatingValidator::validate(double value) const
{
  if (!m_valid)
    throw InvalidValidatorException();
  return m_predicate(value);
}

bool AdditionalFloatingValidator::runValidators(const QObject *object, double value)
{
  const QVariant property = object->property(PROPERTY);
  // An unset property comes back as an invalid QVariant, whose type differs too, so an object
  // without validators accepts the value.
  if (property.userType() != qMetaTypeId<AdditionalFloatingValidatorVec>())
    return true;
  const AdditionalFloatingValidatorVec validators = property.value<AdditionalFloatingValidatorVec>();
  for (const std::shared_ptr<AdditionalFloatingValidator> &validator : validators) {
    if (!validator->validate(value))
      return false;
  }
  return true;
}
