#ifndef QORVET_DRIMO_CALCULATOR_MOBILITYMATRICES_H
#define QORVET_DRIMO_CALCULATOR_MOBILITYMATRICES_H

// The mobility matrix of the linear migration model is M = M1 * M2 (constituents x
// constituents, 1e-9 m^2/(V.s)): M2 turns a perturbation of the analytical concentrations into
// the perturbation of the ionic forms, M1 turns that into the perturbation of each constituent's
// electromigration flux at a constant current.
//
// Indices: i runs over the pack's constituents (Ncon), j over its ionic forms (NIF, the form's
// globalIFIdx); the last two forms are H3O+ and OH-. With z_j, u_j (1e-9 m^2/(V.s)) and c_j
// (mmol/L) the charge, ionic mobility and BGE concentration of form j, kappa the BGE
// conductivity (S/m, the pack's baseConductivity), m_ij the units of constituent i in form j and
// r_i the constituent's signed conductivity share (conductivityshare.h).

#include <vector>

#include <Eigen/Core>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * M1 (Ncon x NIF, 1e-9 m^2/(V.s)): M1(i, j) = u_j * (m_ij * sgn(z_j) - |z_j| * r_i); the water
 * columns hold -r_i * u_j. The pack must be bound and its baseConductivity set.
 *
 * Throws std::bad_alloc when the matrix cannot be allocated.
 */
Eigen::MatrixXd makeMatrixM1(const CalculatorSystemPack &pack);

/*!
 * M2 (NIF x Ncon, dimensionless): M2(j, k) = dc_j / dc_k, column k being the deltas of
 * \p deltas[k]. \p deltas holds one DeltaPack per constituent of \p pack, in pack order, each
 * with NIF deltas.
 *
 * Throws std::bad_alloc when the matrix cannot be allocated.
 */
Eigen::MatrixXd makeMatrixM2(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas);

/*!
 * dM1/dC_X = kappa * d(M1 / kappa)/dc_X = dM1/dc_X - M1 * kappa' / kappa (Ncon x NIF,
 * 1e-9 m^2/(V.s) per mmol/L) for the constituent X that \p delta belongs to, the mobilities held
 * constant and the form concentrations changing by delta_f = dc_f/dc_X, the conductivity by
 * kappa' = dkappa/dc_X:
 * dM1(i, j) = u_j * (|z_j| * T_i - m_ij * sgn(z_j) * kappa' / kappa), water columns u_j * T_i, with
 * T_i = F * (2 * s_i * kappa' / (kappa^2 * 1e9) - s'_i / (kappa * 1e9)) and
 * s'_i = sum of w_f * sgn(z_f) * u_f * delta_f over the constituent's own forms.
 *
 * Throws std::bad_alloc when the matrix cannot be allocated.
 */
Eigen::MatrixXd makeM1Derivative(const CalculatorSystemPack &pack, const DeltaPack &delta);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_MOBILITYMATRICES_H
