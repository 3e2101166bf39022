#ifndef QORVET_KELB_KELBREALTRAITS_H
#define QORVET_KELB_KELBREALTRAITS_H

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include <libQORVETShared/internal/physicalconstants.h>

#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*! Iteration limits and constants that are the same for every real type. */
struct SolverLimits {
  /*! Newton-Raphson updates one pass may make unless the caller says otherwise. */
  static constexpr size_t DEFAULT_MAX_ITERATIONS = 1000;
  /*! A small Newton step after more than this many small steps in a row (the 22nd) ends the
      iteration as stuck. */
  static constexpr int32_t MAX_STUCK_STEPS = 20;
  /*! Refits of the activity coefficients in one solve. */
  static constexpr uint32_t maxOuterIterations = 100;
  /*! Newton evaluations of the fast estimator per activity pass. */
  static constexpr size_t FAST_ESTIMATE_STEPS = 52;
  /*! Evaluations of the safe estimator's bisection per activity pass. */
  static constexpr size_t SAFE_ESTIMATE_STEPS = 1002;
  /*! Activity passes of either estimator. */
  static constexpr size_t ESTIMATE_ACTIVITY_PASSES = 101;
  /*! Relative change of the highest-charge activity coefficient that counts as settled. */
  static constexpr double ACTIVITY_CONVERGENCE = 1.0e-5;
  /*! Start of the safe estimator's bisection, mmol/L (pH 7). */
  static constexpr double SAFE_ESTIMATE_START_CH = 1.0e-4;
  /*! Upper wall of the bisection, mmol/L. */
  static constexpr double SAFE_ESTIMATE_RIGHT_WALL = 1.0e5;
  /*! I = IONIC_STRENGTH_FACTOR * sum z^2 c: one half, and mmol/L to mol/L. */
  static constexpr double IONIC_STRENGTH_FACTOR = 0.0005;
  /*! -log10 of the ionic product of water in (mmol/L)^2. */
  static constexpr int32_t PKW_MMOL = 8;
  /*! Shift of pKa and pB values from the mol/L scale to the mmol/L scale. */
  static constexpr int32_t MMOL_SHIFT = 3;
};

/*!
 * Tolerances and precision handling of one real type. The multiple-precision constants are
 * read at the calling thread's default precision, so they take the precision that is in force
 * where an object is made.
 */
template <typename KELBReal>
struct KELBRealTraits;

template <>
struct KELBRealTraits<double> : SolverLimits {
  /*! Bound on the largest Newton step and on the largest residual. */
  static double newtonPrecision() noexcept { return 1.0e-12; }
  /*! Fast estimator: bound on its step of c(H+); safe estimator: bound on the charge balance. */
  static double electroneturalityPrecision() noexcept { return 1.0e-13; }
  /*! Ionic product of water at 298 K, (mmol/L)^2. */
  static double KW_298() noexcept { return 1.0e-8; }
  static double ln10() noexcept { return PhysicalConstants::LN10.value; }
  static double atWorkingPrecision(const double v) noexcept { return v; }
  static double fromInterface(const double v) noexcept { return v; }
  static void adoptWorkingPrecision(double *, const size_t) noexcept {}
};

template <>
struct KELBRealTraits<MPReal> : SolverLimits {
  static constexpr mpfr_prec_t DOUBLE_BITS = 53;

  static MPReal newtonPrecision() { return MPReal("1.0e-50"); }
  static MPReal electroneturalityPrecision() { return MPReal("1.0e-60"); }
  static MPReal KW_298() { return MPReal("1.0e-8"); }
  /*! Exact to the working precision, so the Newton steps keep their quadratic convergence. */
  static MPReal ln10() { return mpfr::log(MPReal(10)); }

  /*! \p v carried at the default precision (exact when that is the larger one). */
  static MPReal atWorkingPrecision(const MPReal &v)
  {
    MPReal r(v);
    r.setPrecision(static_cast<int>(MPReal::get_default_prec()));
    return r;
  }

  /*! A value of the library interface, exactly: never below the 53 bits of a double. */
  static MPReal fromInterface(const double v)
  {
    return MPReal(v, std::max<mpfr_prec_t>(MPReal::get_default_prec(), DOUBLE_BITS));
  }

  /*!
   * Brings every element to the default precision, keeping its value. An mpreal keeps its own
   * precision under compound assignment, so a work array made at a lower precision would
   * otherwise hold the high-precision computation at that lower precision.
   */
  static void adoptWorkingPrecision(MPReal *data, const size_t count)
  {
    const auto precision = static_cast<int>(MPReal::get_default_prec());
    for (size_t i = 0; i < count; ++i) {
      if (data[i].getPrecision() != precision)
        data[i].setPrecision(precision);
    }
  }
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_KELBREALTRAITS_H
