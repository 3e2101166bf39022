#ifndef QORVET_DRIMO_CALCULATOR_NONLINEAR_H
#define QORVET_DRIMO_CALCULATOR_NONLINEAR_H

// The nonlinear step of the migration model: each eigenzone's diffusion coefficient and
// electromigration dispersion.

#include <vector>

#include <Eigen/Core>

#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/vec.h>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"
#include "calculator/eigenzonedispersion.h"
#include "calculator/qlqrpack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * The dispersion of every eigenzone of the linear model, in its eigenvalue order (see
 * calculateEigenzoneDispersions()). \p chargedPack and \p allFormsPack are the bound packs of one
 * evaluation with their concentration derivatives \p deltasCharged and \p deltasAll;
 * \p concentrationsBGE the full system's analytical concentrations at the BGE state (mmol/L, its
 * own index order); \p M1, \p M2 and \p qlqr the linear model's results of the same evaluation.
 *
 * The matrix derivatives come in three waves of one task per constituent (dM1/dC, dM2/dC, dM/dC),
 * each collected in constituent order before the next step.
 *
 * Throws CalculationException when the solver library fails, std::bad_alloc when memory runs out.
 */
std::vector<EigenzoneDispersion> calculateNonlinear(const CalculatorSystemPack &chargedPack,
                                                    const CalculatorSystemPack &allFormsPack,
                                                    const RealVec &concentrationsBGE,
                                                    const std::vector<DeltaPack> &deltasCharged,
                                                    const std::vector<DeltaPack> &deltasAll, const Eigen::MatrixXd &M1,
                                                    const Eigen::MatrixXd &M2, const QLQRPack &qlqr,
                                                    const NonidealityCorrections corrections);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_NONLINEAR_H
