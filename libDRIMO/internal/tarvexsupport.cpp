/*
 * Ties the composition library's records to owning handles and turns its failure codes into
 * exceptions. The makers return handles that already own the new object, and the deleters run when
 * a record's handle lets go.
 */
#include "internal/tarvexsupport.h"

#include <new>

#include "internal/tarvexexception.h"

namespace QORVET {
namespace DRIMO {

void chemicalSystemDeleter(Tarvex::ChemicalSystem *chemSystem) noexcept
{
  if (chemSystem == nullptr)
    return;
  // The contents go first, because releasing them needs the record that delete then frees.
  Tarvex::releaseChemicalSystem(*chemSystem);
  delete chemSystem;
}

void calculatedPropertiesDeleter(Tarvex::CalculatedProperties *calcProps) noexcept
{
  if (calcProps == nullptr)
    return;
  Tarvex::releaseCalculatedProperties(*calcProps);
  delete calcProps;
}

Owned<RealVec> makeAnalyticalConcentrationsVec(const Tarvex::ChemicalSystem &chemSystem)
{
  RealVec *acVec = nullptr;
  if (Tarvex::makeAnalyticalConcentrationsVec(acVec, chemSystem) != ::QORVET::OK)
    throw std::bad_alloc();
  return Owned<RealVec>(acVec);
}

Owned<RealVec> makeAnalyticalConcentrationsVec(const ChemicalSystemPtr &chemSystem)
{
  return makeAnalyticalConcentrationsVec(*chemSystem);
}

CalculatedPropertiesPtr makeCalculatedProperties(const Tarvex::ChemicalSystem &chemSystem)
{
  // Owned before set-up starts, so the throw below still passes the record through
  // calculatedPropertiesDeleter.
  CalculatedPropertiesPtr calcProps(new Tarvex::CalculatedProperties{});
  const ::QORVET::RetCode tRet = Tarvex::initializeCalculatedProperties(*calcProps, chemSystem);
  if (tRet != ::QORVET::OK)
    throw TarvexException("Cannot initialize CalculatedProperties", tRet);
  return calcProps;
}

} // namespace DRIMO
} // namespace QORVET
