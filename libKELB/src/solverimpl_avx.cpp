// Built with the flags of the generic code: the solver instantiates Eigen and standard
// containers that the generic instances share, and the linker keeps one copy of each. Only
// the AVX kernels themselves are compiled for AVX.

#include "solverimpl.h"

namespace QORVET {
namespace KELB {

template class SolverImpl<double, AVX, false>;
template class SolverImpl<double, AVX, true>;
template class SolverImpl<MPReal, AVX, false>;
template class SolverImpl<MPReal, AVX, true>;

} // namespace KELB
} // namespace QORVET
