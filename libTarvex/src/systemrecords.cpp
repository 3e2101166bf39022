/*
 * Frees single records of a chemical system, members first and then the record itself, for both
 * the owning pointers and the final release.
 */
#include "systemrecords.h"

#include <libQORVETShared/owned.h>

namespace QORVET {
namespace Tarvex {

void destroyIonicForm(const IonicForm *form) noexcept
{
  if (form == nullptr)
    return;
  // Only forms of type CONSTITUENT have their name freed here; a name set on another type would
  // stay allocated.
  if (form->ifType == CONSTITUENT)
    DestroyDeleter<FixedString>()(form->name);
  DestroyDeleter<ContainedLigandIonicFormVec>()(form->containedLigandIFs);
  delete form;
}

void destroyConstituent(const Constituent *constituent) noexcept
{
  if (constituent == nullptr)
    return;
  DestroyDeleter<FixedString>()(constituent->name);
  DestroyDeleter<IonicFormVec>()(constituent->ionicForms);
  DestroyDeleter<RealVec>()(constituent->pKas);
  DestroyDeleter<RealVec>()(constituent->limitMobilities);
  delete constituent;
}

} // namespace Tarvex
} // namespace QORVET
