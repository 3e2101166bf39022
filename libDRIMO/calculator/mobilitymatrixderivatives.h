#ifndef QORVET_DRIMO_CALCULATOR_MOBILITYMATRIXDERIVATIVES_H
#define QORVET_DRIMO_CALCULATOR_MOBILITYMATRIXDERIVATIVES_H

// Concentration derivatives of M1 and of the mobility matrix M = M1 * M2 for every constituent,
// each computed by a task of its own; results come in constituent order.

#include <vector>

#include <Eigen/Core>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * makeM1Derivative() of \p pack for every DeltaPack of \p deltas, in list order.
 *
 * Throws what the lowest failing task throws, after every running task has finished.
 */
std::vector<Eigen::MatrixXd> calculateM1Derivatives(const CalculatorSystemPack &pack,
                                                    const std::vector<DeltaPack> &deltas);

/*!
 * dM_n = dM1_n * M2 + M1 * dM2_n (Ncon x Ncon, 1e-9 m^2/(V.s) per mmol/L): kappa * d(M / kappa)
 * with respect to the analytical concentration of constituent n, for every entry n of \p dM1s
 * and the entry of \p dM2s at the same position.
 *
 * Throws what the lowest failing task throws, after every running task has finished.
 */
std::vector<Eigen::MatrixXd> calculateMDerivatives(const Eigen::MatrixXd &M1, const Eigen::MatrixXd &M2,
                                                   const std::vector<Eigen::MatrixXd> &dM1s,
                                                   const std::vector<Eigen::MatrixXd> &dM2s);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_MOBILITYMATRIXDERIVATIVES_H
