#ifndef QORVET_DRIMO_CALCULATOR_CALCULATIONEXCEPTION_H
#define QORVET_DRIMO_CALCULATOR_CALCULATIONEXCEPTION_H

#include <exception>
#include <string>
#include <utility>

#include <libDRIMO/drimoretcode.h>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * The one failure of the model steps: the code that CZESystem::evaluate returns for it and the
 * explanation it keeps for lastErrorString.
 */
class CalculationException : public std::exception {
public:
  CalculationException(std::string message, const RetCode errorCode) noexcept
      : m_errorCode(errorCode), m_message(std::move(message))
  {
  }

  RetCode errorCode() const noexcept { return m_errorCode; }
  const char *what() const noexcept override { return m_message.c_str(); }

private:
  RetCode m_errorCode;
  std::string m_message;
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_CALCULATIONEXCEPTION_H
