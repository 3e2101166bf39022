/*
 * Exercises the NewtonRaphson base class on two-variable systems, in double and in multiple
 * precision. Small subclasses supply the residual and the Jacobian by overriding ACalculateF and
 * ACalculateJ, which the base calls back during ASolve. The fixture owns the vector that is
 * iterated in place, so a test reads the solution from m_x and the outcome from GetStatus and
 * GetIterations.
 */
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>

#include "internals/newtonraphson.h"
#include "kelbsystems.h"

using namespace QORVET::KELB;
using kelb_tests::RealTypeTest;

namespace {

template <typename KELBReal>
bool isFinite(const KELBReal &v)
{
  return !QORVET::VMath::isinf(v) && !QORVET::VMath::isnan(v);
}

// A constant residual F, a multiple of the residual bound, with the Jacobian S times the
// identity: every step is F / S and the residual never changes, so only the stop rules end the
// iteration.
template <typename KELBReal>
class ConstantSystem : public NewtonRaphson<KELBReal, GENERIC> {
  using Base = NewtonRaphson<KELBReal, GENERIC>;

public:
  // Base is constructed before the members, so fPrecision can already scale the residual here.
  ConstantSystem(const double residualInBounds, const double slope, const size_t maxIterations)
      : Base(2), m_residual(this->fPrecision * residualInBounds), m_slope(slope)
  {
    this->maxIterations = maxIterations;
  }

protected:
  void ACalculateF(typename Base::VectorView &Fx, const typename Base::VectorView &x) override
  {
    // Throwing is what gets a run with a non-finite step out of ASolve; the constant residual
    // alone would not show it.
    for (Eigen::Index i = 0; i < x.size(); ++i) {
      if (!isFinite(x[i]))
        throw std::domain_error("non-finite variable");
    }
    Fx.setConstant(m_residual);
  }

  void ACalculateJ(typename Base::MatrixView &Jx, const typename Base::VectorView &) override
  {
    // Only the diagonal is assigned next, so the other elements have to be cleared first.
    Jx.setZero();
    Jx.diagonal().setConstant(m_slope);
  }

private:
  const KELBReal m_residual;
  const KELBReal m_slope;
};

// x_i^2 = 4 from x = 3: quadratic convergence to 2.
template <typename KELBReal>
class SquareRoot : public NewtonRaphson<KELBReal, GENERIC> {
  using Base = NewtonRaphson<KELBReal, GENERIC>;

public:
  SquareRoot() : Base(2) {}

protected:
  void ACalculateF(typename Base::VectorView &Fx, const typename Base::VectorView &x) override
  {
    Fx = x.cwiseProduct(x).array() - 4;
  }

  void ACalculateJ(typename Base::MatrixView &Jx, const typename Base::VectorView &x) override
  {
    Jx.setZero();
    // Derivative of x^2: at x = 3, F = 5 and J = 6, so the first step leads to 3 - 5/6 = 2.167.
    Jx.diagonal() = 2 * x;
  }
};

} // namespace

template <typename KELBReal>
class NewtonRaphsonTest : public RealTypeTest<KELBReal> {
protected:
  using Status = typename NewtonRaphson<KELBReal, GENERIC>::Status;
  using View = typename NewtonRaphson<KELBReal, GENERIC>::VectorView;

  NewtonRaphsonTest() : m_x(m_storage.data(), 2) {}

  void solve(NewtonRaphson<KELBReal, GENERIC> &system, const double start)
  {
    m_x.setConstant(start);
    system.ASolve(&m_x);
  }

  // Must stay declared before m_x, which points into it.
  std::array<KELBReal, 2> m_storage;
  View m_x;
};
TYPED_TEST_SUITE(NewtonRaphsonTest, kelb_tests::RealTypes, kelb_tests::RealTypeNames);

TYPED_TEST(NewtonRaphsonTest, ConvergesQuadratically)
{
  SquareRoot<TypeParam> system;
  this->solve(system, 3.0);
  EXPECT_EQ(system.GetStatus(), TestFixture::Status::SUCCEEDED);
  EXPECT_NEAR(toDouble(this->m_x[0]), 2.0, 1e-15);
  // The error shrinks roughly as e^2 / 4: 1, 0.17, 0.0064, 1e-5. Merely linear convergence would
  // need more than ten steps.
  EXPECT_LE(system.GetIterations(), 10u);
}

// The stop rules, in the order the iteration tests them.
TYPED_TEST(NewtonRaphsonTest, StopRules)
{
  using Status = typename TestFixture::Status;
  const struct {
    const char *what;
    double residualInBounds;
    // Sets the step size: a residual of 2 bounds moves x by 2 bounds at slope 1, but by 2e-6
    // bounds at 1e6.
    double slope;
    // With 0 the starting point is still evaluated, so a residual within the bound succeeds
    // without an update.
    size_t maxIterations;
    Status status;
    size_t iterations;
  } table[] = {
      {"residual exactly at the bound, at the limit", 1.0, 1.0, 0, Status::SUCCEEDED, 0},
      {"no update allowed", 2.0, 1.0, 0, Status::NO_CONVERGENCE, 0},
      {"large steps until the limit", 2.0, 1.0, 7, Status::NO_CONVERGENCE, 7},
      {"small steps: the 22nd in a row ends it", 2.0, 1e6, 1000, Status::STUCK, 21},
  };
  for (const auto &row : table) {
    ConstantSystem<TypeParam> system(row.residualInBounds, row.slope, row.maxIterations);
    this->solve(system, 1.0);
    EXPECT_EQ(system.GetStatus(), row.status) << row.what;
    EXPECT_EQ(system.GetIterations(), row.iterations) << row.what;
  }
}

// The partial-pivoting LU does not report a singular Jacobian; its step is non-finite and the
// next evaluation sees it.
TYPED_TEST(NewtonRaphsonTest, SingularJacobianGivesNonFiniteStep)
{
  ConstantSystem<TypeParam> system(1e6, 0.0, 1000);
  EXPECT_THROW(this->solve(system, 1.0), std::domain_error);
  // The update that made x non-finite is counted before the next evaluation throws.
  EXPECT_EQ(system.GetIterations(), 1u);
  EXPECT_FALSE(isFinite(this->m_x[0]));
}
