/*
 * Builds, owns and tears down the solver and context pair that the derivative code works on.
 * prepareDerivatorContextInternal makes the pair in a DerivatorHolder, adds the result vector and
 * hands both out only after the last step that can fail; until then local owners clean up on early
 * returns. derivatorSystemOf later reads such a solver back as a DerivatorSystem.
 */
#include "derivatives/derivator.h"

#include <libQORVETShared/internal/failureguard.h>
#include <libQORVETShared/owned.h>

#include "createsolvercontextinternal.h"
#include "derivatives/derivatorsolver.h"

namespace QORVET {
namespace KELB {

std::optional<DerivatorSystem> derivatorSystemOf(const Solver *solver) noexcept
{
  // A null solver also casts to null, so the one test below covers both refusals.
  const auto *derivator = dynamic_cast<const DerivatorSolver *>(solver);
  if (derivator == nullptr)
    return std::nullopt;
  const DerivatorSolver::Impl &impl = derivator->impl();
  // Holds references into the solver and to its context, so the result must not outlive either.
  return DerivatorSystem{impl.contextImpl(), impl.totalEquilibria(), impl.totalLigandCopyCount(),
                         impl.correctsDebyeHuckel(), derivator->unperturbedEstimate()};
}

RetCode DerivatorHolder::make(const Tarvex::ChemicalSystem &chemSystem,
                              const NonidealityCorrections corrections) noexcept
{
  SolverContext *rawCtx = nullptr;
  const RetCode tRet = createSolverContextInternal<MPReal>(rawCtx, chemSystem);
  if (tRet != OK)
    return tRet;
  Owned<SolverContext> ctx(rawCtx);

  auto &ctxImpl = static_cast<SolverContextImpl<MPReal> &>(*ctx);
  const bool correctDebyeHuckel = nonidealityCorrectionIsSet(corrections, CORR_DEBYE_HUCKEL);
  Solver *solver = guardedObject([&] { return new DerivatorSolver(ctxImpl, correctDebyeHuckel); });
  if (solver == nullptr)
    return E_NO_MEMORY;
  // From here the context is reached through the solver, and reset() destroys it from there;
  // keeping ownership here as well would destroy it twice.
  ctx.release();
  // The old pair goes only once the new solver exists, so a failure above leaves it in place.
  reset();
  m_solver = solver;
  return OK;
}

Solver *DerivatorHolder::release() noexcept
{
  Solver *solver = m_solver;
  m_solver = nullptr;
  return solver;
}

void DerivatorHolder::reset() noexcept
{
  if (m_solver == nullptr)
    return;
  // Fetched first, as a destroyed solver can no longer be asked for it.
  const SolverContext *ctx = m_solver->context();
  m_solver->destroy();
  ctx->destroy();
  m_solver = nullptr;
}

RetCode prepareDerivatorContextInternal(RealVec *&derivatives, Solver *&solver,
                                        const Tarvex::ChemicalSystem &chemSystem,
                                        const NonidealityCorrections corrections, const bool freeCache) noexcept
{
  DerivatorHolder derivator;
  const RetCode made = derivator.make(chemSystem, corrections);
  if (made != OK)
    return made;

  const size_t N = chemSystem.ionicForms->size();
  Owned<RealVec> zeros(createRealVec(N));
  if (zeros == nullptr)
    return E_NO_MEMORY;
  const RetCode resized = zeros->resize(N);
  if (resized != OK)
    return resized;

  solver = derivator.release();
  derivatives = zeros.release();
  if (freeCache)
    mpfr_free_cache2(MPFR_FREE_LOCAL_CACHE);
  return OK;
}

} // namespace KELB
} // namespace QORVET
