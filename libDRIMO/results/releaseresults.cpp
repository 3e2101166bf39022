#include <libDRIMO/czeresults.h>

#include "results/resultsrelease.h"

namespace QORVET {
namespace DRIMO {

namespace {

/*! Tears \p member down and forgets it when it was this library's own. */
template <typename T, typename Teardown>
void releaseMember(T *&member, Teardown teardown) noexcept
{
  if (teardown(member))
    member = nullptr;
}

} // namespace

void releaseResults(Results &results) noexcept
{
  releaseMember(results.BGEProperties.composition, teardownRConstituentMap);
  releaseMember(results.eigenzones, teardownREigenzoneVec);
  releaseMember(results.analytesDissociation, teardownRDissociatedConstituentVec);
}

} // namespace DRIMO
} // namespace QORVET
