#ifndef QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSPACK_H
#define QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSPACK_H

#include <cstddef>
#include <utility>
#include <vector>

#include <Eigen/Core>

namespace QORVET {
namespace Ulmara {

/*!
 * Work storage of one Onsager-Fuoss correction over N ions. Every correction overwrites all of
 * it before use, so nothing carries over between calls.
 *
 * A pack made for one call (releaseOnFinalize) must be allocated with new; finalize() then
 * deletes it. A pack without the flag is owned as an ordinary object and finalize() leaves it be.
 */
template <typename UlmaraReal>
class OnsagerFuossPack {
public:
  using Matrix = Eigen::Matrix<UlmaraReal, Eigen::Dynamic, Eigen::Dynamic>;

  /*! An empty pack, for a context that makes its packs per call. */
  OnsagerFuossPack() noexcept : m_releaseOnFinalize(false) {}

  /*! A pack for \p N ions; throws std::bad_alloc (or std::length_error) when it cannot be made. */
  OnsagerFuossPack(const size_t N, const bool releaseOnFinalize) :
    R(static_cast<Eigen::Index>(N), SERIES_LENGTH),
    H(static_cast<Eigen::Index>(N), static_cast<Eigen::Index>(N)),
    mu_I(N, UlmaraReal(0)),
    m_releaseOnFinalize(releaseOnFinalize)
  {
  }

  OnsagerFuossPack(const OnsagerFuossPack &) = delete;
  OnsagerFuossPack &operator=(const OnsagerFuossPack &) = delete;

  /*!
   * Takes over the storage of \p other. The flag stays this pack's own: it tells how this object
   * was allocated, not what it holds.
   */
  OnsagerFuossPack &operator=(OnsagerFuossPack &&other)
  {
    R = std::move(other.R);
    H = std::move(other.H);
    mu_I = std::move(other.mu_I);
    return *this;
  }

  /*! Ends the use of the pack in one call: a pack made for that call is deleted. */
  void finalize() noexcept
  {
    if (m_releaseOnFinalize)
      delete this;
  }

  /*! Number of terms of the relaxation series, one column of R each. */
  static constexpr Eigen::Index SERIES_LENGTH = 6;

  Matrix R;                     /*!< N x 6: column n holds the series vector of order n */
  Matrix H;                     /*!< N x N interaction matrix */
  std::vector<UlmaraReal> mu_I; /*!< ionic-strength fraction of every ion */
  const bool m_releaseOnFinalize;
};

/*! Scope guard that finalizes the pack of one correction when the call ends; null is allowed. */
template <typename UlmaraReal>
class OFPackReleaser {
public:
  explicit OFPackReleaser(OnsagerFuossPack<UlmaraReal> *pack) noexcept : m_pack(pack) {}
  ~OFPackReleaser()
  {
    if (m_pack != nullptr)
      m_pack->finalize();
  }

  OFPackReleaser(const OFPackReleaser &) = delete;
  OFPackReleaser &operator=(const OFPackReleaser &) = delete;

private:
  OnsagerFuossPack<UlmaraReal> *const m_pack;
};

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSPACK_H
