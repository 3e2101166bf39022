/*
 * Creates the empty vectors for each level of the input description; the argument reserves room
 * only, so records must still be appended, as copyRecords does after passing the source's size.
 */
#include <libQORVETShared/containers/vecimpl.h>
#include <libTarvex/inputdescription.h>

namespace QORVET {
namespace Tarvex {

InConstituentVec *createInConstituentVec(const size_t reserve) noexcept
{
  return createQORVETVec<InConstituent>(reserve);
}

InCFVec *createInCFVec(const size_t reserve) noexcept { return createQORVETVec<InComplexForm>(reserve); }

InLGVec *createInLGVec(const size_t reserve) noexcept { return createQORVETVec<InLigandGroup>(reserve); }

InLFVec *createInLFVec(const size_t reserve) noexcept { return createQORVETVec<InLigandForm>(reserve); }

} // namespace Tarvex
} // namespace QORVET
