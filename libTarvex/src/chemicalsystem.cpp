#include <libTarvex/chemicalsystem.h>

#include <libQORVETShared/containers/skmapimpl.h>
#include <libQORVETShared/containers/vecimpl.h>
#include <libQORVETShared/owned.h>

#include "compositionbuilder.h"
#include "failure.h"

namespace QORVET {
namespace Tarvex {

namespace {

/*! New empty map stored in \p slot at once, so that the system owns it from the start. */
SKMapImpl<uint32_t> &createMapIn(ConcentrationSKMap *&slot)
{
  SKMapImpl<uint32_t> *map = allocated(createSKMap<uint32_t>());
  slot = map;
  return *map;
}

/*! Enters \p name with \p index; false, and the first index kept, when the name is present. */
bool enterName(SKMapImpl<uint32_t> &map, const FixedString &name, const size_t index)
{
  return map.STL().emplace(name.c_str(), static_cast<uint32_t>(index)).second;
}

/*! Every item's index is its position in its list; the maps find the items by name. */
void enterIndices(ChemicalSystem &system)
{
  SKMapImpl<uint32_t> &analyticalConcentrations = createMapIn(system.analyticalConcentrationsByName);
  SKMapImpl<uint32_t> &effectiveMobilities = createMapIn(system.effectiveMobilitiesByName);
  SKMapImpl<uint32_t> &ionicConcentrations = createMapIn(system.ionicConcentrationsByName);
  SKMapImpl<uint32_t> &ionicMobilities = createMapIn(system.ionicMobilitiesByName);

  for (size_t idx = 0; idx < system.ionicForms->size(); ++idx) {
    IonicForm &form = *(*system.ionicForms)[idx];
    form.ionicConcentrationIndex = idx;
    form.ionicMobilityIndex = idx;
    if (form.ifType != CONSTITUENT)
      continue; // H+ and OH- have no name
    // Everything downstream finds forms by name: a plain form of one constituent named as
    // another's complex (an acid "Zn(2)Cl" beside zinc chloride) would take the complex's place.
    ensure(enterName(ionicConcentrations, *form.name, idx), E_DUPLICIT_CONSTITUENTS);
    enterName(ionicMobilities, *form.name, idx);
  }

  for (size_t idx = 0; idx < system.constituents->size(); ++idx) {
    Constituent &constituent = *(*system.constituents)[idx];
    constituent.analyticalConcentrationIndex = idx;
    constituent.effectiveMobilityIndex = idx;
    enterName(effectiveMobilities, *constituent.name, idx);
    enterName(analyticalConcentrations, *constituent.name, idx);
  }
}

void buildChemicalSystem(ChemicalSystem &system, const InConstituentVec &input)
{
  system.constituents = allocated(createQORVETVec<Constituent *>(input.size()));
  system.ionicForms = allocated(createQORVETVec<IonicForm *>(0));

  CompositionBuilder builder(input);
  builder.build();
  builder.assembleInto(system);
  enterIndices(system);
}

template <typename T> void destroyAndNull(T *&object) noexcept
{
  DestroyDeleter<T>()(object);
  object = nullptr;
}

/*! Frees every element of a list that owns them, then the list. */
template <typename T> void destroyListAndNull(Vec<T *> *&list, void (*destroyElement)(const T *) noexcept) noexcept
{
  if (list == nullptr)
    return;
  for (size_t idx = 0; idx < list->size(); ++idx)
    destroyElement(list->elem(idx));
  destroyAndNull(list);
}

} // namespace

RetCode makeComposition(ChemicalSystem &chemSystem, CalculatedProperties &calcProps,
                        const InConstituentVec *inputData) noexcept
{
  chemSystem = ChemicalSystem{};
  calcProps = CalculatedProperties{};
  if (dynamic_cast<const VecImpl<InConstituent> *>(inputData) == nullptr)
    return E_INVALID_ARGUMENT;

  ChemicalSystem system{};
  CalculatedProperties properties{};
  const RetCode tRet = runGuarded([&] {
    buildChemicalSystem(system, *inputData);
    ensureOK(initializeCalculatedProperties(properties, system));
  });
  if (tRet != OK) {
    releaseChemicalSystem(system);
    return tRet;
  }

  chemSystem = system;
  calcProps = properties;
  return OK;
}

void releaseChemicalSystem(ChemicalSystem &chemSystem) noexcept
{
  destroyListAndNull(chemSystem.ionicForms, destroyIonicForm);
  destroyListAndNull(chemSystem.constituents, destroyConstituent);
  destroyAndNull(chemSystem.analyticalConcentrationsByName);
  destroyAndNull(chemSystem.effectiveMobilitiesByName);
  destroyAndNull(chemSystem.ionicConcentrationsByName);
  destroyAndNull(chemSystem.ionicMobilitiesByName);
}

} // namespace Tarvex
} // namespace QORVET
