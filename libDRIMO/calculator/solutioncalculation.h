#ifndef QORVET_DRIMO_CALCULATOR_SOLUTIONCALCULATION_H
#define QORVET_DRIMO_CALCULATOR_SOLUTIONCALCULATION_H

// Solving one solution: its equilibrium composition, corrected ionic mobilities, effective
// mobilities, conductivity and, on request, buffer capacity.

#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>

#include "calculator/solutionproperties.h"
#include "internal/tarvexsupport.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * Solves \p chemSystem for \p analyticalConcentrations (mmol/L, one per constituent at its
 * analyticalConcentrationIndex) with a solver of its own, in 665-bit precision when
 * \p highPrecision is set, and completes the ion properties. Afterwards \p calcProps, which must
 * be set up for the system, holds the ionic concentrations (mmol/L) and ionic strength (mol/L),
 * the ionic mobilities corrected as \p corrections ask, starting from the limit mobilities, the
 * effective mobilities (1e-9 m^2/(V.s)) and the conductivity (S/m).
 *
 * Throws CalculationException when a step fails; \p calcProps then holds whatever the failed step
 * left in it. Running out of memory while tracing raises std::bad_alloc.
 */
void solveChemicalSystem(const Tarvex::ChemicalSystem &chemSystem, const RealVec &analyticalConcentrations,
                         Tarvex::CalculatedProperties &calcProps, const NonidealityCorrections corrections,
                         const bool highPrecision);
void solveChemicalSystem(const ChemicalSystemPtr &chemSystem, const RealVec &analyticalConcentrations,
                         const CalculatedPropertiesPtr &calcProps, const NonidealityCorrections corrections,
                         const bool highPrecision);

/*!
 * solveChemicalSystem(), then the solution's properties with copies of the analytical and ionic
 * concentrations and of the effective mobilities. The buffer capacity (mmol/L per pH) is computed
 * only when \p calcBufferCapacity is set; it is -1 when not asked for or when it cannot be computed,
 * which is no failure.
 */
SolutionProperties calculateSolutionProperties(const Tarvex::ChemicalSystem &chemSystem,
                                               const RealVec &analyticalConcentrations,
                                               Tarvex::CalculatedProperties &calcProps,
                                               const NonidealityCorrections corrections,
                                               const bool calcBufferCapacity, const bool highPrecision);
SolutionProperties calculateSolutionProperties(const ChemicalSystemPtr &chemSystem,
                                               const RealVec &analyticalConcentrations,
                                               const CalculatedPropertiesPtr &calcProps,
                                               const NonidealityCorrections corrections,
                                               const bool calcBufferCapacity, const bool highPrecision);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_SOLUTIONCALCULATION_H
