/*
 * Frees input records from the outside in: a constituent releases its own strings and number
 * vectors, then releaseRecords walks its complex forms, their ligand groups and their ligand
 * forms. Each level frees its records' contents before the vector that holds them.
 */
#include <libQORVETShared/owned.h>

#include "inputownership.h"

namespace QORVET {
namespace Tarvex {

namespace {

template <typename T> void destroyIfPresent(const T *object) noexcept { DestroyDeleter<T>()(object); }

} // namespace

void releaseInLigandForm(const InLigandForm &form) noexcept
{
  destroyIfPresent(form.ligandName);
  destroyIfPresent(form.pBs);
  destroyIfPresent(form.mobilities);
}

void releaseInLigandGroup(const InLigandGroup &group) noexcept
{
  releaseRecords<InLigandForm, releaseInLigandForm>(group.ligands);
}

void releaseInComplexForm(const InComplexForm &form) noexcept
{
  releaseRecords<InLigandGroup, releaseInLigandGroup>(form.ligandGroups);
}

void releaseInConstituent(const InConstituent &inC) noexcept
{
  destroyIfPresent(inC.name);
  destroyIfPresent(inC.pKas);
  destroyIfPresent(inC.mobilities);
  // Complex forms may be null, which releaseRecords skips.
  releaseRecords<InComplexForm, releaseInComplexForm>(inC.complexForms);
}

void releaseInputData(const InConstituentVec *inVec) noexcept
{
  releaseRecords<InConstituent, releaseInConstituent>(inVec);
}

} // namespace Tarvex
} // namespace QORVET
