#include "calculator/eigenmobilities.h"

#include <complex>

#include <Eigen/LU>

#include "calculator/calculationexception.h"
#include "calculator/iscomplex.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

void traceEigenmobilities(const MobilityEigenSolver::EigenvalueType &eigenvalues)
{
  if (!tracepointIsOn(DRIMOTracing::EIGENMOBILITIES))
    return;

  auto stream = traceStream();
  stream << "-- Eigenmobilities --\n"
         << "---\n\n";
  for (Eigen::Index k = 0; k < eigenvalues.size(); k++)
    stream << "Real: " << eigenvalues(k).real() << "; Imag: " << eigenvalues(k).imag() << "\n";
  stream << "\n\n---";
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

} // namespace

MobilityEigenSolver decomposeMobilityMatrix(const Eigen::MatrixXd &MFin)
{
  // A NaN entry makes the solver read outside the matrix, so it is given finite matrices only.
  // It orders the eigenvalues by ascending modulus and normalises the eigenvectors; when it
  // does not converge, both are left unset and nothing of them may be read.
  if (!MFin.allFinite())
    throw CalculationException("Cannot decompose the mobility matrix", E_COMPLEX_EIGENMOBILITIES);
  MobilityEigenSolver solver(MFin.cast<std::complex<double>>(), true);
  if (solver.info() != Eigen::Success || !solver.eigenvalues().allFinite() || !solver.eigenvectors().allFinite())
    throw CalculationException("Cannot decompose the mobility matrix", E_COMPLEX_EIGENMOBILITIES);
  traceEigenmobilities(solver.eigenvalues());

  if (isComplex(solver.eigenvalues()))
    throw CalculationException("Detected complex eigenmobilities", E_COMPLEX_EIGENMOBILITIES);
  return solver;
}

QLQRPack calculateQLQR(const MobilityEigenSolver &solver)
{
  const Eigen::MatrixXcd &QR = solver.eigenvectors();
  const Eigen::MatrixXcd QL = QR.partialPivLu().solve(Eigen::MatrixXcd::Identity(QR.rows(), QR.cols()));
  return QLQRPack(QL, QR);
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
