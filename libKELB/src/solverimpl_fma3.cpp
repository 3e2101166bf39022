// Built with the flags of the generic code: the solver instantiates Eigen and standard
// containers that the generic instances share, and the linker keeps one copy of each. Only
// the FMA3 kernels themselves are compiled for FMA3.

#include "solverimpl.h"

namespace QORVET {
namespace KELB {

template class SolverImpl<double, FMA3, false>;
template class SolverImpl<double, FMA3, true>;
template class SolverImpl<MPReal, FMA3, false>;
template class SolverImpl<MPReal, FMA3, true>;

} // namespace KELB
} // namespace QORVET
