/*
 * Gives each pack its own heap copies of the two eigenvector matrices, so copies of a pack never
 * share storage.
 */
#include "calculator/qlqrpack.h"

#include <utility>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

QLQRPack::QLQRPack(const Eigen::MatrixXcd &QL, const Eigen::MatrixXcd &QR)
    : qlMatrix(std::make_unique<Eigen::MatrixXcd>(QL)), qrMatrix(std::make_unique<Eigen::MatrixXcd>(QR))
{
}

QLQRPack::QLQRPack(const QLQRPack &other)
    : qlMatrix(std::make_unique<Eigen::MatrixXcd>(other.QL())), qrMatrix(std::make_unique<Eigen::MatrixXcd>(other.QR()))
{
}

// Only the pointers change hands; the source is left with null matrices, so its QL() and QR() must
// not be called afterwards.
QLQRPack::QLQRPack(QLQRPack &&other) noexcept
    : qlMatrix(std::move(other.qlMatrix)), qrMatrix(std::move(other.qrMatrix))
{
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
