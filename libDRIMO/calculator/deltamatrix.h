#ifndef QORVET_DRIMO_CALCULATOR_DELTAMATRIX_H
#define QORVET_DRIMO_CALCULATOR_DELTAMATRIX_H

#include <vector>

#include <Eigen/Core>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"
#include "calculator/matrixallocation.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * NIF x Ncon matrix of dc_j / dc_k of \p pack: column k holds the first NIF deltas of
 * \p deltas[k], one DeltaPack per constituent of the pack, in pack order.
 *
 * Throws std::bad_alloc when the matrix cannot be allocated.
 */
inline Eigen::MatrixXd makeDeltaMatrix(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas)
{
  const auto Ncon = static_cast<Eigen::Index>(pack.constituents.size());
  const auto NIF = static_cast<Eigen::Index>(pack.ionicForms.size());
  auto matrix = allocateMatrix<Eigen::MatrixXd>(NIF, Ncon);
  for (Eigen::Index k = 0; k < Ncon; k++)
    matrix.col(k) = deltas[k].deltas.head(NIF).transpose();
  return matrix;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_DELTAMATRIX_H
