#ifndef QORVET_KELB_DERIVATIVES_DERIVATORSYSTEM_H
#define QORVET_KELB_DERIVATIVES_DERIVATORSYSTEM_H

#include <cstddef>
#include <vector>

#include "derivatives/unperturbedestimate.h"
#include "kelbreal.h"
#include "solvercontextimpl.h"
#include "totalequilibrium.h"

namespace QORVET {
namespace KELB {

/*! The total equilibria of a thread-safe multiple-precision solver: fresh scratch per evaluation. */
using DerivatorEquilibria = std::vector<TotalEquilibrium<MPReal, GENERIC, true>>;

/*!
 * What the derivative code reads of its solver: the 665-bit context, the estimators' total
 * equilibria, the Debye-Hueckel switch and the shared estimate of the unperturbed system. All
 * but the estimate are read-only and the estimate locks itself, so any number of threads may
 * share one.
 */
struct DerivatorSystem {
  const SolverContextImpl<MPReal> &ctx;
  const DerivatorEquilibria &totalEquilibria;
  size_t totalLigandCopyCount; /*!< free ligand forms; 0 without complexation */
  bool correctDebyeHuckel;
  UnperturbedEstimate &unperturbedEstimate;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_DERIVATORSYSTEM_H
