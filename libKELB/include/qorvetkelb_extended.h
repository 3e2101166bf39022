#ifndef QORVET_KELB_QORVETKELB_EXTENDED_H
#define QORVET_KELB_QORVETKELB_EXTENDED_H

// Buffer capacity and concentration derivatives of a solved solution. Every quantity comes from
// re-solving the equilibrium at analytical concentrations shifted by a small step H and forming a
// central difference in 665-bit arithmetic; only the final values are rounded to doubles.
//
// Units: analytical and ionic concentrations and H in mmol/L, ionic strength in mol/L,
// conductivity in S/m, buffer capacity in mmol/L per unit of pH.
//
// A derivative vector holds one element per ionic form of the chemical system, in the order of
// ChemicalSystem::ionicForms (H+ is element 0, OH- element 1). It is written only when the whole
// computation succeeds; on failure it, and every other out value, keeps what it held.

#include <libKELB/libkelb_export.h>
#include <libKELB/solver.h>
#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/qorvetreal.h>
#include <libQORVETShared/qorvetvisibility.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace KELB {

/*!
 * Buffer capacity of the solved solution \p calcProps (its ionic concentrations and ionic
 * strength), mmol/L per pH, never negative.
 *
 * The first constituent of \p chemSystem that can carry a charge and whose analytical
 * concentration exceeds 1e-29 mmol/L is varied by H = 1e-30 mmol/L either way:
 * beta = |dq / |pH(c + H) - pH(c - H)||, with dq = sum over the constituent's forms F of
 * z(base form of F) * c_F / c_A * 2H the change of charge and pH = 3 - log10(gamma1 * c(H+)).
 * Both solves start from calcProps.ionicStrength; with CORR_DEBYE_HUCKEL gamma1 is taken at the
 * solved ionic strength, otherwise it is 1. Only the Debye-Hueckel bit of \p corrections matters.
 *
 * E_BUFFER_CAPACITY_UNSOLVABLE when no constituent qualifies or when the step leaves the pH
 * unchanged; E_INVALID_ARGUMENT for records that do not fit \p chemSystem; a failing solve's
 * code, the context builder's codes, or E_NO_MEMORY otherwise. \p bufferCapacity is written
 * only on OK.
 */
LIBKELB_EXPORT RetCode calculateBufferCapacity(QORVETReal &bufferCapacity, const NonidealityCorrections corrections,
                                               const Tarvex::ChemicalSystem &chemSystem,
                                               const Tarvex::CalculatedProperties &calcProps,
                                               const RealVec *analyticalConcentrations) noexcept;

/*!
 * Prepares a derivator: \p derivatives receives a new vector of zeros (one per ionic form) and
 * \p solver a new 665-bit, thread-safe solver over a new context built from \p chemSystem, with
 * the Debye-Hueckel switch of \p corrections. One derivator may serve concurrent derivative calls
 * as long as each call has its own derivative vector.
 *
 * The caller frees, in this order: the solver's context() (taken first), solver->destroy(), the
 * context's destroy(), then derivatives->destroy(). After a failure nothing is handed out.
 * Failures: the context builder's codes, E_NO_MEMORY.
 */
LIBKELB_EXPORT RetCode prepareDerivatorContext(RealVec *&derivatives, Solver *&solver,
                                               const Tarvex::ChemicalSystem &chemSystem,
                                               const NonidealityCorrections corrections) noexcept;

