/*
 * Creates contexts; the constructor allocates and may throw, so it runs inside guardedObject to
 * keep exceptions within this noexcept function.
 */
#include <libUlmara/computationcontext.h>

#include <libQORVETShared/internal/failureguard.h>

#include "contextcast.h"

namespace QORVET {
namespace Ulmara {

ComputationContext *makeComputationContext(const Tarvex::ChemicalSystem &chemSystem,
                                           const ComputationContext::Options options) noexcept
{
  return guardedObject([&] { return new ContextImpl(chemSystem, options); });
}

} // namespace Ulmara
} // namespace QORVET
