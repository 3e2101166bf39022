#ifndef QORVET_ULMARA_COMPUTATIONCONTEXT_H
#define QORVET_ULMARA_COMPUTATIONCONTEXT_H

#include <cstdint>

#include <libQORVETShared/qorvetvisibility.h>
#include <libTarvex/chemicalsystem.h>
#include <libUlmara/libulmara_export.h>

namespace QORVET {
namespace Ulmara {

/*!
 * What the ion-property functions prepare once per chemical system: the list of its ions and,
 * for a single-thread context, the work storage of the Onsager-Fuoss correction.
 *
 * Made by makeComputationContext() after makeComposition() and freed with destroy() before
 * releaseChemicalSystem(); the system must outlive the context.
 */
class QORVET_TYPE_VISIBLE ComputationContext {
public:
  enum Options : int32_t {
    NONE = 0,                 /*!< thread-safe: every mobility correction makes its own work storage */
    DISABLE_THREAD_SAFETY = 1 /*!< one work storage for all corrections; one thread at a time */
  };

  virtual void destroy() const noexcept = 0;

  static Options defaultOptions() noexcept { return NONE; }

protected:
  virtual ~ComputationContext() noexcept = default;
};

/*!
 * New context for \p chemSystem, which it keeps a reference to; null when it (or the work
 * storage that DISABLE_THREAD_SAFETY asks for) cannot be allocated.
 */
LIBULMARA_EXPORT ComputationContext *makeComputationContext(const Tarvex::ChemicalSystem &chemSystem,
                                                            const ComputationContext::Options options) noexcept;

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_COMPUTATIONCONTEXT_H
