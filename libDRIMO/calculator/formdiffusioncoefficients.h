#ifndef QORVET_DRIMO_CALCULATOR_FORMDIFFUSIONCOEFFICIENTS_H
#define QORVET_DRIMO_CALCULATOR_FORMDIFFUSIONCOEFFICIENTS_H

#include <vector>

#include "calculator/calculatorsystempack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * Nernst-Einstein diffusion coefficient of every ionic form of \p pack at its globalIFIdx,
 * 1e-9 m^2/s, from the ionic mobilities u (1e-9 m^2/(V.s)) held by the pack's calcProps, at
 * T = 298.15 K:
 * - a charged form: D = u * T * kB / (|z| * e);
 * - a neutral form, which has no mobility of its own, borrows from the forms of charge -1 and +1
 *   of its nucleus constituent that are the same species (same ligands along the whole chain of
 *   building steps): D = (u(-1) + u(+1)) * 0.5 * T * kB / e with both, u * T * kB / e with one,
 *   and the value of a form of charge 1 and mobility 20 with none.
 */
std::vector<double> calculateFormDiffusionCoefficients(const CalculatorSystemPack &pack);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_FORMDIFFUSIONCOEFFICIENTS_H
