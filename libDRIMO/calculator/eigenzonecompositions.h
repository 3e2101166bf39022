#ifndef QORVET_DRIMO_CALCULATOR_EIGENZONECOMPOSITIONS_H
#define QORVET_DRIMO_CALCULATOR_EIGENZONECOMPOSITIONS_H

#include <vector>

#include "calculator/calculatorsystempack.h"
#include "calculator/qlqrpack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*! Analytical composition of one eigenzone before its solution is calculated. */
struct EigenzoneComposition {
  std::vector<double> concentrations; /*!< mmol/L, in the pack's constituent order */
  bool tainted;                       /*!< a concentration below -1e-13 mmol/L was replaced */
  bool isAnalyteZone;                 /*!< an analyte reaches at least 0.9 times its sample concentration */
};

/*!
 * The composition of every eigenzone k of the eigenbasis \p qlqr, in eigenvalue order:
 * c_k = c_BGE + Re(P_k * (c_sample - c_BGE)) with the projector P_k = QR(:, k) * QL(k, :), over the
 * constituents of the bound \p pack (mmol/L). The projectors sum to the identity, so before the
 * replacements below the n zones sum to n * c_BGE + (c_sample - c_BGE).
 *
 * A concentration within 1e-13 mmol/L of 0 becomes 1e-13, the smallest the solver takes; a
 * more negative one becomes 1e-13 too and taints the zone (logged). The analyte test sees the
 * concentration before that replacement.
 *
 * Throws std::bad_alloc when memory runs out.
 */
std::vector<EigenzoneComposition> calculateEigenzoneCompositions(const CalculatorSystemPack &pack,
                                                                 const QLQRPack &qlqr);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_EIGENZONECOMPOSITIONS_H
