#ifndef QORVET_KELB_DERIVATIVES_DERIVATORSYSTEM_H
#define QORVET_KELB_DERIVATIVES_DERIVATORSYSTEM_H

#include <cstddef>
#include <vector>

#include "kelbreal.h"
#include "solvercontextimpl.h"
#include "totalequilibrium.h"

namespace QORVET {
namespace KELB {

/*! The total equilibria of a thread-safe multiple-precision solver: fresh scratch per evaluation. */
using DerivatorEquilibria = std::vector<TotalEquilibrium<MPReal, GENERIC, true>>;

/*!
 * What the derivative code reads of its solver: the 665-bit context, the estimators' total
 * equilibria and the Debye-Hueckel switch. Everything here is read-only, so any number of
 * threads may share one.
 */
struct DerivatorSystem {
  const SolverContextImpl<MPReal> &ctx;
  const DerivatorEquilibria &totalEquilibria;
  size_t totalLigandCopyCount; /*!< free ligand forms; 0 without complexation */
  bool correctDebyeHuckel;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_DERIVATORSYSTEM_H
