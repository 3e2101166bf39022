#ifndef QORVET_KELB_INTERNALS_NEWTONRAPHSON_H
#define QORVET_KELB_INTERNALS_NEWTONRAPHSON_H

#include <cstddef>
#include <cstdint>

#include <Eigen/LU>

#include <libQORVETShared/internal/vmath.h>

#include "alignedallocator.h"
#include "kelbrealtraits.h"

namespace QORVET {
namespace KELB {

/*!
 * Undamped Newton-Raphson iteration for F(x) = 0 on N unknowns, with the residual F and the
 * Jacobian J supplied by a derived class.
 *
 * Each step solves J dx = F by LU decomposition with partial pivoting and sets x = x - dx.
 * It stops with SUCCEEDED once the largest |F_i| is at most fPrecision (before the iteration
 * limit is looked at, so a residual that meets it at the limit still succeeds; the step of
 * that evaluation is not applied), with NO_CONVERGENCE after maxIterations updates, and with
 * STUCK at the 22nd consecutive step whose largest |dx_i| is at most xPrecision.
 *
 * The partial-pivoting LU does not report a singular Jacobian: a zero pivot turns the step
 * into infinite or NaN components. The step is applied as it is, and the next evaluation of F
 * is where the derived class must refuse a non-finite x (SolverInternal throws there).
 *
 * All work storage is allocated at construction; an iteration of the double instance
 * allocates nothing.
 */
template <typename KELBReal, InstructionSet ISet>
class NewtonRaphson {
public:
  enum class Status : int32_t {
    NONE = 0,
    CONTINUE = 1,
    SUCCEEDED = 2,
    NO_CONVERGENCE = 3,
    STUCK = 4,
    NO_SOLUTION = 5,
    ABORTED = 6
  };

  using VectorView = Eigen::Map<SolverVector<KELBReal>>;
  using MatrixView = Eigen::Map<SolverMatrix<KELBReal>>;

  /*! Throws std::bad_alloc when the work storage cannot be allocated. */
  explicit NewtonRaphson(const size_t N)
      : maxIterations(KELBRealTraits<KELBReal>::DEFAULT_MAX_ITERATIONS),
        xPrecision(KELBRealTraits<KELBReal>::newtonPrecision()),
        fPrecision(KELBRealTraits<KELBReal>::newtonPrecision()),
        m_status(Status::NONE),
        m_dxMin(0),
        m_dxMax(0),
        m_fMin(0),
        m_fMax(0),
        m_px(nullptr),
        m_f_raw(AlignedAllocator<KELBReal, ISet>::allocate(N)),
        m_j_raw(AlignedAllocator<KELBReal, ISet>::allocate(checkedSquare(N))),
        m_dx_raw(AlignedAllocator<KELBReal, ISet>::allocate(N)),
        m_f(m_f_raw.get(), static_cast<Eigen::Index>(N)),
        m_j(m_j_raw.get(), static_cast<Eigen::Index>(N), static_cast<Eigen::Index>(N)),
        m_dx(m_dx_raw.get(), static_cast<Eigen::Index>(N)),
        m_luCalc(static_cast<Eigen::Index>(N)),
        m_stuckCounter(0),
        m_iteration(0)
  {
  }

  virtual ~NewtonRaphson() = default;

  NewtonRaphson(const NewtonRaphson &) = delete;
  NewtonRaphson &operator=(const NewtonRaphson &) = delete;

  /*! Iterates on \p x in place until one of the stop rules holds. */
  void ASolve(VectorView *x)
  {
    m_px = x;
    m_iteration = 0;
    m_stuckCounter = 0;
    AInit();

    for (;;) {
      ACalculateF(m_f, *m_px);
      ACalculateJ(m_j, *m_px);

      m_luCalc.compute(m_j);
      m_dx = m_luCalc.solve(m_f);

      ZCalculateMeasures(m_dx, m_dxMin, m_dxMax);
      ZCalculateMeasures(m_f, m_fMin, m_fMax);

      if (m_fMax <= fPrecision) {
        m_status = Status::SUCCEEDED;
        return;
      }
      if (m_iteration >= maxIterations) {
        m_status = Status::NO_CONVERGENCE;
        return;
      }
      if (m_dxMax <= xPrecision) {
        if (m_stuckCounter > KELBRealTraits<KELBReal>::MAX_STUCK_STEPS) {
          m_status = Status::STUCK;
          return;
        }
        ++m_stuckCounter;
      } else {
        m_stuckCounter = 0;
      }

      m_status = Status::CONTINUE;
      ++m_iteration;
      *m_px -= m_dx;
    }
  }

  size_t GetIterations() const noexcept { return m_iteration; }
  Status GetStatus() const noexcept { return m_status; }
  const MatrixView &GetJ() const noexcept { return m_j; }
  const VectorView &GetdX() const noexcept { return m_dx; }
  const KELBReal &GetMaxdx() const noexcept { return m_dxMax; }
  const KELBReal &GetMindx() const noexcept { return m_dxMin; }
  const KELBReal &GetMaxF() const noexcept { return m_fMax; }
  const KELBReal &GetMinF() const noexcept { return m_fMin; }

protected:
  /*! Called once at the start of every ASolve. */
  virtual void AInit() {}

  /*! Fills the residual \p Fx for \p x. */
  virtual void ACalculateF(VectorView &Fx, const VectorView &x) = 0;

  /*! Fills the Jacobian \p Jx for \p x; always called right after ACalculateF for the same x. */
  virtual void ACalculateJ(MatrixView &Jx, const VectorView &x) = 0;

  /*! Work arrays of the derived class must follow the same precision rules as these. */
  void adoptWorkingPrecision()
  {
    const auto N = static_cast<size_t>(m_f.size());
    KELBRealTraits<KELBReal>::adoptWorkingPrecision(m_f_raw.get(), N);
    KELBRealTraits<KELBReal>::adoptWorkingPrecision(m_j_raw.get(), N * N);
    KELBRealTraits<KELBReal>::adoptWorkingPrecision(m_dx_raw.get(), N);
  }

  size_t maxIterations;
  const KELBReal xPrecision;
  const KELBReal fPrecision;

private:
  static size_t checkedSquare(const size_t N)
  {
    if (N != 0 && N > SIZE_MAX / N)
      throw std::bad_alloc();
    return N * N;
  }

  // Smallest and largest magnitude; a NaN component never replaces the first one's.
  template <typename View>
  static void ZCalculateMeasures(const View &v, KELBReal &min, KELBReal &max)
  {
    min = max = VMath::abs(v[0]);
    for (Eigen::Index i = 1; i < v.size(); ++i) {
      const KELBReal a = VMath::abs(v[i]);
      if (a > max)
        max = a;
      else if (a < min)
        min = a;
    }
  }

  Status m_status;
  KELBReal m_dxMin;
  KELBReal m_dxMax;
  KELBReal m_fMin;
  KELBReal m_fMax;
  VectorView *m_px;
  RawArrayPtr<KELBReal> m_f_raw;
  RawArrayPtr<KELBReal> m_j_raw;
  RawArrayPtr<KELBReal> m_dx_raw;
  VectorView m_f;
  MatrixView m_j;
  VectorView m_dx;
  Eigen::PartialPivLU<SolverMatrix<KELBReal>> m_luCalc;
  int32_t m_stuckCounter;
  size_t m_iteration;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_INTERNALS_NEWTONRAPHSON_H
