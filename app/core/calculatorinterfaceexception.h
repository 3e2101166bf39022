#ifndef ZLX_CALCULATORINTERFACEEXCEPTION_H
#define ZLX_CALCULATORINTERFACEEXCEPTION_H

#include <stdexcept>
#include <string>

/*!
 * A calculation, or the display of its results, that failed; the message is the model library's
 * text or our own. The solution state tells what is still usable: 0 nothing, 1 only the BGE
 * properties, 2 all results but some eigenzones are not valid.
 */
class CalculatorInterfaceException : public std::runtime_error {
public:
  CalculatorInterfaceException(const std::string &message, const int solutionState)
      : std::runtime_error(message), m_solutionState(solutionState)
  {
  }

  int solutionState() const noexcept { return m_solutionState; }

private:
  int m_solutionState;
};

#endif // ZLX_CALCULATORINTERFACEEXCEPTION_H
