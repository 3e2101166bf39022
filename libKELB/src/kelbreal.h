#ifndef QORVET_KELB_KELBREAL_H
#define QORVET_KELB_KELBREAL_H

// The two real types the solver is written for, double and the 665-bit multiple-precision
// real, with the dense containers of the equation system. Eigen's support module must be seen
// before any Eigen type is used with mpreal, so every solver file takes Eigen from here.

#include <unsupported/Eigen/MPRealSupport>

namespace QORVET {
namespace KELB {

using MPReal = mpfr::mpreal;

template <typename KELBReal>
using SolverVector = Eigen::Matrix<KELBReal, Eigen::Dynamic, 1>;

template <typename KELBReal>
using SolverMatrix = Eigen::Matrix<KELBReal, Eigen::Dynamic, Eigen::Dynamic>;

inline double toDouble(const double v) noexcept { return v; }

/*! Rounded to the nearest double. */
inline double toDouble(const MPReal &v) { return v.toDouble(MPFR_RNDN); }

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_KELBREAL_H
