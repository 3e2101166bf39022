#ifndef QORVET_KELB_SOLVERITERATIONS_H
#define QORVET_KELB_SOLVERITERATIONS_H

#include <cstdint>

namespace QORVET {
namespace KELB {

/*! Iteration counts of one successful equilibrium solve. */
struct SolverIterations {
  uint32_t outer; /*!< passes of the ionic-strength loop */
  uint32_t total; /*!< Newton-Raphson iterations summed over all passes */
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_SOLVERITERATIONS_H
