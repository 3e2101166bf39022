// The AVX kernels. This unit is compiled for AVX (see libKELB/CMakeLists.txt) and includes only
// intrinsics and the plain kernel headers, so its instructions run only where AVX was chosen.

#include "vecmath/simdops_avx.h"
#include "vecmath/vectorkerneldefinitions.h"

namespace QORVET {
namespace KELB {

template void VecMath<AVX>::exp10m(const double *, double *) const noexcept;
template struct VectorKernels<AVX>;

} // namespace KELB
} // namespace QORVET
