/*
 * Builds and frees the result vectors of a calculation, sized from the chemical system: one
 * element per ionic form or per constituent.
 */
#include <libTarvex/calculatedproperties.h>

#include "calculatedpropertiesvectors.h"
#include "failure.h"

namespace QORVET {
namespace Tarvex {

RetCode initializeCalculatedProperties(CalculatedProperties &calcProps, const ChemicalSystem &chemSystem) noexcept
{
  // Old pointers are overwritten, not destroyed, so a record still holding vectors must be
  // released first or they leak.
  calcProps.ionicConcentrations = nullptr;
  calcProps.ionicMobilities = nullptr;
  calcProps.effectiveMobilities = nullptr;

  return runGuarded([&] {
    Owned<RealVec> ionicConcentrations = zeroReals(ionicFormCount(chemSystem));
    Owned<RealVec> ionicMobilities = zeroReals(ionicFormCount(chemSystem));
    presetLimitMobilities(*ionicMobilities, chemSystem);
    Owned<RealVec> effectiveMobilities = zeroReals(constituentCount(chemSystem));

    // Ownership moves to the record only after all three vectors exist. An exception before this
    // point lets the Owned locals destroy what was made, and the record keeps its nulls.
    calcProps.ionicConcentrations = ionicConcentrations.release();
    calcProps.ionicMobilities = ionicMobilities.release();
    calcProps.effectiveMobilities = effectiveMobilities.release();
  });
}

void releaseCalculatedProperties(CalculatedProperties &calcProps) noexcept { releasePropertyVectors(calcProps); }

RetCode makeAnalyticalConcentrationsVec(RealVec *&acVec, const ChemicalSystem &chemSystem) noexcept
{
  acVec = nullptr;
  return runGuarded([&] { acVec = zeroReals(constituentCount(chemSystem)).release(); });
}

} // namespace Tarvex
} // namespace QORVET
