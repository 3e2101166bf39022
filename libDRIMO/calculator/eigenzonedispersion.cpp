#include "calculator/eigenzonedispersion.h"

#include <complex>
#include <cstddef>

#include "calculator/matrixtracing.h"
#include "calculator/samplestep.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

// Stands in for a zone diffusion coefficient that is not positive, 1e-9 m^2/s.
constexpr double REPLACEMENT_DIFFUSION_COEFFICIENT = 0.5;

double zoneDiffusionCoefficient(const Eigen::MatrixXcd &DP, const Eigen::Index k) noexcept
{
  const double coefficient = DP(k, k).real();
  return coefficient <= 0.0 ? REPLACEMENT_DIFFUSION_COEFFICIENT : coefficient;
}

// Change of eigenmobility k along the zone's own deviation QR(:, k) a_k, in 1e-9 m^2/(V.s):
// Re(sum_n QR(n, k) P_n(k, k) a_k). The eigen solver returns each eigenvector with an arbitrary
// complex phase; QR(n, k) a_k and P_n(k, k) do not depend on it, so the product is formed in
// complex numbers and only its real part is kept. Taking the real part of each factor first
// would scale the term by cos^2 of that phase.
double electromigrationDispersion(const std::vector<Eigen::MatrixXcd> &projections, const Eigen::MatrixXcd &QR,
                                  const Eigen::VectorXcd &a, const Eigen::Index k) noexcept
{
  std::complex<double> sum = 0.0;
  for (size_t n = 0; n < projections.size(); n++)
    sum += QR(static_cast<Eigen::Index>(n), k) * projections[n](k, k);
  return (sum * a(k)).real();
}

} // namespace

std::vector<EigenzoneDispersion> calculateEigenzoneDispersions(const CalculatorSystemPack &pack,
                                                               const std::vector<Eigen::MatrixXd> &mobilityDerivatives,
                                                               const Eigen::MatrixXd &D, const QLQRPack &qlqr)
{
  const Eigen::MatrixXcd &QL = qlqr.QL();
  const Eigen::MatrixXcd &QR = qlqr.QR();

  std::vector<Eigen::MatrixXcd> projections;
  projections.reserve(mobilityDerivatives.size());
  for (const Eigen::MatrixXd &dM : mobilityDerivatives)
    projections.emplace_back(QL * dM * QR);
  // Amplitude of every eigenzone in the sample's perturbation.
  const Eigen::VectorXcd a = QL * sampleStep(pack);
  const Eigen::MatrixXcd DP = QL * D * QR;
  traceMatrix<DRIMOTracing::DIFFUSIVE_PARAMETERS_MATRIX>("-- Diffusive parameters matrix --", DP);

  std::vector<EigenzoneDispersion> dispersions;
  dispersions.reserve(static_cast<size_t>(QR.cols()));
  for (Eigen::Index k = 0; k < QR.cols(); k++)
    dispersions.emplace_back(zoneDiffusionCoefficient(DP, k), electromigrationDispersion(projections, QR, a, k));
  return dispersions;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
