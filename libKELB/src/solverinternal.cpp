#include "solverinternal.h"

namespace QORVET {
namespace KELB {

template class SolverInternal<double, GENERIC>;
template class SolverInternal<MPReal, GENERIC>;

} // namespace KELB
} // namespace QORVET
