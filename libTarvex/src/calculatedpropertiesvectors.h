#ifndef QORVET_TARVEX_CALCULATEDPROPERTIESVECTORS_H
#define QORVET_TARVEX_CALCULATEDPROPERTIESVECTORS_H

// Pieces shared by the two ways of setting up a CalculatedProperties record.

#include <cstddef>

#include <libQORVETShared/owned.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace Tarvex {

/*! Number of ionic forms; 0 for a system without a form list. */
size_t ionicFormCount(const ChemicalSystem &chemSystem) noexcept;

/*! Number of constituents; 0 for a system without a constituent list. */
size_t constituentCount(const ChemicalSystem &chemSystem) noexcept;

/*! New growable vector of \p count zeros; throws Failure(E_NO_MEMORY). */
Owned<RealVec> zeroReals(const size_t count);

/*! Writes each form's limit mobility at its position; \p mobilities has one element per form. */
void presetLimitMobilities(RealVec &mobilities, const ChemicalSystem &chemSystem) noexcept;

/*! Destroys the effective mobilities, the ionic mobilities and the ionic concentrations and nulls them. */
void releasePropertyVectors(CalculatedProperties &calcProps) noexcept;

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_CALCULATEDPROPERTIESVECTORS_H
