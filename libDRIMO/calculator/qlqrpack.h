#ifndef QORVET_DRIMO_CALCULATOR_QLQRPACK_H
#define QORVET_DRIMO_CALCULATOR_QLQRPACK_H

#include <memory>

#include <Eigen/Core>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * The eigenbasis of the mobility matrix: QR holds its right eigenvectors as columns and
 * QL = QR^-1, so row k of QL projects a perturbation on eigenzone k.
 */
class QLQRPack {
public:
  QLQRPack(const Eigen::MatrixXcd &QL, const Eigen::MatrixXcd &QR);
  QLQRPack(const QLQRPack &other);
  QLQRPack(QLQRPack &&other) noexcept;
  QLQRPack &operator=(const QLQRPack &) = delete;
  QLQRPack &operator=(QLQRPack &&) = delete;

  const Eigen::MatrixXcd &QL() const noexcept { return *qlMatrix; }
  const Eigen::MatrixXcd &QR() const noexcept { return *qrMatrix; }

private:
  std::unique_ptr<Eigen::MatrixXcd> qlMatrix;
  std::unique_ptr<Eigen::MatrixXcd> qrMatrix;
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_QLQRPACK_H
