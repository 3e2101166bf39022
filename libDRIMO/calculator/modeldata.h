#ifndef QORVET_DRIMO_CALCULATOR_MODELDATA_H
#define QORVET_DRIMO_CALCULATOR_MODELDATA_H

// The data every model step starts from: the full system (BGE plus analytes) solved at the BGE
// composition, both system packs bound to that solution, and the concentration derivatives of
// every constituent.

#include <vector>

#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/vec.h>

#include "calculator/calculatorsystempack.h"
#include "calculator/deltapack.h"
#include "calculator/solutionproperties.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * Solves the packs' full system for \p concentrationsBGE in 665-bit precision into their shared
 * calcProps and into \p fullProperties, binds \p chargedPack and \p allFormsPack with
 * \p concentrationsBGE and \p concentrationsSample (mmol/L, in the full system's index order; every
 * analyte at a tiny concentration in the BGE) and fills the empty lists \p deltasCharged and
 * \p deltasAll with precalculateConcentrationDeltas().
 *
 * Throws CalculationException; the packs and lists are then left as far as they got.
 */
void prepareModelData(CalculatorSystemPack &chargedPack, CalculatorSystemPack &allFormsPack,
                      std::vector<DeltaPack> &deltasCharged, std::vector<DeltaPack> &deltasAll,
                      const RealVec &concentrationsBGE, const RealVec &concentrationsSample,
                      SolutionProperties &fullProperties, const NonidealityCorrections corrections);

/*!
 * Appends to \p deltasCharged and \p deltasAll one DeltaPack per constituent of the packs, in pack
 * order: the derivatives dc(form)/dc(X) of the packs' forms and dkappa/dc(X) at
 * \p analyticalConcentrations (mmol/L, the system's index order), from central differences with a
 * step of 1e-17 mmol/L at the ionic strength held by the charged pack's calcProps. The packs must be
 * made from one system and bound to its solution.
 *
 * One task per constituent, all sharing one 665-bit derivator. Throws CalculationException; a task's
 * failure leaves only after every running task has finished.
 */
void precalculateConcentrationDeltas(const CalculatorSystemPack &chargedPack, const CalculatorSystemPack &allFormsPack,
                                     std::vector<DeltaPack> &deltasCharged, std::vector<DeltaPack> &deltasAll,
                                     const RealVec &analyticalConcentrations,
                                     const NonidealityCorrections corrections);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_MODELDATA_H
