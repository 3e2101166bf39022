#ifndef QORVET_DRIMO_INTERNAL_TARVEXSUPPORT_H
#define QORVET_DRIMO_INTERNAL_TARVEXSUPPORT_H

// Owning handles of the composition library's records and the working records of a model step.

#include <memory>

#include <libQORVETShared/owned.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace DRIMO {

/*! Releases what the record holds, then frees the record. */
void chemicalSystemDeleter(Tarvex::ChemicalSystem *chemSystem) noexcept;
void calculatedPropertiesDeleter(Tarvex::CalculatedProperties *calcProps) noexcept;

template <auto deleter>
struct FunctionDeleter {
  template <typename T>
  void operator()(T *record) const noexcept
  {
    deleter(record);
  }
};

using ChemicalSystemPtr = std::unique_ptr<Tarvex::ChemicalSystem, FunctionDeleter<&chemicalSystemDeleter>>;
using CalculatedPropertiesPtr =
  std::unique_ptr<Tarvex::CalculatedProperties, FunctionDeleter<&calculatedPropertiesDeleter>>;

/*!
 * New vector of one zero analytical concentration (mmol/L) per constituent of \p chemSystem.
 * Throws std::bad_alloc when the composition library cannot make it.
 */
Owned<RealVec> makeAnalyticalConcentrationsVec(const Tarvex::ChemicalSystem &chemSystem);
Owned<RealVec> makeAnalyticalConcentrationsVec(const ChemicalSystemPtr &chemSystem);

/*!
 * New zero-filled record set up for \p chemSystem. Throws TarvexException with the code of the
 * composition library when it cannot be set up, std::bad_alloc when it cannot be allocated.
 */
CalculatedPropertiesPtr makeCalculatedProperties(const Tarvex::ChemicalSystem &chemSystem);

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_INTERNAL_TARVEXSUPPORT_H
