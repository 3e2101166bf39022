#ifndef QORVET_DRIMO_CALCULATOR_EIGENZONEDISPERSION_H
#define QORVET_DRIMO_CALCULATOR_EIGENZONEDISPERSION_H

#include <vector>

#include <Eigen/Core>

#include "calculator/calculatorsystempack.h"
#include "calculator/qlqrpack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*! What spreads one eigenzone's peak. */
class EigenzoneDispersion {
public:
  EigenzoneDispersion(const double diffusionCoefficient, const double uEMD) noexcept
      : diffusionCoefficient(diffusionCoefficient), uEMD(uEMD)
  {
  }

  double diffusionCoefficient; /*!< 1e-9 m^2/s */
  double uEMD;                 /*!< electromigration-dispersion term, 1e-9 m^2/(V.s) */
};

/*!
 * The dispersion of every eigenzone k of the eigenbasis \p qlqr, in eigenvalue order:
 * - diffusion coefficient: Re((QL * D * QR)(k, k)) of the diffusion matrix \p D, replaced by 0.5
 *   when it is 0 or less (a NaN is kept);
 * - uEMD = (sum over n of Re(QR(n, k)) * Re(P_n(k, k))) * Re(a_k) with P_n = QL * dM_n * QR, dM_n
 *   the entry n of \p mobilityDerivatives (kappa * d(M / kappa)/dc_n) and a = QL * (c_sample - c_BGE)
 *   over the constituents of the bound charged-forms \p pack; the change of the zone's
 *   eigenmobility along its own concentration profile. Only real parts enter.
 *
 * Throws std::bad_alloc when memory runs out.
 */
std::vector<EigenzoneDispersion> calculateEigenzoneDispersions(const CalculatorSystemPack &pack,
                                                               const std::vector<Eigen::MatrixXd> &mobilityDerivatives,
                                                               const Eigen::MatrixXd &D, const QLQRPack &qlqr);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_EIGENZONEDISPERSION_H
