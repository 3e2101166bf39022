/*
 * Chains the nonlinear step: derivatives of the two factor matrices first, then the diffusion
 * matrix and the product-rule derivatives of M, and finally the dispersions built from them and
 * the eigenbasis.
 */
#include "calculator/nonlinear.h"

#include <string>

#include "calculator/diffusionmatrix.h"
#include "calculator/m2derivatives.h"
#include "calculator/mobilitymatrixderivatives.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

std::vector<EigenzoneDispersion> calculateNonlinear(const CalculatorSystemPack &chargedPack,
                                                    const CalculatorSystemPack &allFormsPack,
                                                    const RealVec &concentrationsBGE,
                                                    const std::vector<DeltaPack> &deltasCharged,
                                                    const std::vector<DeltaPack> &deltasAll, const Eigen::MatrixXd &M1,
                                                    const Eigen::MatrixXd &M2, const QLQRPack &qlqr,
                                                    const NonidealityCorrections corrections)
{
  _QORVET_TRACE(DRIMOTracing::NONLINEAR_PROGRESS, std::string("Starting"));
  // M1 derivatives use the deltas of the charged forms, while the diffusion matrix below takes the
  // pack and deltas of all forms; the two sets are indexed by different packs and must not be
  // swapped.
  const std::vector<Eigen::MatrixXd> dM1s = calculateM1Derivatives(chargedPack, deltasCharged);
  const std::vector<Eigen::MatrixXd> dM2s = calculateM2Derivatives(chargedPack, concentrationsBGE, corrections);
  _QORVET_TRACE(DRIMOTracing::NONLINEAR_PROGRESS, std::string("Individual matrix derivatives solved"));

  const Eigen::MatrixXd D = makeDiffusionMatrix(allFormsPack, deltasAll);
  // Pairs dM1s and dM2s by position, so both lists must follow the same constituent order.
  const std::vector<Eigen::MatrixXd> dMs = calculateMDerivatives(M1, M2, dM1s, dM2s);
  return calculateEigenzoneDispersions(chargedPack, dMs, D, qlqr);
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
