#ifndef QORVET_DRIMO_CALCULATOR_MATRIXALLOCATION_H
#define QORVET_DRIMO_CALCULATOR_MATRIXALLOCATION_H

#include <cstdint>
#include <limits>
#include <new>

#include <Eigen/Core>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * New dense matrix of \p rows x \p cols uninitialised elements. Throws std::bad_alloc when memory
 * runs out or when the element count would exceed the signed 32-bit range, which the model treats
 * alike: such a system is too large to be worked with.
 */
template <typename Matrix>
Matrix allocateMatrix(const Eigen::Index rows, const Eigen::Index cols)
{
  if (rows > 0 && cols > std::numeric_limits<int32_t>::max() / rows)
    throw std::bad_alloc();
  return Matrix(rows, cols);
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_MATRIXALLOCATION_H
