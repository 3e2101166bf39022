#ifndef QORVET_KELB_SOLVERCONTEXT_H
#define QORVET_KELB_SOLVERCONTEXT_H

#include <libQORVETShared/qorvetvisibility.h>

namespace QORVET {
namespace KELB {

/*!
 * The prepared, read-only form of one chemical system for the equilibrium solver, in double
 * or in 665-bit precision. Several solvers may share one context; none of them frees it. The
 * holder destroys every solver that uses a context before destroying the context.
 */
class QORVET_TYPE_VISIBLE SolverContext {
public:
  /*! Frees the context and everything it owns. */
  virtual void destroy() const noexcept = 0;

protected:
  virtual ~SolverContext() noexcept = default;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_SOLVERCONTEXT_H
