#ifndef QORVET_KELB_DERIVATIVES_UNPERTURBEDESTIMATE_H
#define QORVET_KELB_DERIVATIVES_UNPERTURBEDESTIMATE_H

#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <vector>

#include <libQORVETShared/vec.h>

#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*!
 * The safe estimate of a derivator's unperturbed system, remembered for the analytical
 * concentrations it was made at. Every derivative call starts its perturbed solves from that
 * estimate, and the calls around one solution (a model evaluation makes n first and n^2 cross
 * derivatives there) would otherwise run the same 665-bit bisection each time. It is kept as the
 * solves take it, as the logarithms of the estimated concentrations.
 *
 * An estimate is reused only for the very same bits of the analytical concentrations. The
 * estimator is deterministic at 665 bits, which the derivator skin sets on whichever thread
 * computes, so the shared estimate is bit for bit the one each call would make; it is handed out
 * as a constant vector that nobody writes again, and every copy keeps the precision of its
 * source.
 *
 * Any number of threads may ask at once. The first computes; those asking for the same
 * concentrations meanwhile wait for its result, or compute it again themselves if it failed.
 * While one estimate is being computed, a call for other concentrations computes its own and
 * leaves the memo alone; otherwise new concentrations take the place of the old ones.
 */
class UnperturbedEstimate {
public:
  /*! x = -log10 c of the estimated concentration c (mmol/L) of every variable of the equation system. */
  using Logarithms = std::vector<MPReal>;
  using Shared = std::shared_ptr<const Logarithms>;

  UnperturbedEstimate() = default;
  UnperturbedEstimate(const UnperturbedEstimate &) = delete;
  UnperturbedEstimate &operator=(const UnperturbedEstimate &) = delete;

  /*!
   * The estimate at \p analyticalConcentrations (mmol/L): the remembered one, or the one that
   * \p estimator (a callable returning Logarithms) makes. A failure of the estimator is
   * thrown, and nothing is remembered.
   */
  template <typename Estimator>
  Shared at(const RealVec &analyticalConcentrations, Estimator &&estimator);

  /*! Drops what is remembered; for a derivator that has been given another context. */
  void forget();

private:
  /*! Ends a computation of the remembered concentrations: publishes its estimate, or none. */
  class Computation {
  public:
    explicit Computation(UnperturbedEstimate &memo) noexcept : m_memo(memo) {}
    ~Computation();
    Computation(const Computation &) = delete;
    Computation &operator=(const Computation &) = delete;

    void publish(const Shared &estimate) noexcept { m_estimate = estimate; }

  private:
    UnperturbedEstimate &m_memo;
    Shared m_estimate;
  };

  /*! Whether the remembered concentrations are bit for bit \p analyticalConcentrations. */
  bool remembers(const RealVec &analyticalConcentrations) const noexcept;

  std::mutex m_mutex;
  std::condition_variable m_computed;
  std::vector<QORVETReal> m_concentrations;
  Shared m_estimate; /*!< of m_concentrations; null while it is computed or after a failure */
  bool m_computing = false;
};

template <typename Estimator>
UnperturbedEstimate::Shared UnperturbedEstimate::at(const RealVec &analyticalConcentrations, Estimator &&estimator)
{
  std::unique_lock<std::mutex> lock(m_mutex);
  m_computed.wait(lock, [&] { return !m_computing || !remembers(analyticalConcentrations); });
  if (m_estimate != nullptr && remembers(analyticalConcentrations))
    return m_estimate;
  if (m_computing) {
    lock.unlock();
    return std::make_shared<const Logarithms>(estimator());
  }

  m_estimate.reset();
  m_concentrations.assign(analyticalConcentrations.cdata(),
                          analyticalConcentrations.cdata() + analyticalConcentrations.size());
  m_computing = true;
  lock.unlock();

  Computation computation(*this);
  const Shared estimate = std::make_shared<const Logarithms>(estimator());
  computation.publish(estimate);
  return estimate;
}

inline UnperturbedEstimate::Computation::~Computation()
{
  {
    const std::lock_guard<std::mutex> lock(m_memo.m_mutex);
    m_memo.m_estimate = m_estimate;
    m_memo.m_computing = false;
  }
  m_memo.m_computed.notify_all();
}

inline void UnperturbedEstimate::forget()
{
  const std::lock_guard<std::mutex> lock(m_mutex);
  m_estimate.reset();
  m_concentrations.clear();
}

inline bool UnperturbedEstimate::remembers(const RealVec &analyticalConcentrations) const noexcept
{
  // The bits, not the values: equal values of other bits (0.0 and -0.0) are not taken to give
  // the same estimate.
  if (m_concentrations.size() != analyticalConcentrations.size())
    return false;
  return m_concentrations.empty() || std::memcmp(m_concentrations.data(), analyticalConcentrations.cdata(),
                                                 m_concentrations.size() * sizeof(QORVETReal)) == 0;
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_UNPERTURBEDESTIMATE_H
