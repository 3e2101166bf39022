#ifndef QORVET_DRIMO_CALCULATOR_LINEARRESULTS_H
#define QORVET_DRIMO_CALCULATOR_LINEARRESULTS_H

#include <utility>
#include <vector>

#include <Eigen/Core>

#include "calculator/eigenzone.h"
#include "calculator/qlqrpack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*! What the linear model gives: the eigenzones and what the dispersion needs of it. */
class LinearResults {
public:
  LinearResults(std::vector<Eigenzone> eigenzones, QLQRPack qlqr, Eigen::MatrixXd M1, Eigen::MatrixXd M2,
                const bool allValid)
      : eigenzones(std::move(eigenzones)), qlqr(std::move(qlqr)), M1(std::move(M1)), M2(std::move(M2)),
        allValid(allValid)
  {
  }

  std::vector<Eigenzone> eigenzones; /*!< one per eigenvalue, in the order of the eigenvalues */
  QLQRPack qlqr;                     /*!< eigenvectors of M1 * M2 */
  Eigen::MatrixXd M1;                /*!< Ncon x NIF */
  Eigen::MatrixXd M2;                /*!< NIF x Ncon */
  bool allValid;                     /*!< every eigenzone is valid */
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_LINEARRESULTS_H
