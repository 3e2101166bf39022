#ifndef QORVET_DRIMO_CALCULATOR_DIFFUSIONMATRIX_H
#define QORVET_DRIMO_CALCULATOR_DIFFUSIONMATRIX_H

// The diffusion matrix of a system in constituent space, D = D1 * D2 (Ncon x Ncon, 1e-9 m^2/s):
// D2 turns a gradient of the analytical concentrations into the gradients of the ionic forms, D1
// turns those into the diffusive flux of each constituent, including the electromigration in the
// field that the diffusion current itself sets up.

#include <vector>

#include <Eigen/Core>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * D1 (Ncon x NIF, 1e-9 m^2/s): D1(i, j) = (n_ij - z_j * r_i) * D_j with the signed charge z_j,
 * n_ij the units of constituent i in form j (0 for the water forms), r_i the constituent's signed
 * conductivity share (conductivityshare.h) and D_j = \p formDiffusionCoefficients at the form's
 * globalIFIdx. The pack (all forms) must be bound and its baseConductivity set.
 *
 * Throws std::bad_alloc when the matrix cannot be allocated.
 */
Eigen::MatrixXd makeMatrixD1(const CalculatorSystemPack &pack, const std::vector<double> &formDiffusionCoefficients);

/*!
 * D2 (NIF x Ncon, dimensionless): D2(j, k) = dc_j / dc_k, column k being the deltas of
 * \p deltas[k], one DeltaPack per constituent of \p pack with NIF deltas each.
 *
 * Throws std::bad_alloc when the matrix cannot be allocated.
 */
Eigen::MatrixXd makeMatrixD2(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas);

/*!
 * D = D1 * D2 of the all-forms \p pack and its \p deltas, with the Nernst-Einstein coefficients of
 * calculateFormDiffusionCoefficients().
 *
 * Throws std::bad_alloc when memory runs out.
 */
Eigen::MatrixXd makeDiffusionMatrix(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_DIFFUSIONMATRIX_H
