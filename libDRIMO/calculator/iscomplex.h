#ifndef QORVET_DRIMO_CALCULATOR_ISCOMPLEX_H
#define QORVET_DRIMO_CALCULATOR_ISCOMPLEX_H

#include <cmath>

#include <Eigen/Core>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * Whether a dense complex matrix or vector holds a value that is not real for the model: an
 * element with |Im| > 0.01 |Re|. False for an empty one. Eigenmobilities with a larger
 * imaginary part have no physical meaning.
 */
template <typename Derived>
bool isComplex(const Eigen::DenseBase<Derived> &values) noexcept
{
  for (Eigen::Index col = 0; col < values.cols(); col++) {
    for (Eigen::Index row = 0; row < values.rows(); row++) {
      const auto value = values(row, col);
      if (std::abs(value.imag()) > 0.01 * std::abs(value.real()))
        return true;
    }
  }
  return false;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_ISCOMPLEX_H
