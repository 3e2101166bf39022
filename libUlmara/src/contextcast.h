#ifndef QORVET_ULMARA_CONTEXTCAST_H
#define QORVET_ULMARA_CONTEXTCAST_H

#include <libQORVETShared/qorvetreal.h>
#include <libUlmara/computationcontext.h>
#include <libUlmara/templates/computationcontextimpl.h>

namespace QORVET {
namespace Ulmara {

using ContextImpl = ComputationContextImpl<QORVETReal>;

/*! \p ctx as a context of this library, or null when it is null or of another implementation. */
inline const ContextImpl *asContextImpl(const ComputationContext *ctx) noexcept
{
  return dynamic_cast<const ContextImpl *>(ctx);
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_CONTEXTCAST_H
