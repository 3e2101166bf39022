/*
 * Wraps the setup, ownership and teardown of one solver and its derivative vector. The constructor
 * has the solver library fill both pointers in one call; makeDerivativeVector() then reads only
 * the size of the member vector, so that each task can work on a separate vector of the same
 * length.
 */
#include "calculator/derivator.h"

#include <string>

#include <libKELB/qorvetkelb_extended.h>
#include <libKELB/solvercontext.h>
#include <libQORVETShared/retcode.h>

#include "calculator/calculationexception.h"
#include "internal/corelibserror.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

Derivator::Derivator(const Tarvex::ChemicalSystem &chemSystem, const NonidealityCorrections corrections)
{
  const ::QORVET::RetCode tRet = KELB::prepareDerivatorContext(m_derivatives, m_solver, chemSystem, corrections);
  if (tRet != ::QORVET::OK)
    throw CalculationException(std::string("Cannot make derivator context: ") + errorToString(tRet),
                               coreLibsErrorToNativeError(tRet));
}

Derivator::~Derivator() noexcept
{
  // The solver goes before the context it works on.
  const KELB::SolverContext *ctx = m_solver->context();
  // The context pointer is fetched first because the solver cannot be asked for it once destroyed.
  m_solver->destroy();
  ctx->destroy();
  m_derivatives->destroy();
}

Owned<RealVec> Derivator::makeDerivativeVector() const
{
  const size_t count = m_derivatives->size();
  // The null test below comes before resize(), so resize() is not called on a failed allocation;
  // either failure ends as E_NO_MEMORY.
  Owned<RealVec> derivatives(createRealVec(count));
  if (derivatives == nullptr || derivatives->resize(count) != ::QORVET::OK)
    throw CalculationException("Cannot allocate thread-local derivatives vector", E_NO_MEMORY);
  return derivatives;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
