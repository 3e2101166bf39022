/*
 * Instantiates the four GENERIC solvers that solverimpl.h declares extern, so other units can link
 * to them.
 */
#include "solverimpl.h"

namespace QORVET {
namespace KELB {

template class SolverImpl<double, GENERIC, false>;
template class SolverImpl<double, GENERIC, true>;
template class SolverImpl<MPReal, GENERIC, false>;
template class SolverImpl<MPReal, GENERIC, true>;

} // namespace KELB
} // namespace QORVET
