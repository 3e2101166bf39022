/*
 * Treats a set of corrections as a bit mask: setting ORs an item in, testing ANDs it, so 1 and 4
 * make 5, where 2 tests false.
 */
#include <libQORVETShared/nonidealitycorrections.h>

namespace QORVET {

NonidealityCorrections defaultNonidealityCorrections() noexcept { return 0; }

bool nonidealityCorrectionIsSet(const NonidealityCorrections corrections,
                                const NonidealityCorrectionsItems item) noexcept
{
  return (corrections & item) != 0;
}

void nonidealityCorrectionSet(NonidealityCorrections &corrections, const NonidealityCorrectionsItems item) noexcept
{
  corrections |= item;
}

} // namespace QORVET
