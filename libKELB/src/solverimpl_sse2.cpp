/*
 * Instantiates the SSE2 solvers for double and MPReal, each with and without thread safety.
 */
#include "solverimpl.h"

namespace QORVET {
namespace KELB {

template class SolverImpl<double, SSE2, false>;
template class SolverImpl<double, SSE2, true>;
template class SolverImpl<MPReal, SSE2, false>;
template class SolverImpl<MPReal, SSE2, true>;

} // namespace KELB
} // namespace QORVET
