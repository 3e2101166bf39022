/*
 * Checks the decomposition of the mobility matrix into eigenmobilities and eigenvectors, and the
 * pair of left and right eigenvector matrices that calculateQLQR() derives from it. Small matrices
 * with known eigenvalues show the order of the result, the limit for imaginary parts and the
 * failures, which arrive as CalculationException with a code and a text.
 */
#include <gtest/gtest.h>

#include <complex>
#include <limits>

#include <Eigen/Core>

#include "calculator/calculationexception.h"
#include "calculator/eigenmobilities.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;

TEST(Eigenmobilities, ComeInAscendingModulusWithTheirEigenvectors)
{
  // Triangular, so the eigenvalues are the diagonal: 3, -1 and 2.
  Eigen::Matrix3d M;
  M << 3.0, 1.0, 0.5,
       0.0, -1.0, 2.0,
       0.0, 0.0, 2.0;

  const MobilityEigenSolver solver = decomposeMobilityMatrix(M);
  const auto &lambda = solver.eigenvalues();
  ASSERT_EQ(lambda.size(), 3);
  EXPECT_NEAR(lambda(0).real(), -1.0, 1e-12);
  EXPECT_NEAR(lambda(1).real(), 2.0, 1e-12);
  EXPECT_NEAR(lambda(2).real(), 3.0, 1e-12);

  const Eigen::MatrixXcd Mc = M.cast<std::complex<double>>();
  for (Eigen::Index k = 0; k < 3; k++) {
    const Eigen::VectorXcd v = solver.eigenvectors().col(k);
    EXPECT_NEAR(v.norm(), 1.0, 1e-14);
    // The residual ties vector k to eigenvalue k. If the eigenvalues were sorted without moving
    // the eigenvector columns along, it would be far from zero.
    EXPECT_LT((Mc * v - lambda(k) * v).norm(), 1e-13) << "eigenvector " << k;
  }
}

TEST(Eigenmobilities, SingleConstituentIsItsOwnEigenvalue)
{
  const Eigen::MatrixXd M = Eigen::MatrixXd::Constant(1, 1, -33.92);
  const MobilityEigenSolver solver = decomposeMobilityMatrix(M);
  EXPECT_EQ(solver.eigenvalues()(0), std::complex<double>(-33.92, 0.0));

  const QLQRPack qlqr = calculateQLQR(solver);
  // Only the modulus is fixed, because an eigenvector of length 1 may carry an arbitrary sign or
  // phase. The left one has to cancel it, so the product is 1.
  EXPECT_EQ(std::abs(qlqr.QR()(0, 0)), 1.0);
  EXPECT_NEAR(std::abs(qlqr.QL()(0, 0) * qlqr.QR()(0, 0) - 1.0), 0.0, 1e-15);
}

TEST(Eigenmobilities, ComplexPairFailsWithItsOwnCode)
{
  // Eigenvalues 10 +- 0.2i: the imaginary part is 2 % of the real one.
  Eigen::Matrix2d M;
  M << 10.0, -0.2,
       0.2, 10.0;

  try {
    decomposeMobilityMatrix(M);
    FAIL() << "complex eigenmobilities were accepted";
  } catch (const CalculationException &ex) {
    EXPECT_EQ(ex.errorCode(), E_COMPLEX_EIGENMOBILITIES);
    EXPECT_STREQ(ex.what(), "Detected complex eigenmobilities");
  }
}

// A NaN entry stops the decomposition from converging (leaving its eigenvalues unset, after
// reads outside the matrix); an infinite entry converges to an infinite eigenvalue. Neither may
// become a zone.
TEST(Eigenmobilities, MatrixThatCannotBeDecomposedFails)
{
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  for (const double entry : {nan, inf, -inf}) {
    Eigen::Matrix2d M;
    M << entry, 1.0,
         0.0, 1.0;
    try {
      decomposeMobilityMatrix(M);
      // ADD_FAILURE does not leave the function, so the remaining entries are still tried.
      ADD_FAILURE() << entry << " was decomposed";
    } catch (const CalculationException &ex) {
      EXPECT_EQ(ex.errorCode(), E_COMPLEX_EIGENMOBILITIES) << entry;
      // The code is the same as for a complex pair; only the text tells the two failures apart.
      EXPECT_STREQ(ex.what(), "Cannot decompose the mobility matrix") << entry;
    }
  }
}

TEST(Eigenmobilities, SlightlyComplexPairIsAcceptedAtItsRealPart)
{
  // Eigenvalues 10 +- 0.05i: well inside the 1 % the model takes as real.
  Eigen::Matrix2d M;
  M << 10.0, -0.05,
       0.05, 10.0;

  const MobilityEigenSolver solver = decomposeMobilityMatrix(M);
  EXPECT_NEAR(solver.eigenvalues()(0).real(), 10.0, 1e-13);
  // The imaginary part is kept in the solver, so users have to take the real part themselves. The
  // two moduli are equal, which leaves open which of the pair comes first, hence the absolute
  // value.
  EXPECT_NEAR(std::abs(solver.eigenvalues()(0).imag()), 0.05, 1e-13);
}

TEST(QLQRPack, LeftEigenvectorsInvertTheRightOnes)
{
  // The matrix is not symmetric, so its right eigenvectors are not orthogonal and a mere conjugate
  // transpose would not pass as the inverse.
  Eigen::Matrix3d M;
  M << 4.0, 1.0, -2.0,
       1.0, -3.0, 0.5,
       0.3, 0.2, 1.0;

  const QLQRPack qlqr = calculateQLQR(decomposeMobilityMatrix(M));
  const Eigen::MatrixXcd identity = Eigen::MatrixXcd::Identity(3, 3);
  EXPECT_LT((qlqr.QL() * qlqr.QR() - identity).norm(), 1e-13);
}