/*!
 * First derivatives dc_i/dc_J (mmol/L per mmol/L) of every ionic concentration and
 * dkappa/dc_J (S/m per mmol/L) of the conductivity, J = \p perturbedConstituent:
 * d = (x(c_J + H) - x(c_J - H)) / (2H). Both perturbed solves start from the safe estimate of the
 * unperturbed system and from \p inIonicStrength, the ionic strength of the solved, unperturbed
 * solution (mol/L). \p corrections selects the mobility corrections of the conductivity
 * (viscosity at the unperturbed analytical concentrations, Onsager-Fuoss at the solved ones);
 * the corrected mobilities stay in 665-bit precision. The Debye-Hueckel switch is the solver's.
 *
 * \p solver must be a derivator made by prepareDerivatorContext() for \p chemSystem.
 * E_INVALID_ARGUMENT for H <= 0 (or NaN), a missing derivative vector or one of the wrong size,
 * a solver that is no derivator, an analytical-concentration vector that is missing or of the
 * wrong size, or a constituent outside the system; the Newton-Raphson codes of a failing solve;
 * E_NO_MEMORY, E_DATA_TOO_LARGE. The calling thread's default MPFR precision is the same after
 * the call as before it.
 */
LIBKELB_EXPORT RetCode calculateFirstConcentrationDerivatives_prepared(
  RealVec *derivatives, QORVETReal &conductivityDerivative, Solver *solver, const QORVETReal &H,
  const NonidealityCorrections corrections, const Tarvex::ChemicalSystem &chemSystem,
  const RealVec *analyticalConcentrations, const Tarvex::Constituent *perturbedConstituent,
  const QORVETReal &inIonicStrength) noexcept;

/*!
 * As calculateFirstConcentrationDerivatives_prepared() with a derivator of its own, made and torn
 * down within the call. \p derivatives receives a new vector that the caller frees with
 * destroy(), also when the derivative computation itself fails.
 */
LIBKELB_EXPORT RetCode calculateFirstConcentrationDerivatives(
  RealVec *&derivatives, QORVETReal &conductivityDerivative, const QORVETReal &H,
  const NonidealityCorrections corrections, const Tarvex::ChemicalSystem &chemSystem,
  const RealVec *analyticalConcentrations, const Tarvex::Constituent *perturbedConstituent,
  const QORVETReal &inIonicStrength) noexcept;

/*!
 * Second derivatives of every ionic concentration (per mmol/L):
 * d2c_i/dc_J2 = (x(c_J - H) - 2 x(c_J) + x(c_J + H)) / H^2 when J and K are the same constituent
 * (equal names), otherwise the mixed derivatives
 * d2c_i/dc_J dc_K = (x(+H, +H) + x(-H, -H) - x(+H, -H) - x(-H, +H)) / (4 H^2).
 * Concentrations only: no corrections enter. Failures as for the first derivatives.
 */
LIBKELB_EXPORT RetCode calculateCrossConcentrationDerivatives_prepared(
  RealVec *derivatives, Solver *solver, const QORVETReal &H, const Tarvex::ChemicalSystem &chemSystem,
  const RealVec *analyticalConcentrations, const Tarvex::Constituent *perturbedConstituentJ,
  const Tarvex::Constituent *perturbedConstituentK, const QORVETReal &inIonicStrength) noexcept;

/*!
 * As calculateCrossConcentrationDerivatives_prepared() with a derivator of its own, prepared with
 * \p corrections; \p derivatives receives a new vector as in
 * calculateFirstConcentrationDerivatives().
 */
LIBKELB_EXPORT RetCode calculateCrossConcentrationDerivatives(
  RealVec *&derivatives, const QORVETReal &H, const NonidealityCorrections corrections,
  const Tarvex::ChemicalSystem &chemSystem, const RealVec *analyticalConcentrations,
  const Tarvex::Constituent *perturbedConstituentJ, const Tarvex::Constituent *perturbedConstituentK,
  const QORVETReal &inIonicStrength) noexcept;

/*!
 * Derivative of a dissociation degree, declared for the interface between the libraries. The
 * library makes no object of this kind and no operation takes one.
 */
class QORVET_TYPE_VISIBLE DDSContext {
public:
  virtual void destroy() noexcept = 0;
  virtual RetCode findDissocDegreeDerivative(QORVETReal &derivative, const FixedString *name) const noexcept = 0;
  virtual ~DDSContext() noexcept {}
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_QORVETKELB_EXTENDED_H
