// The FMA3 kernels. This unit is compiled for FMA3 (see libKELB/CMakeLists.txt) and includes only
// intrinsics and the plain kernel headers, so its instructions run only where FMA3 was chosen.

#include "vecmath/simdops_avx.h"
#include "vecmath/vectorkerneldefinitions.h"

namespace QORVET {
namespace KELB {

template void VecMath<FMA3>::exp10m(const double *, double *) const noexcept;
template struct VectorKernels<FMA3>;

} // namespace KELB
} // namespace QORVET
