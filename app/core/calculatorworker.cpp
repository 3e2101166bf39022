/*
 * Runs one calculation and turns the way it ends into a number and a message, both stored before
 * the finished signal goes out. A normal return gives 3, an exception 0 to 2 with a text.
 */
#include "calculatorworker.h"

#include <exception>

#include "calculatorinterface.h"
#include "calculatorinterfaceexception.h"

CalculatorWorker::CalculatorWorker(CalculatorInterface &calculator, const bool correctForDebyeHuckel,
                                   const bool correctForOnsagerFuoss, const bool correctForViscosity)
    : QObject(), m_calculator(&calculator), m_correctForDebyeHuckel(correctForDebyeHuckel),
      m_correctForOnsagerFuoss(correctForOnsagerFuoss), m_correctForViscosity(correctForViscosity), m_outcome(0)
{
}

void CalculatorWorker::process()
{
  try {
    m_calculator->recalculate(m_correctForDebyeHuckel, m_correctForOnsagerFuoss, m_correctForViscosity);
    m_outcome = 3;
  } catch (const CalculatorInterfaceException &ex) {
    const int state = ex.solutionState();
    // An exception may report only 0 to 2, so it cannot claim the 3 of a normal return.
    if (state >= 0 && state <= 2)
      fail(state, ex.what());
    else
      fail(0, "Unhandled solution state value");
  } catch (const std::exception &ex) {
    fail(0, ex.what());
  } catch (...) {
    fail(0, nullptr);
  }
  emit finished(this);
}

void CalculatorWorker::fail(const int outcome, const char *message)
{
  m_outcome = outcome;
  // A null or empty text is replaced, so each failure carries a message.
  m_errorMessage =
      message != nullptr && message[0] != '\0' ? QString::fromUtf8(message) : QStringLiteral("Unknown exception");
}
