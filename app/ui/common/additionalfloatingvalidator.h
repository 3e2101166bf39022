#ifndef ZONALYX_ADDITIONALFLOATINGVALIDATOR_H
#define ZONALYX_ADDITIONALFLOATINGVALIDATOR_H

#include <QMetaType>
#include <QVector>

#include <functional>
#include <memory>
#include <stdexcept>

class QObject;

// A demand on a typed number beyond "is a number" (a length must be positive, ...). A widget or
// delegate carries its validators in the dynamic property PROPERTY as an AdditionalFloatingValidatorVec.
class AdditionalFloatingValidator {
public:
  class InvalidValidatorException : public std::runtime_error {
  public:
    InvalidValidatorException();
  };

  static constexpr char PROPERTY[] = "ADDITIONAL_VALIDATORS";

  explicit AdditionalFloatingValidator(std::function<bool(double)> predicate);
  virtual ~AdditionalFloatingValidator() = default;

  // The predicate's answer; throws InvalidValidatorException when there is no predicate.
  virtual bool validate(double value) const;

  // Whether every validator the object carries, asked in order, accepts the value; true for an
  // object that carries none.
  static bool runValidators(const QObject *object, double value);

private:
  const bool m_valid;
  const std::function<bool(double)> m_predicate;
};

using AdditionalFloatingValidatorVec = QVector<std::shared_ptr<AdditionalFloatingValidator>>;
Q_DECLARE_METATYPE(AdditionalFloatingValidatorVec)

#endif // ZONALYX_ADDITIONALFLOATINGVALIDATOR_H
