/*
 * Implements the public derivative and buffer-capacity calls on top of the internal derivator. A
 * concentration derivative comes in two forms: the prepared one works with a vector and solver
 * obtained earlier from prepareDerivatorContext, while the other makes both for a single call
 * through withOwnDerivator and then runs the prepared one. Prepared calls pass through
 * intoPreparedVector, which runs derivatorSkin inside a guard and lets it feed the executor. The
 * buffer capacity goes its own way: it picks one suitable constituent and hands it to
 * calculatepHResponse.
 */
#include <libKELB/qorvetkelb_extended.h>
#include <libQORVETShared/internal/failureguard.h>

#include "derivatives/crossderivatives.h"
#include "derivatives/derivator.h"
#include "derivatives/derivatorskin.h"
#include "derivatives/firstderivatives.h"
#include "derivatives/phresponse.h"

namespace QORVET {
namespace KELB {

namespace {

/*! Step of the buffer capacity, mmol/L. */
constexpr QORVETReal BUFFER_CAPACITY_STEP = 1.0e-30;

/*! A constituent at or below this analytical concentration (mmol/L) buffers nothing. */
constexpr QORVETReal BUFFER_CAPACITY_MIN_CONCENTRATION = 1.0e-29;

// Looks only at the two ends of the charge range: 0 to 0 gives false, while -2 to 0 and 0 to 1
// give true.
bool canCarryCharge(const Tarvex::Constituent &constituent) noexcept
{
  return constituent.chargeLow < 0 || constituent.chargeHigh > 0;
}

/*!
 * Runs \p prepared, a derivative computation on a derivator, with a derivator of its own made with
 * \p corrections; \p derivatives receives the new derivative vector unless the preparation fails.
 */
template <typename Prepared>
RetCode withOwnDerivator(RealVec *&derivatives, const Tarvex::ChemicalSystem &chemSystem,
                         const NonidealityCorrections corrections, Prepared &&prepared) noexcept
{
  RealVec *made = nullptr;
  Solver *solver = nullptr;
  // The final false keeps MPFR's thread caches, since the solves follow at once on this same
  // thread.
  const RetCode tRet = prepareDerivatorContextInternal(made, solver, chemSystem, corrections, false);
  if (tRet != OK)
    return tRet;
  // Takes over the solver and its context and destroys both on return, after prepared has finished
  // with them. The vector is not the holder's.
  const DerivatorHolder derivator(solver);
  // Handed out before the computation runs, so the caller owns the vector even when prepared
  // returns an error.
  derivatives = made;
  return prepared(made, solver);
}

/*!
 * Runs \p executor on \p derivatives, the vector of a prepared derivative computation, through the
 * derivator skin; a failure inside gives its code.
 */
template <typename Executor>
RetCode intoPreparedVector(RealVec *derivatives, const QORVETReal &H, const Solver *solver,
                           const Tarvex::ChemicalSystem &chemSystem, const RealVec *analyticalConcentrations,
                           const QORVETReal &inIonicStrength, Executor &&executor) noexcept
{
  // derivatorSkin accepts a null vector, for the pH response, but the executors passed here
  // dereference it, so null has to be stopped first.
  if (derivatives == nullptr)
    return E_INVALID_ARGUMENT;
  // derivatorSkin can throw, for instance when memory runs out. An exception leaving this noexcept
  // function would end the program, so the guard turns it into a return code.
  return guarded([&] {
    return derivatorSkin(derivatives, H, solver, chemSystem, analyticalConcentrations, inIonicStrength, executor);
  });
}

} // namespace

RetCode calculateBufferCapacity(QORVETReal &bufferCapacity, const NonidealityCorrections corrections,
                                const Tarvex::ChemicalSystem &chemSystem,
                                const Tarvex::CalculatedProperties &calcProps,
                                const RealVec *analyticalConcentrations) noexcept
{
  // The null checks come first because the size comparison dereferences both vectors.
  if (chemSystem.constituents == nullptr || chemSystem.ionicForms == nullptr || analyticalConcentrations == nullptr ||
      analyticalConcentrations->size() != chemSystem.constituents->size())
    return E_INVALID_ARGUMENT;

  const Tarvex::ConstituentVec &constituents = *chemSystem.constituents;
  for (size_t idx = 0; idx < constituents.size(); ++idx) {
    const Tarvex::Constituent &constituent = *constituents.elem(idx);
    // The first match ends the search. With three chargeable constituents at 0, 1e-29 and 5
    // mmol/L, the first two are passed over, the second because the comparison is strict, and the
    // third is used. The concentration is looked up by the constituent's own index, so the two
    // vectors need not share one order.
    if (canCarryCharge(constituent) &&
        analyticalConcentrations->elem(constituent.analyticalConcentrationIndex) > BUFFER_CAPACITY_MIN_CONCENTRATION)
      return guarded([&] {
        // The step is a tenth of the concentration threshold, so a concentration that passed the
        // test stays positive when lowered by one step.
        return calculatepHResponse(bufferCapacity, BUFFER_CAPACITY_STEP, corrections, chemSystem, calcProps,
                                   analyticalConcentrations, constituent);
      });
  }
  // Reached when no constituent qualifies, which includes an empty list.
  return E_BUFFER_CAPACITY_UNSOLVABLE;
}

RetCode prepareDerivatorContext(RealVec *&derivatives, Solver *&solver, const Tarvex::ChemicalSystem &chemSystem,
                                const NonidealityCorrections corrections) noexcept
{
  // Here the caches are freed at once, as the prepared calls may come much later or from another
  // thread.
  return prepareDerivatorContextInternal(derivatives, solver, chemSystem, corrections, true);
}

// Neither the vector nor the solver is released here, so the same pair can serve further calls.
RetCode calculateFirstConcentrationDerivatives_prepared(
    RealVec *derivatives, QORVETReal &conductivityDerivative, Solver *solver, const QORVETReal &H,
    const NonidealityCorrections corrections, const Tarvex::ChemicalSystem &chemSystem,
    const RealVec *analyticalConcentrations, const Tarvex::Constituent *perturbedConstituent,
    const QORVETReal &inIonicStrength) noexcept
{
  return intoPreparedVector(derivatives, H, solver, chemSystem, analyticalConcentrations, inIonicStrength,
                            [&](const DerivatorInputs &in) {
                              return firstConcentrationDerivatives(*derivatives, conductivityDerivative, in,
                                                                   corrections, chemSystem, analyticalConcentrations,
                                                                   perturbedConstituent);
                            });
}

// The derivatives pointer is purely an output: a vector it already refers to is replaced, not
// destroyed, so an earlier result must be released by its owner.
RetCode calculateFirstConcentrationDerivatives(RealVec *&derivatives, QORVETReal &conductivityDerivative,
                                               const QORVETReal &H, const NonidealityCorrections corrections,
                                               const Tarvex::ChemicalSystem &chemSystem,
                                               const RealVec *analyticalConcentrations,
                                               const Tarvex::Constituent *perturbedConstituent,
                                               const QORVETReal &inIonicStrength) noexcept
{
  return withOwnDerivator(derivatives, chemSystem, corrections, [&](RealVec *made, Solver *solver) {
    return calculateFirstConcentrationDerivatives_prepared(made, conductivityDerivative, solver, H, corrections,
                                                           chemSystem, analyticalConcentrations,
                                                           perturbedConstituent, inIonicStrength);
  });
}

// Takes no corrections, because the Debye-Hueckel switch was fixed when the solver was made and is
// read back from it. Threads may share the solver, but each needs its own vector, since results
// are written there without a lock.
RetCode calculateCrossConcentrationDerivatives_prepared(RealVec *derivatives, Solver *solver, const QORVETReal &H,
                                                        const Tarvex::ChemicalSystem &chemSystem,
                                                        const RealVec *analyticalConcentrations,
                                                        const Tarvex::Constituent *perturbedConstituentJ,
                                                        const Tarvex::Constituent *perturbedConstituentK,
                                                        const QORVETReal &inIonicStrength) noexcept
{
  return intoPreparedVector(derivatives, H, solver, chemSystem, analyticalConcentrations, inIonicStrength,
                            [&](const DerivatorInputs &in) {
                              return crossConcentrationDerivatives(*derivatives, in, perturbedConstituentJ,
                                                                   perturbedConstituentK);
                            });
}

// Builds and destroys a context and a solver on each call; for several derivatives of one system
// the prepared form avoids that cost.
RetCode calculateCrossConcentrationDerivatives(RealVec *&derivatives, const QORVETReal &H,
                                               const NonidealityCorrections corrections,
                                               const Tarvex::ChemicalSystem &chemSystem,
                                               const RealVec *analyticalConcentrations,
                                               const Tarvex::Constituent *perturbedConstituentJ,
                                               const Tarvex::Constituent *perturbedConstituentK,
                                               const QORVETReal &inIonicStrength) noexcept
{
  return withOwnDerivator(derivatives, chemSystem, corrections, [&](RealVec *made, Solver *solver) {
    return calculateCrossConcentrationDerivatives_prepared(made, solver, H, chemSystem, analyticalConcentrations,
                                                           perturbedConstituentJ, perturbedConstituentK,
                                                           inIonicStrength);
  });
}

} // namespace KELB
} // namespace QORVET
