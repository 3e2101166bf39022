#ifndef QORVET_KELB_DERIVATIVES_DERIVATORINPUTS_H
#define QORVET_KELB_DERIVATIVES_DERIVATORINPUTS_H

#include <libTarvex/chemicalsystem.h>

#include "derivatives/derivatorsystem.h"
#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*!
 * What every perturbed solve of one derivative computation starts from, all at 665 bits: the
 * unperturbed analytical concentrations (mmol/L), their safe estimate (the logarithms of one
 * concentration per variable, see estimateSolveStart()) and the ionic strength of the solved,
 * unperturbed solution (mol/L).
 */
struct DerivatorInputs {
  const DerivatorSystem &system;
  const MPReal h; /*!< the step, mmol/L */
  const SolverVector<MPReal> &analyticalConcentrations;
  const MPReal *startLogarithms;
  const MPReal startIonicStrength;
};

/*!
 * Position of \p constituent in the analytical concentrations of \p in's system, or false when it
 * is null or outside them.
 */
inline bool perturbedIndex(const Tarvex::Constituent *constituent, const DerivatorInputs &in, Eigen::Index &j) noexcept
{
  if (constituent == nullptr || constituent->analyticalConcentrationIndex >= in.system.ctx.analyticalConcentrationCount())
    return false;
  j = static_cast<Eigen::Index>(constituent->analyticalConcentrationIndex);
  return true;
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_DERIVATORINPUTS_H
