#ifndef QORVET_DRIMO_CALCULATOR_LINEAR_H
#define QORVET_DRIMO_CALCULATOR_LINEAR_H

// The linear migration model: eigenmobilities and eigenzones of a BGE with its analytes.

#include <vector>

#include <libQORVETShared/nonidealitycorrections.h>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"
#include "calculator/linearresults.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * Builds the mobility matrix M1 * M2 of the charged-forms \p pack (bound, its baseConductivity
 * set) from its concentration derivatives \p deltas, decomposes it and makes one eigenzone per
 * eigenvalue, in ascending modulus: the eigenmobility (1e-9 m^2/(V.s)), the zone's analytical
 * concentrations (mmol/L) and its solution, solved in double precision with \p corrections.
 * A zone whose solution fails is kept as an invalid zone and clears allValid.
 *
 * Throws CalculationException: E_NO_MEMORY when memory runs out, E_COMPLEX_EIGENMOBILITIES, or
 * the composition library's failure while setting up a zone.
 */
LinearResults calculateLinear(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas,
                              const NonidealityCorrections corrections);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_LINEAR_H
