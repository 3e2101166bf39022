// The SSE2 kernels. This unit is compiled for SSE2 (see libKELB/CMakeLists.txt) and includes only
// intrinsics and the plain kernel headers, so its instructions run only where SSE2 was chosen.

#include "vecmath/simdops_sse2.h"
#include "vecmath/vectorkerneldefinitions.h"

namespace QORVET {
namespace KELB {

template void VecMath<SSE2>::exp10m(const double *, double *) const noexcept;
template struct VectorKernels<SSE2>;

} // namespace KELB
} // namespace QORVET
