/*
 * Checks the equation solver on small chemical systems whose results are known by hand, or can be
 * tested through balances, activities or numerical derivatives. A solution made by makeSolution
 * holds the analytical concentrations and the properties. The solver takes its starting
 * concentrations and ionic strength from those properties and writes its result back to them, so
 * both must be set, by hand or through estimateAndSolve, before a solve. The typed tests run for
 * the number types in RealTypes, while the HighPrecisionTest cases look at MPReal alone, against
 * double and for the precision of its numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kelbsystems.h"
#include "kelbsolvers.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace kelb_tests;

template <typename KELBReal>
class SolverInternalTest : public RealTypeTest<KELBReal> {};
TYPED_TEST_SUITE(SolverInternalTest, RealTypes, RealTypeNames);

TYPED_TEST(SolverInternalTest, PureWaterInOneUpdate)
{
  const auto water = makeSolution({});
  const SolverOf<TypeParam> solver(*water, false);
  // With H and OH equal, the linearised charge balance moves both logarithms by the same amount,
  // and the water equation is already linear in logarithms. From -log10 c = 0 the two must add up
  // to 8, so one step takes each to 4, which is 1e-4 mmol/L.
  water->setIonicConcentration(0, 1.0);
  water->setIonicConcentration(1, 1.0);

  SolverIterations iterations{0, 0};
  ASSERT_EQ(solver->solve(water->analytical, water->props, 1000, &iterations), OK);
  EXPECT_NEAR(water->props.ionicConcentrations->at(0), 1e-4, 1e-16);
  EXPECT_NEAR(water->props.ionicConcentrations->at(1), 1e-4, 1e-16);
  // Concentrations are in mmol/L but ionic strength is in mol/L: (1e-4 + 1e-4) / 2 / 1000 = 1e-7.
  EXPECT_NEAR(water->props.ionicStrength, 1e-7, 1e-19);
  EXPECT_EQ(iterations.outer, 1u);
  EXPECT_EQ(iterations.total, 1u);
}

TYPED_TEST(SolverInternalTest, RefusedStarts)
{
  const auto solution = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const struct {
    const char *what;
    bool debyeHuckel;
    double startH;
    double startIonicStrength;
    size_t iterations;
    RetCode expected;
  } table[] = {
      {"a zero start concentration", false, 0.0, 0.0, 1000, E_NRS_FAILURE},
      {"a negative start concentration", false, -1.0, 0.0, 1000, E_NRS_FAILURE},
      {"activities from a zero ionic strength", true, 1.0, 0.0, 1000, E_INVALID_ARGUMENT},
      {"activities from a NaN ionic strength", true, 1.0, std::nan(""), 1000, E_NRS_FAILURE},
      {"no update allowed", false, 1.0, 0.0, 0, E_NRS_NO_CONVERGENCE},
  };
  for (const auto &row : table) {
    const SolverOf<TypeParam> solver(*solution, row.debyeHuckel);
    // The rows share one solution, so each sets its whole start again. The form at index 1 keeps
    // exactly 1.0, which the check after the solve relies on.
    for (size_t i = 0; i < solution->props.ionicConcentrations->size(); ++i)
      solution->setIonicConcentration(i, 1.0);
    solution->setIonicConcentration(0, row.startH);
    solution->props.ionicStrength = row.startIonicStrength;

    // Arbitrary counts that a solve would hardly produce, so any write to them on a failed solve
    // shows up below, even when the iteration limit was the cause.
    SolverIterations iterations{123, 456};
    EXPECT_EQ(solver->solve(solution->analytical, solution->props, row.iterations, &iterations), row.expected)
        << row.what;
    EXPECT_EQ(solution->props.ionicConcentrations->at(0), row.startH) << row.what << ": result written";
    EXPECT_EQ(solution->props.ionicConcentrations->at(1), 1.0) << row.what << ": result written";
    const double I = solution->props.ionicStrength;
    // NaN is unequal to itself, so an untouched NaN start needs its own test.
    EXPECT_TRUE(I == row.startIonicStrength || (std::isnan(I) && std::isnan(row.startIonicStrength)))
        << row.what << ": ionic strength written";
    EXPECT_EQ(iterations.outer, 123u) << row.what;
    EXPECT_EQ(iterations.total, 456u) << row.what;
  }
}

// M(1) 1, Cl 1, neutral L 10 mmol/L, c(ML) = 0.1 c(M) c(L): 0.1 y^2 - 2.1 y + 1 = 0 for
// y = c(ML), y = (2.1 - sqrt(4.01)) / 0.2.
TYPED_TEST(SolverInternalTest, Complexation)
{
  const auto solution =
      makeSolution({{metalWithNeutralLigand(), 1.0}, {neutralLigand(), 10.0}, {chloride(), 1.0}});
  const SolverOf<TypeParam> solver(*solution, false);
  ASSERT_EQ(estimateAndSolve(*solver, *solution), OK);

  const RealVec &c = *solution->props.ionicConcentrations;
  // Free M is 1 - y and free L is 10 - y. The other root of the quadratic, about 20.5, would
  // exceed the total of M.
  EXPECT_NEAR(c.at(solution->form("M(1)")), 0.5124921972503929, 1e-13);
  EXPECT_NEAR(c.at(solution->form("M(1)L(0)")), 0.4875078027496071, 1e-13);
  EXPECT_NEAR(c.at(solution->form("L(0)")), 9.512492197250393, 1e-12);
  // M(1) and M(1)L(0) both carry one positive charge, so together they balance the chloride
  // however much complex forms. H and OH stay equal.
  EXPECT_NEAR(pHOf(*solution, false), 7.0, 1e-10);
  expectBalances(*solution);
}

// For a complex built on a complex the constant relates activities:
// log10 a(ZnCl2) = log10 a(ZnCl) + log10 a(Cl) - (pB + 3), a = gamma c.
TYPED_TEST(SolverInternalTest, ConsecutiveComplexUsesItsAncestorsActivity)
{
  const auto solution = makeSolution({{zincChloride(), 1.0}, {chloride(), 2.0}});
  const SolverOf<TypeParam> solver(*solution, true);
  ASSERT_EQ(estimateAndSolve(*solver, *solution), OK);
  expectBalances(*solution);

  const double I = solution->props.ionicStrength;
  const RealVec &c = *solution->props.ionicConcentrations;
  const auto log10Activity = [&](const char *form, const int charge) {
    return std::log10(PhChConsts::activityCoefficient(I, charge) * c.at(solution->form(form)));
  };
  // The last pass used coefficients of the previous ionic strength, 1e-5 close to these.
  EXPECT_NEAR(log10Activity("Zn(2)Cl(-1)", 1), log10Activity("Zn(2)", 2) + log10Activity("Cl(-1)", -1) - (-2.0 + 3),
              1e-4);
  EXPECT_NEAR(log10Activity("Zn(2)Cl(-1)2", 0),
              log10Activity("Zn(2)Cl(-1)", 1) + log10Activity("Cl(-1)", -1) - (-1.5 + 3), 1e-4);
}

// Every entry of the Jacobian against a central difference of the residual, on a system with
// acid-base forms, charged complexes and activities.
TYPED_TEST(SolverInternalTest, JacobianMatchesResidual)
{
  using R = TypeParam;
  using View = typename SolverInternal<R, GENERIC>::VectorView;
  using MatrixView = typename SolverInternal<R, GENERIC>::MatrixView;

  const auto solution = makeSolution({{zincChloride(), 1.0}, {chloride(), 2.0}, {aceticAcid(), 3.0}});
  const SolverOf<TypeParam> solver(*solution, true);
  ASSERT_EQ(estimateAndSolve(*solver, *solution), OK);
  // The kept equation system still holds the analytical concentrations of that solve.
  const auto &impl = solver.impl();
  SolverInternal<R, GENERIC> &internal = *impl.unsafe()->internal;

  // Must come before the numbers below, since a multiple-precision value takes the default
  // precision in force when it is made.
  const NumericPrecisionSetter<R> precision;
  const auto N = static_cast<Eigen::Index>(impl.contextImpl().concentrationCount());
  // A central difference errs by about h^2 from truncation and by the rounding unit over h. For
  // double that is near 1e-12 and 1e-10, both well under the tolerance.
  R h = 1e-6;
  double tolerance = 1e-7;
  if constexpr (TestFixture::isMultiplePrecision()) {
    h = MPReal("1e-40");
    // Both sides are compared after conversion to double, so for entries of ordinary size this
    // demands the same double.
    tolerance = 1e-30;
  }

  SolverVector<R> x(N), fPlus(N), fMinus(N), f(N);
  SolverMatrix<R> J(N, N);
  for (Eigen::Index i = 0; i < N; ++i)
    x[i] = -VMath::log10(R(solution->props.ionicConcentrations->at(static_cast<size_t>(i))));
  // The variables are negative logarithms, so adding 0.3 roughly halves this concentration.
  x[2] += R(0.3); // away from the solution, where the balance rows are not zero

  View fView(f.data(), N), xView(x.data(), N);
  MatrixView jView(J.data(), N, N);
  internal.ACalculateF(fView, xView);
  internal.ACalculateJ(jView, xView);

  for (Eigen::Index v = 0; v < N; ++v) {
    // A fresh copy for each column, so that only variable v differs from x. The view shares the
    // storage of xs and therefore sees the changes made to xs[v] after it was created.
    SolverVector<R> xs = x;
    View fp(fPlus.data(), N), fm(fMinus.data(), N), xsView(xs.data(), N);
    xs[v] = x[v] + h;
    internal.ACalculateF(fp, xsView);
    xs[v] = x[v] - h;
    internal.ACalculateF(fm, xsView);
    for (Eigen::Index r = 0; r < N; ++r) {
      const double numeric = toDouble((fPlus[r] - fMinus[r]) / (2 * h));
      EXPECT_NEAR(toDouble(J(r, v)), numeric, tolerance * std::max(1.0, std::abs(numeric))) << r << ", " << v;
    }
  }
}

namespace {

// The multiple-precision runs start from a caller's default precision of 100 bits.
class HighPrecisionTest : public RealTypeTest<MPReal> {};

} // namespace

TEST_F(HighPrecisionTest, AgreesWithDouble)
{
  std::vector<ReferenceBuffer> cases = bufferCases();
  // Only the name, the doses and the activity switch of a row are read in this test, so the
  // trailing zeros play no part.
  cases.push_back({"complexation", {{metalWithNeutralLigand(), 1.0}, {neutralLigand(), 10.0}, {chloride(), 1.0}}, false, 0, 0});
  cases.push_back({"consecutive complexes, DH", {{zincChloride(), 1.0}, {chloride(), 2.0}}, true, 0, 0});

  for (const ReferenceBuffer &row : cases) {
    // Each number type gets its own solution, because a solve overwrites the concentrations it
    // started from.
    const auto inDouble = makeSolution(row.doses);
    const auto inHighPrecision = makeSolution(row.doses);
    const SolverOf<double> doubleSolver(*inDouble, row.debyeHuckel);
    const SolverOf<MPReal> highSolver(*inHighPrecision, row.debyeHuckel);
    ASSERT_EQ(estimateAndSolve(*doubleSolver, *inDouble), OK) << row.what;
    ASSERT_EQ(estimateAndSolve(*highSolver, *inHighPrecision), OK) << row.what;
    // The solver raises the default precision for its own work and must put the caller's back.
    EXPECT_EQ(MPReal::get_default_prec(), CALLER_PRECISION);

    expectClose(concentrationsOf(*inHighPrecision), concentrationsOf(*inDouble), 1e-12, row.what);
    EXPECT_NEAR(inHighPrecision->props.ionicStrength, inDouble->props.ionicStrength,
                1e-12 * inDouble->props.ionicStrength)
        << row.what;
  }
}

// An equation system made at the caller's precision still solves at 665 bits.
TEST_F(HighPrecisionTest, WorkStateMadeAtCallerPrecision)
{
  const auto solution = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const SolverOf<MPReal> solver(*solution, true);
  ASSERT_EQ(solver->estimateDistributionSafe(solution->analytical, solution->props), OK);

  SolverInternal<MPReal, GENERIC> internal(solver.impl().contextImpl());
  SolverVector<MPReal> analytical(2);
  std::vector<MPReal> start(solution->props.ionicConcentrations->size());
  for (Eigen::Index i = 0; i < analytical.size(); ++i)
    analytical[i] = solution->analytical->at(static_cast<size_t>(i));
  for (size_t i = 0; i < start.size(); ++i)
    start[i] = solution->props.ionicConcentrations->at(i);
  // Confirms the premise: with a start already at 665 bits the test would prove nothing about the
  // solver's own precision.
  ASSERT_EQ(start[0].getPrecision(), CALLER_PRECISION);

  ASSERT_EQ(internal.solve(&analytical, start.data(), true, 1000, MPReal(solution->props.ionicStrength)), OK);
  EXPECT_EQ(MPReal::get_default_prec(), CALLER_PRECISION);

  // Set only after the caller's default has been checked above. The sum of charges has to be made
  // at full precision, or each addition would round to 100 bits.
  const NumericPrecisionSetter<MPReal> precision;
  const SolverVector<MPReal> c = internal.rawConcentrations();
  MPReal charge = 0;
  for (Eigen::Index i = 0; i < c.size(); ++i) {
    EXPECT_EQ(c[i].getPrecision(), NumericPrecisionSetter<MPReal>::BITS_OF_PREC);
    charge += solution->system.ionicForms->at(static_cast<size_t>(i))->totalCharge * c[i];
  }
  // At 100 bits, concentrations of several mmol/L round at about 1e-30, so a charge sum this small
  // needs a solve at the higher precision throughout.
  EXPECT_LT(mpfr::abs(charge), MPReal("1e-45"));
  EXPECT_EQ(internal.rawIonicStrength().getPrecision(), NumericPrecisionSetter<MPReal>::BITS_OF_PREC);
}
