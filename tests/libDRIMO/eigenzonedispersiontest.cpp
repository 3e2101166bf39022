#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <limits>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "calculator/eigenmobilities.h"
#include "calculator/eigenzonedispersion.h"
#include "handmadepacks.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;

namespace {

/*!
 * A bound pack of three constituents and a mobility matrix with its derivatives: numbers without
 * chemistry, for the projections alone.
 */
class ZoneDispersion : public ::testing::Test {
protected:
  void setSample(const double sodium, const double chloride, const double acid)
  {
    bindHandmadePack(made, {}, {{"Na", {10.0, sodium}}, {"Cl", {10.0, chloride}}, {"acetic acid", {0.0, acid}}},
                     1.0);
  }

  HandmadePack made = makeHandmadePack({{Tarvex::NUCLEUS, "Na", 1, 1, {}, {51.9}},
                                        {Tarvex::NUCLEUS, "Cl", -1, -1, {}, {79.1}},
                                        aceticAcidRounded()},
                                       {"acetic acid"}, false);
  const Eigen::Matrix3d M = (Eigen::Matrix3d() << 30.0, -4.0, 2.0, 1.5, -20.0, 3.0, 0.5, 1.0, -8.0).finished();
  const std::vector<Eigen::MatrixXd> dMs = {
    (Eigen::Matrix3d() << 1.0, 0.2, -0.3, 0.4, -0.5, 0.1, 0.0, 0.3, 0.7).finished(),
    (Eigen::Matrix3d() << -0.6, 0.1, 0.2, 0.3, 0.9, -0.4, 0.2, 0.0, -0.1).finished(),
    (Eigen::Matrix3d() << 0.05, -0.2, 0.1, 0.0, 0.3, 0.2, -0.4, 0.1, 0.6).finished()};
  const Eigen::Matrix3d D = Eigen::Matrix3d::Identity();
};

} // namespace

// uEMD is the change of a zone's eigenmobility along its own deviation y = QR(:, k) * a_k
// (= P_k * step) when M changes by dM_n per unit of constituent n: compare with a central
// difference of the eigenvalues of M + eps * sum_n y_n dM_n.
TEST_F(ZoneDispersion, IsTheSlopeOfTheEigenmobilityAlongTheZone)
{
  setSample(11.0, 9.5, 0.3);
  const QLQRPack qlqr = calculateQLQR(decomposeMobilityMatrix(M));
  const Eigen::VectorXd step = Eigen::Vector3d(1.0, -0.5, 0.3);
  const std::vector<EigenzoneDispersion> dispersions = calculateEigenzoneDispersions(made.pack, dMs, D, qlqr);
  ASSERT_EQ(dispersions.size(), 3u);

  for (Eigen::Index k = 0; k < 3; k++) {
    const Eigen::VectorXd deviation = (qlqr.QR().col(k) * qlqr.QL().row(k) * step).real();
    Eigen::Matrix3d direction = Eigen::Matrix3d::Zero();
    for (Eigen::Index n = 0; n < 3; n++)
      direction += deviation(n) * dMs[static_cast<size_t>(n)];
    const double eps = 1e-6;
    const double up = decomposeMobilityMatrix(M + eps * direction).eigenvalues()(k).real();
    const double down = decomposeMobilityMatrix(M - eps * direction).eigenvalues()(k).real();
    EXPECT_NEAR(dispersions[static_cast<size_t>(k)].uEMD, (up - down) / (2.0 * eps), 1e-7) << "zone " << k;
  }
}

TEST_F(ZoneDispersion, SampleEqualToTheBackgroundHasNoDispersion)
{
  setSample(10.0, 10.0, 0.0);
  const QLQRPack qlqr = calculateQLQR(decomposeMobilityMatrix(M));
  const Eigen::Matrix3d diffusion = (Eigen::Matrix3d() << 1.2, 0.1, 0.0, 0.2, 0.9, 0.1, 0.0, 0.0, 1.1).finished();

  const std::vector<EigenzoneDispersion> dispersions = calculateEigenzoneDispersions(made.pack, dMs, diffusion, qlqr);
  const Eigen::MatrixXcd DP = qlqr.QL() * diffusion * qlqr.QR();
  for (size_t k = 0; k < dispersions.size(); k++) {
    EXPECT_EQ(dispersions[k].uEMD, 0.0) << "zone " << k;
    EXPECT_EQ(dispersions[k].diffusionCoefficient, DP(k, k).real()) << "zone " << k;
  }
}

TEST_F(ZoneDispersion, NonPositiveDiffusionCoefficientsAreReplaced)
{
  setSample(10.0, 10.0, 0.0);
  const QLQRPack identity(Eigen::MatrixXcd::Identity(3, 3), Eigen::MatrixXcd::Identity(3, 3));
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    double projected;
    double expected;
  };
  // Not a number is kept as it is.
  for (const Case &c : {Case{-1.0, 0.5}, Case{0.0, 0.5}, Case{1.5, 1.5}, Case{nan, nan}}) {
    const Eigen::Matrix3d diffusion = Eigen::Vector3d(c.projected, 1.0, 1.0).asDiagonal();
    const std::vector<EigenzoneDispersion> dispersions =
      calculateEigenzoneDispersions(made.pack, dMs, diffusion, identity);
    if (std::isnan(c.expected))
      EXPECT_TRUE(std::isnan(dispersions[0].diffusionCoefficient));
    else
      EXPECT_EQ(dispersions[0].diffusionCoefficient, c.expected) << c.projected;
  }
}

// An eigenvector carrying a phase phi (and its left vector the opposite phase) describes the same
// zone, so its dispersion term must not change; taking the real part of every factor would
// scale it by cos^2(phi).
TEST_F(ZoneDispersion, DoesNotDependOnThePhaseOfTheEigenvectors)
{
  setSample(11.0, 10.0, 0.0);
  const double phi = 0.3;
  const std::complex<double> phase = std::polar(1.0, phi);
  Eigen::MatrixXcd QR = Eigen::MatrixXcd::Identity(3, 3);
  Eigen::MatrixXcd QL = Eigen::MatrixXcd::Identity(3, 3);
  QR(0, 0) = phase;
  QL(0, 0) = std::conj(phase);

  const std::vector<EigenzoneDispersion> plain =
    calculateEigenzoneDispersions(made.pack, dMs, D, QLQRPack(Eigen::MatrixXcd::Identity(3, 3),
                                                              Eigen::MatrixXcd::Identity(3, 3)));
  const std::vector<EigenzoneDispersion> phased = calculateEigenzoneDispersions(made.pack, dMs, D, QLQRPack(QL, QR));
  // With the identity basis uEMD_0 = dM_0(0, 0) * step_0 = 1.0 * 1.0.
  EXPECT_DOUBLE_EQ(plain[0].uEMD, 1.0);
  EXPECT_NEAR(phased[0].uEMD, 1.0, 1e-15);
  EXPECT_DOUBLE_EQ(phased[0].diffusionCoefficient, plain[0].diffusionCoefficient);
}
