#ifndef QORVET_KELB_DERIVATIVES_DERIVATOR_H
#define QORVET_KELB_DERIVATIVES_DERIVATOR_H

#include <optional>

#include <libKELB/solver.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/chemicalsystem.h>

#include "derivatives/derivatorsystem.h"

namespace QORVET {
namespace KELB {

/*! What the derivative code reads of \p solver; nothing when it is null or no DerivatorSolver. */
std::optional<DerivatorSystem> derivatorSystemOf(const Solver *solver) noexcept;

/*!
 * Sole owner of a derivator solver and of the context it works on; destroys the solver, then
 * the context.
 */
class DerivatorHolder {
public:
  DerivatorHolder() noexcept = default;
  /*! Takes over \p solver and its context. */
  explicit DerivatorHolder(Solver *solver) noexcept : m_solver(solver) {}
  ~DerivatorHolder() { reset(); }
  DerivatorHolder(const DerivatorHolder &) = delete;
  DerivatorHolder &operator=(const DerivatorHolder &) = delete;

  /*!
   * A derivator over a new multiple-precision context of \p chemSystem, made at the precision in
   * force on the calling thread, with the Debye-Hueckel switch of \p corrections. The holder keeps
   * what it held on failure. The context builder's codes, E_NO_MEMORY.
   */
  RetCode make(const Tarvex::ChemicalSystem &chemSystem, const NonidealityCorrections corrections) noexcept;

  Solver *get() const noexcept { return m_solver; }

  /*! Hands the solver and its context to the caller. */
  Solver *release() noexcept;

private:
  void reset() noexcept;

  Solver *m_solver = nullptr;
};

/*!
 * Makes a derivator as DerivatorHolder::make() does: \p solver receives the solver, \p derivatives
 * a new vector of one zero per ionic form. With \p freeCache the thread's MPFR caches are freed on
 * success. On failure nothing is handed out and both out-parameters are left as they were.
 * The context builder's codes, E_NO_MEMORY, or the code of the vector's resize.
 */
RetCode prepareDerivatorContextInternal(RealVec *&derivatives, Solver *&solver,
                                        const Tarvex::ChemicalSystem &chemSystem,
                                        const NonidealityCorrections corrections, const bool freeCache) noexcept;

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_DERIVATOR_H
