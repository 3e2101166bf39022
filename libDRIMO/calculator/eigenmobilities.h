#ifndef QORVET_DRIMO_CALCULATOR_EIGENMOBILITIES_H
#define QORVET_DRIMO_CALCULATOR_EIGENMOBILITIES_H

// The eigenmobilities of a system and the eigenbasis of its mobility matrix.

#include <Eigen/Core>
#include <Eigen/Eigenvalues>

#include "calculator/qlqrpack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

using MobilityEigenSolver = Eigen::ComplexEigenSolver<Eigen::MatrixXcd>;

/*!
 * Eigenvalues and right eigenvectors of the mobility matrix \p MFin (n x n, n > 0,
 * 1e-9 m^2/(V.s)), taken as a complex matrix: eigenvalues in ascending modulus, each eigenvector
 * column of Euclidean norm 1.
 *
 * Throws CalculationException (E_COMPLEX_EIGENMOBILITIES) when \p MFin has an entry that is
 * not finite or the decomposition does not converge or gives a non-finite eigenvalue or
 * eigenvector ("Cannot decompose the mobility matrix"), and when some eigenvalue has |Im| > 0.01 |Re| ("Detected complex eigenmobilities"):
 * a zone has no real mobility then. std::bad_alloc when memory runs out.
 */
MobilityEigenSolver decomposeMobilityMatrix(const Eigen::MatrixXd &MFin);

/*! QR = the solver's eigenvectors, QL = QR^-1 by LU decomposition with partial pivoting; no singularity test. */
QLQRPack calculateQLQR(const MobilityEigenSolver &solver);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_EIGENMOBILITIES_H
