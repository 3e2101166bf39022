/*
 * Counts a chemical system's lists, creates zero-filled real vectors, presets mobilities and frees
 * result vectors; the counts treat a null list as empty, so a loop bounded by them never touches a
 * missing list.
 */
#include "calculatedpropertiesvectors.h"

#include "failure.h"

namespace QORVET {
namespace Tarvex {

namespace {

template <typename T> size_t countOf(const Vec<T> *vec) noexcept { return vec == nullptr ? 0 : vec->size(); }

// Takes the pointer by reference so that the caller's own field is nulled and cannot dangle.
void destroyAndNull(RealVec *&vec) noexcept
{
  DestroyDeleter<RealVec>()(vec);
  vec = nullptr;
}

} // namespace

size_t ionicFormCount(const ChemicalSystem &chemSystem) noexcept { return countOf(chemSystem.ionicForms); }

size_t constituentCount(const ChemicalSystem &chemSystem) noexcept { return countOf(chemSystem.constituents); }

Owned<RealVec> zeroReals(const size_t count)
{
  Owned<RealVec> reals(allocated(createRealVec(count)));
  // A failed resize throws, and the owner frees the vector while unwinding.
  ensureOK(reals->resize(count));
  return reals;
}

void presetLimitMobilities(RealVec &mobilities, const ChemicalSystem &chemSystem) noexcept
{
  for (size_t idx = 0; idx < ionicFormCount(chemSystem); ++idx)
    mobilities[idx] = chemSystem.ionicForms->elem(idx)->limitMobility;
}

void releasePropertyVectors(CalculatedProperties &calcProps) noexcept
{
  destroyAndNull(calcProps.effectiveMobilities);
  destroyAndNull(calcProps.ionicMobilities);
  destroyAndNull(calcProps.ionicConcentrations);
}

} // namespace Tarvex
} // namespace QORVET
