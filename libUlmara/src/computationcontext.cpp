#include <libUlmara/computationcontext.h>

#include <new>
#include <stdexcept>

#include "contextcast.h"

namespace QORVET {
namespace Ulmara {

ComputationContext *makeComputationContext(const Tarvex::ChemicalSystem &chemSystem,
                                           const ComputationContext::Options options) noexcept
{
  try {
    return new ContextImpl(chemSystem, options);
  } catch (const std::bad_alloc &) {
    return nullptr;
  } catch (const std::length_error &) {
    return nullptr;
  }
}

} // namespace Ulmara
} // namespace QORVET
