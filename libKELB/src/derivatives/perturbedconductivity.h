#ifndef QORVET_KELB_DERIVATIVES_PERTURBEDCONDUCTIVITY_H
#define QORVET_KELB_DERIVATIVES_PERTURBEDCONDUCTIVITY_H

#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/chemicalsystem.h>

#include "derivatives/derivatorinputs.h"

namespace QORVET {
namespace KELB {

/*! Newton-Raphson updates per pass allowed to the solves of first derivatives and the pH response. */
constexpr size_t FIRST_DERIVATIVE_ITERATIONS = 2000;

/*!
 * Solves the system at the analytical concentrations \p perturbed (mmol/L) from the common
 * estimate and start ionic strength of \p in, and computes its conductivity (S/m)
 * kappa = sum over charged forms of c_i |z_i| |u_i| F, with the ionic mobilities u_i corrected
 * as \p corrections asks. The viscosity factor comes from the unperturbed
 * \p analyticalConcentrations, so every perturbed solve sees the same one; the Onsager-Fuoss
 * correction takes the solved concentrations and ionic strength. Mobilities, ionic strength and
 * the sum stay at 665 bits.
 *
 * On OK \p concentrations and \p conductivity receive the results. Otherwise the solve's code,
 * the mobility correction's code (E_INVALID_ARGUMENT for the viscosity correction without
 * analytical concentrations). Memory running out and a size beyond a container's limit are
 * thrown, as in every function of the derivative code; the exported functions' guard gives
 * their codes.
 */
RetCode solveWithConductivity(const DerivatorInputs &in, const SolverVector<MPReal> &perturbed,
                              const NonidealityCorrections corrections, const Tarvex::ChemicalSystem &chemSystem,
                              const RealVec *analyticalConcentrations, SolverVector<MPReal> &concentrations,
                              MPReal &conductivity);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_PERTURBEDCONDUCTIVITY_H
