/*
 * Frees a results tree level by level: a container's entries give up their names and child
 * containers first, then the container itself goes. teardownMap and teardownVec do the walk for
 * the type-checked containers, and the functions after them say what one entry owns. Partly built
 * nodes are accepted too, which resultsmaker.cpp relies on when an allocation fails midway.
 */
#include "results/resultsrelease.h"

#include <libQORVETShared/containers/skmapimpl.h>
#include <libQORVETShared/containers/vecimpl.h>

namespace QORVET {
namespace DRIMO {

namespace {

void destroyName(const FixedString *name) noexcept
{
  // A node released before its name was made still holds null here.
  if (name != nullptr)
    name->destroy();
}

/*! Calls \p release for every entry of \p map in key order, then frees the map. */
template <typename T, typename Release>
bool teardownMap(const SKMap<T> *map, Release release) noexcept
{
  // A null map fails the cast as well and gives false, so callers need no test of their own.
  const auto *impl = dynamic_cast<const SKMapImpl<T> *>(map);
  if (impl == nullptr)
    return false;
  for (const auto &entry : impl->cSTL())
    release(entry.second);
  // Last, because the entries just visited live inside the map.
  impl->destroy();
  return true;
}

/*! Calls \p release for every element of \p vec in order, then frees the vector. */
template <typename T, typename Release>
bool teardownVec(const Vec<T> *vec, Release release) noexcept
{
  const auto *impl = dynamic_cast<const VecImpl<T> *>(vec);
  if (impl == nullptr)
    return false;
  for (const T &element : impl->STL())
    release(element);
  impl->destroy();
  return true;
}

} // namespace

void releaseRForm(const RForm &form) noexcept
{
  // Null when makeForm fails before the ion list is attached.
  if (form.ions == nullptr)
    return;
  for (size_t idx = 0; idx < form.ions->size(); idx++)
    destroyName(form.ions->at(idx).name);
  form.ions->destroy();
}

void releaseRConstituent(const RConstituent &constituent) noexcept
{
  destroyName(constituent.name);
  teardownRFormMap(constituent.forms);
}

bool teardownRFormMap(const SKMap<RForm> *forms) noexcept
{
  return teardownMap(forms, releaseRForm);
}

bool teardownRConstituentMap(const SKMap<RConstituent> *composition) noexcept
{
  return teardownMap(composition, releaseRConstituent);
}

bool teardownREigenzoneVec(const Vec<REigenzone> *eigenzones) noexcept
{
  return teardownVec(eigenzones, [](const REigenzone &zone) { teardownRConstituentMap(zone.solution.composition); });
}

bool releaseRDissociationRatioVec(const Vec<RDissociationRatio> *ratios) noexcept
{
  return teardownVec(ratios, [](const RDissociationRatio &ratio) { destroyName(ratio.name); });
}

void releaseRDissociatedConstituent(const RDissociatedConstituent &analyte) noexcept
{
  destroyName(analyte.name);
  releaseRDissociationRatioVec(analyte.ratios);
}

bool teardownRDissociatedConstituentVec(const Vec<RDissociatedConstituent> *dissociation) noexcept
{
  return teardownVec(dissociation, releaseRDissociatedConstituent);
}

} // namespace DRIMO
} // namespace QORVET
