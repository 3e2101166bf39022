#include "plotter/hvlr.h"

#include <algorithm>
#include <cmath>

namespace QORVET {
namespace DRIMO {

namespace {

/*! Above this argument erfc leaves the range of double, so its logarithm comes from the series. */
constexpr double ASYMPTOTIC_ERFC_ARGUMENT = 25.0;

/*! ln(sqrt(pi)) */
constexpr double LN_SQRT_PI = 0.5723649429247001;

/*! ln(DBL_MAX) - 2: beyond this exp(Q - P) overflows, and the peak is 0 to double precision. */
constexpr double MAX_EXPONENT = 707.782712893384;

/*! Asymptotic ln erfc(z) for large z: -z^2 - ln(z sqrt(pi)) - 1/(2 z^2) + 5/(8 z^4). */
double asymptoticLnErfc(const double z) noexcept
{
  const double z2 = z * z;
  return -z2 - std::log(z) - LN_SQRT_PI - 1.0 / (2.0 * z2) + 5.0 / (8.0 * z2 * z2);
}

double lnErfc(const double z) noexcept
{
  return z > ASYMPTOTIC_ERFC_ARGUMENT ? asymptoticLnErfc(z) : std::log(std::erfc(z));
}

/*! ln(exp(p) + exp(q)) without leaving the range of double. */
double lnSumOfExp(const double p, const double q) noexcept
{
  const double larger = std::max(p, q);
  const double smaller = std::min(p, q);
  return larger + std::log1p(std::exp(smaller - larger));
}

/*! ln(erfc beta - erfc alpha) for alpha > beta. */
double lnErfcDifference(const double alpha, const double beta) noexcept
{
  if (alpha > ASYMPTOTIC_ERFC_ARGUMENT && beta > ASYMPTOTIC_ERFC_ARGUMENT) {
    // Both erfc underflow: subtract in logarithms, ln(e^M - e^m) = M + ln(1 - e^(m - M)).
    const double lnAlpha = asymptoticLnErfc(alpha);
    const double lnBeta = asymptoticLnErfc(beta);
    const double larger = std::max(lnAlpha, lnBeta);
    const double smaller = std::min(lnAlpha, lnBeta);
    return larger + std::log1p(-std::exp(smaller - larger));
  }
  return std::log(std::erfc(beta) - std::erfc(alpha));
}

} // namespace

double calculateHVLR(const double t, const double x, const double D, const double v, const double emdTerm,
                     const double w) noexcept
{
  const double r = std::sqrt(4.0 * D * t); // diffusion length, m
  const double d = x - v * t;              // distance of the zone centre short of the detector, m
  const double h = w / 2.0;                // half the injection zone, m

  double alpha = (d - emdTerm * t + h) / r;
  double beta = (d - emdTerm * t - h) / r;
  if (std::abs(alpha - beta) < 1e-13)
    return 0.0;
  // erfc(-z) = 2 - erfc(z), so the difference is the same on the mirrored arguments, where it
  // does not cancel to nothing.
  if (alpha < 0.0 && beta < 0.0) {
    const double mirroredAlpha = -beta;
    beta = -alpha;
    alpha = mirroredAlpha;
  }
  const double P = lnErfcDifference(alpha, beta);

  const double k = emdTerm / (2.0 * D); // 1/m
  const double g1 = k * (d - emdTerm * t / 2.0 - h);
  const double g2 = k * (d - emdTerm * t / 2.0 + h);
  const double gamma1 = (h - d) / r;
  const double gamma2 = (d + h) / r;
  const double Q = lnSumOfExp(g1 + lnErfc(gamma1), g2 + lnErfc(gamma2));

  // H = 1 / (1 + e^(Q - P)). The exponent is NaN at t <= 0, where there is no diffusion length
  // and no peak yet.
  const double exponent = Q - P;
  if (std::isnan(exponent) || exponent >= MAX_EXPONENT)
    return 0.0;
  return 1.0 / (1.0 + std::exp(exponent));
}

} // namespace DRIMO
} // namespace QORVET
