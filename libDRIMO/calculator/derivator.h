#ifndef QORVET_DRIMO_CALCULATOR_DERIVATOR_H
#define QORVET_DRIMO_CALCULATOR_DERIVATOR_H

#include <cstddef>

#include <libKELB/solver.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/owned.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * The 665-bit, thread-safe solver of one chemical system that concentration derivatives are
 * computed with, prepared once and shared by concurrent derivative tasks, each with a derivative
 * vector of its own.
 */
class Derivator {
public:
  /*! Throws CalculationException when the solver library cannot prepare it. */
  Derivator(const Tarvex::ChemicalSystem &chemSystem, const NonidealityCorrections corrections);
  Derivator(const Derivator &) = delete;
  Derivator &operator=(const Derivator &) = delete;
  ~Derivator() noexcept;

  KELB::Solver *solver() const noexcept { return m_solver; }

  /*!
   * New vector of one derivative per ionic form of the system, for one task. Throws
   * CalculationException (E_NO_MEMORY) when it cannot be made.
   */
  Owned<RealVec> makeDerivativeVector() const;

private:
  RealVec *m_derivatives = nullptr;
  KELB::Solver *m_solver = nullptr;
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_DERIVATOR_H
