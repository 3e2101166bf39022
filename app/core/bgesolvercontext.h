#ifndef ZLX_BGESOLVERCONTEXT_H
#define ZLX_BGESOLVERCONTEXT_H

// The chemical system that the BGE tools compute with, built straight on the composition,
// equilibrium and ion-properties libraries. The tools report failures with exceptions of their
// own type, which the functions here take as the template argument.

#include <libKELB/qorvetkelb.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/owned.h>
#include <libQORVETShared/retcode.h>
#include <libTarvex/tarvex.h>
#include <libUlmara/ulmara.h>

#include <memory>
#include <string>

#include "gdm.h"
#include "libraryhandles.h"
#include "libraryinput.h"

/*!
 * One composition made into a chemical system with its calculated properties, an equilibrium
 * solver and a computation context, the last two keeping one work state each (one thread at a
 * time). The members go in reverse order, so the solver goes before the solver context and both
 * contexts before the chemical system they were made from.
 */
struct BGESolverContext {
  ChemicalSystemHandle chemicalSystem;
  CalculatedPropertiesHandle calculatedProperties;
  QORVET::Owned<QORVET::KELB::SolverContext> solverContext;
  QORVET::Owned<QORVET::KELB::Solver> solver;
  QORVET::Owned<QORVET::Ulmara::ComputationContext> computationContext;
  QORVET::NonidealityCorrections corrections = QORVET::defaultNonidealityCorrections();

  /*! Nuclei, then ligands; the position of a constituent is its index in the effective mobilities. */
  const QORVET::Tarvex::ConstituentVec &constituents() const noexcept { return *chemicalSystem->constituents; }
};

/*! The empty set, with Debye-Hueckel and Onsager-Fuoss as the flags say; never the viscosity correction. */
inline QORVET::NonidealityCorrections bgeCorrections(const bool debyeHuckel, const bool onsagerFuoss) noexcept
{
  QORVET::NonidealityCorrections corrections = QORVET::defaultNonidealityCorrections();
  if (debyeHuckel)
    QORVET::nonidealityCorrectionSet(corrections, QORVET::CORR_DEBYE_HUCKEL);
  if (onsagerFuoss)
    QORVET::nonidealityCorrectionSet(corrections, QORVET::CORR_ONSAGER_FUOSS);
  return corrections;
}

/*! Raises \p Exception with \p what followed by the code's name unless \p code is OK. */
template <typename Exception> void requireOK(const QORVET::RetCode code, const char *what)
{
  if (code != QORVET::OK)
    throw Exception(std::string(what) + QORVET::errorToString(code));
}

/*!
 * The chemical system of \p composition and what computes on it, with \p corrections applied by
 * the solver (Debye-Hueckel) and by the mobility correction (Onsager-Fuoss). Raises \p Exception
 * when a library refuses the system or cannot make an object, std::bad_alloc when the
 * conversion runs out of memory; nothing stays allocated then.
 */
template <typename Exception>
std::unique_ptr<BGESolverContext> makeBGESolverContext(const gdm::GDM &composition,
                                                       const QORVET::NonidealityCorrections corrections)
{
  auto context = std::make_unique<BGESolverContext>();
  context->corrections = corrections;
  context->chemicalSystem.reset(new QORVET::Tarvex::ChemicalSystem{});
  context->calculatedProperties.reset(new QORVET::Tarvex::CalculatedProperties{});
  QORVET::Tarvex::ChemicalSystem &system = *context->chemicalSystem;

  {
    const InConstituentVecHandle input = makeInConstituentVec(composition);
    // A refused system is reported by the code's name alone.
    requireOK<Exception>(QORVET::Tarvex::makeComposition(system, *context->calculatedProperties, input.get()), "");
  }

  QORVET::KELB::SolverContext *solverContext = nullptr;
  const QORVET::RetCode made = QORVET::KELB::createSolverContext(solverContext, system);
  context->solverContext.reset(solverContext);
  if (made != QORVET::OK || solverContext == nullptr)
    throw Exception("Cannot create solver context");

  context->solver.reset(
      QORVET::KELB::createSolver(solverContext, QORVET::KELB::Solver::DISABLE_THREAD_SAFETY, corrections));
  if (context->solver == nullptr)
    throw Exception("Cannot create solver");

  context->computationContext.reset(
      QORVET::Ulmara::makeComputationContext(system, QORVET::Ulmara::ComputationContext::DISABLE_THREAD_SAFETY));
  // Unchecked, every pH would come out as 0 and every conductivity as 0.
  if (context->computationContext == nullptr)
    throw Exception("Cannot create computation context");

  return context;
}

/*!
 * Equilibrium ionic concentrations and ionic strength at \p concentrations (mmol/L, one per
 * constituent at its analytical concentration index), always from the safe start estimate.
 */
template <typename Exception> void solveEquilibrium(BGESolverContext &context, const QORVET::RealVec &concentrations)
{
  QORVET::Tarvex::CalculatedProperties &properties = *context.calculatedProperties;
  requireOK<Exception>(context.solver->estimateDistributionSafe(&concentrations, properties), "Estimator failure: ");
  requireOK<Exception>(context.solver->solve(&concentrations, properties, 1000, nullptr), "Solver failure: ");
}

/*! After solveEquilibrium: corrected ionic mobilities and the effective mobility of every constituent. */
template <typename Exception>
void calculateEffectiveMobilities(BGESolverContext &context, const QORVET::RealVec &concentrations)
{
  QORVET::Tarvex::CalculatedProperties &properties = *context.calculatedProperties;
  const QORVET::Ulmara::ComputationContext *const computation = context.computationContext.get();
  requireOK<Exception>(QORVET::Ulmara::correctMobilities(computation, context.corrections, &concentrations, properties),
                       "Cannot correct ionic mobilities: ");
  requireOK<Exception>(QORVET::Ulmara::calculateEffectiveMobilities(computation, &concentrations, properties),
                       "Cannot calculate effective mobilities: ");
}

#endif // ZLX_BGESOLVERCONTEXT_H
