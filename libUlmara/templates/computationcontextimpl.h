#ifndef QORVET_ULMARA_TEMPLATES_COMPUTATIONCONTEXTIMPL_H
#define QORVET_ULMARA_TEMPLATES_COMPUTATIONCONTEXTIMPL_H

#include <cassert>
#include <cstddef>
#include <utility>
#include <vector>

#include <libQORVETShared/qorvetvisibility.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>
#include <libUlmara/computationcontext.h>
#include <libUlmara/templates/ion.h>
#include <libUlmara/templates/onsagerfuosspack.h>

namespace QORVET {
namespace Ulmara {

/*!
 * Ionic concentrations (mmol/L, indexed like the system's ionic forms) that a calculation reads:
 * the context's own array when it holds one, otherwise the vector of the CalculatedProperties.
 */
template <typename UlmaraReal>
class IonicConcentrationsView {
public:
  /*! \p fromProperties is read only when \p own is empty. */
  IonicConcentrationsView(const std::vector<UlmaraReal> &own, const RealVec *fromProperties) noexcept :
    m_own(own), m_fromProperties(fromProperties)
  {
  }

  size_t size() const noexcept { return m_own.empty() ? m_fromProperties->size() : m_own.size(); }

  UlmaraReal operator[](const size_t idx) const
  {
    return m_own.empty() ? UlmaraReal(m_fromProperties->elem(idx)) : m_own[idx];
  }

private:
  const std::vector<UlmaraReal> &m_own;
  const RealVec *const m_fromProperties;
};

/*!
 * The context of the ion-property calculations over the real type UlmaraReal.
 *
 * The exported functions use the instance over QORVETReal, whose contexts hold no concentrations
 * of their own. A caller that works in another precision makes an instance over its real type
 * with the concentrations it solved; the calculations then read those instead of the (rounded)
 * values of its CalculatedProperties.
 */
template <typename UlmaraReal>
class QORVET_TYPE_VISIBLE ComputationContextImpl : public ComputationContext {
public:
  using IonVec = std::vector<Ion<UlmaraReal>>;

  /*!
   * Context for \p chemSystem, which must outlive it. \p ionicConcentrations is either empty or
   * holds one value per ionic form of the system. Throws std::bad_alloc (or std::length_error)
   * when the ions or the work pack of DISABLE_THREAD_SAFETY cannot be allocated.
   */
  ComputationContextImpl(const Tarvex::ChemicalSystem &chemSystem, const Options options,
                         std::vector<UlmaraReal> ionicConcentrations = {}) :
    chemSystem(chemSystem),
    ions(makeIons<UlmaraReal>(chemSystem)),
    ionicConcentrations(std::move(ionicConcentrations)),
    m_isThreadUnsafe((options & DISABLE_THREAD_SAFETY) != 0)
  {
    assert(this->ionicConcentrations.empty() || this->ionicConcentrations.size() == chemSystem.ionicForms->size());
    if (m_isThreadUnsafe)
      prepareOnsagerFuossPack();
  }

  void destroy() const noexcept override { delete this; }

  /*!
   * The pack for one Onsager-Fuoss correction: the context's own one when thread safety is off,
   * otherwise a new pack for this call. Hand it to an OFPackReleaser, which frees a per-call pack
   * when the call ends. Throws std::bad_alloc (or std::length_error) when a new pack cannot be made.
   */
  OnsagerFuossPack<UlmaraReal> *onsagerFuossPack() const
  {
    if (m_isThreadUnsafe)
      return &m_onsFuoPack;
    return new OnsagerFuossPack<UlmaraReal>(ions.size(), true);
  }

  /*! The ionic concentrations that calculations with \p calcProps read. */
  IonicConcentrationsView<UlmaraReal> concentrations(const Tarvex::CalculatedProperties &calcProps) const noexcept
  {
    return IonicConcentrationsView<UlmaraReal>(ionicConcentrations, calcProps.ionicConcentrations);
  }

  const Tarvex::ChemicalSystem &chemSystem;
  const IonVec ions;
  /*! Empty, or one concentration per ionic form (mmol/L) that replaces calcProps' values. */
  const std::vector<UlmaraReal> ionicConcentrations;

protected:
  ~ComputationContextImpl() noexcept override = default;

private:
  void prepareOnsagerFuossPack() { m_onsFuoPack = OnsagerFuossPack<UlmaraReal>(ions.size(), false); }

  const bool m_isThreadUnsafe;
  // Scratch storage only: a correction through a read-only context still writes it, which is why
  // such a context serves one thread at a time.
  mutable OnsagerFuossPack<UlmaraReal> m_onsFuoPack;
};

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_COMPUTATIONCONTEXTIMPL_H
