#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "estimatorworkstate.h"
#include "kelbrealtraits.h"
#include "kelbsystems.h"
#include "kelbsolvers.h"
#include "phestimators.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace kelb_tests;

template <typename KELBReal>
class PHEstimatorsTest : public RealTypeTest<KELBReal> {};
TYPED_TEST_SUITE(PHEstimatorsTest, RealTypes, RealTypeNames);

// A single neutral constituent: the first bisection point, pH 7, already balances the charge.
TYPED_TEST(PHEstimatorsTest, SafeEstimateOfANeutralConstituent)
{
  const auto solution = makeSolution({{{NUCLEUS, "Glucose", 0, 0, {}, {0.0}}, 2.5}});
  const SolverOf<TypeParam> solver(*solution, false);
  EXPECT_EQ(solver.impl().TECount(), 3u);
  ASSERT_EQ(solver->estimateDistributionSafe(solution->analytical, solution->props), OK);

  EXPECT_NEAR(solution->props.ionicConcentrations->at(0), 1e-4, 1e-16);
  EXPECT_NEAR(solution->props.ionicConcentrations->at(1), 1e-4, 1e-16);
  EXPECT_NEAR(solution->props.ionicConcentrations->at(2), 2.5, 1e-15);
  EXPECT_NEAR(solution->props.ionicStrength, 1e-7, 1e-19);
}

// Without complexes the estimators solve the charge balance of the full system, so they give
// the equilibrium pH; with Debye-Hueckel they settle to its fixed point within their activity
// loop's 1e-5.
TYPED_TEST(PHEstimatorsTest, EstimatesWithoutComplexesAreTheEquilibrium)
{
  const struct {
    const char *what;
    std::vector<Dose> doses;
    bool debyeHuckel;
    double fastStart;
    double pH;
  } table[] = {
      {"acetic acid 10", {{aceticAcid(), 10}}, false, 1e-2, 3.387093309},
      {"acetic acid 10, DH", {{aceticAcid(), 10}}, true, 1e-2, 3.387306757},
      {"Na 5, acetic acid 10", {{sodium(), 5}, {aceticAcid(), 10}}, false, 1e-2, 4.759025563},
      {"Na 15, phosphoric acid 10, DH", {{sodium(), 15}, {phosphoricAcid(), 10}}, true, 1e-4, 7.037752846},
  };
  for (const auto &row : table) {
    const auto solution = makeSolution(row.doses);
    const SolverOf<TypeParam> solver(*solution, row.debyeHuckel);
    const double tolerance = row.debyeHuckel ? 1e-5 : 1e-8;
    ASSERT_EQ(solver->estimateDistributionSafe(solution->analytical, solution->props), OK) << row.what;
    EXPECT_NEAR(pHOf(*solution, row.debyeHuckel), row.pH, tolerance) << row.what << ", safe";
    const auto &gamma = solver.impl().unsafe()->estimators.activityCoefficients;
    EXPECT_EQ(toDouble(gamma[1]) < 1.0, row.debyeHuckel) << row.what;

    // The multiple-precision bound on the Newton step, 1e-60, is within reach at 665 bits only.
    // With activities the step's derivative lacks the factor gamma_1 of the chain rule, so the
    // iteration converges linearly and 52 steps do not reach that bound.
    if (TestFixture::isMultiplePrecision() && row.debyeHuckel)
      continue;
    const NumericPrecisionSetter<TypeParam> precision;
    ASSERT_EQ(solver->estimateDistributionFast(row.fastStart, solution->analytical, solution->props), OK) << row.what;
    EXPECT_NEAR(pHOf(*solution, row.debyeHuckel), row.pH, tolerance) << row.what << ", fast";
  }
}

// The fast estimator's Newton step is not damped: a step to c(H+) <= 0 ends it, and a start of 0
// runs into NaN until its 52 evaluations are spent. The caller's record keeps its contents, and
// a thread-safe solver frees what the estimate made.
TYPED_TEST(PHEstimatorsTest, FastEstimateFailures)
{
  const auto base = makeSolution({{sodium(), 10}});
  const auto acid = makeSolution({{aceticAcid(), 10}});
  const struct {
    const char *what;
    Composition &solution;
    double start;
  } table[] = {
      {"a fully dissociated base from pH 7", *base, 1e-4},
      {"a start of 0", *acid, 0.0},
  };
  for (const auto &row : table) {
    for (const Solver::Options options : {Solver::DISABLE_THREAD_SAFETY, Solver::NONE}) {
      const SolverOf<TypeParam> solver(row.solution, false, options);
      row.solution.setIonicConcentration(0, 123.0);
      row.solution.props.ionicStrength = 4.5;
      EXPECT_EQ(solver->estimateDistributionFast(row.start, row.solution.analytical, row.solution.props),
                E_FAST_ESTIMATE_FAILURE)
          << row.what << ", options " << options;
      EXPECT_EQ(row.solution.props.ionicConcentrations->at(0), 123.0) << row.what;
      EXPECT_EQ(row.solution.props.ionicStrength, 4.5) << row.what;
    }
  }
}

// Every complex starts at 10^-(pB + 3) c(ancestor) c(ligand form), the free forms keeping the
// whole analytical concentration: here c(ML) = 0.1 * 1 * 10.
TYPED_TEST(PHEstimatorsTest, ComplexesSpreadFromTheirConstants)
{
  const auto solution =
      makeSolution({{metalWithNeutralLigand(), 1.0}, {neutralLigand(), 10.0}, {chloride(), 1.0}});
  const SolverOf<TypeParam> solver(*solution, false);
  ASSERT_EQ(solver->estimateDistributionSafe(solution->analytical, solution->props), OK);

  const RealVec &c = *solution->props.ionicConcentrations;
  EXPECT_NEAR(c.at(solution->form("M(1)")), 1.0, 1e-15);
  EXPECT_NEAR(c.at(solution->form("L(0)")), 10.0, 1e-14);
  EXPECT_NEAR(c.at(solution->form("Cl(-1)")), 1.0, 1e-15);
  EXPECT_NEAR(c.at(solution->form("M(1)L(0)")), 1.0, 1e-14);
  EXPECT_NEAR(c.at(0), 1e-4, 1e-12);
}

// ZnCl2 is built on ZnCl: the chain is followed in list order.
TYPED_TEST(PHEstimatorsTest, ConsecutiveComplexesFollowTheirAncestors)
{
  const auto solution = makeSolution({{zincChloride(), 1.0}, {chloride(), 2.0}});
  const SolverOf<TypeParam> solver(*solution, false);
  ASSERT_EQ(solver->estimateDistributionSafe(solution->analytical, solution->props), OK);

  const RealVec &c = *solution->props.ionicConcentrations;
  const double zn = c.at(solution->form("Zn(2)"));
  const double cl = c.at(solution->form("Cl(-1)"));
  EXPECT_NEAR(zn, 1.0, 1e-15);
  EXPECT_NEAR(cl, 2.0, 1e-15);
  EXPECT_NEAR(c.at(solution->form("Zn(2)Cl(-1)")), 0.1 * zn * cl, 1e-14);
  EXPECT_NEAR(c.at(solution->form("Zn(2)Cl(-1)2")), std::pow(10.0, -1.5) * 0.1 * zn * cl * cl, 1e-14);
}

// A work state made per estimate changes nothing in the arithmetic.
TYPED_TEST(PHEstimatorsTest, ThreadSafeSolversGiveTheSameEstimates)
{
  const std::vector<Dose> doses = {{sodium(), 15}, {phosphoricAcid(), 10}};
  const auto kept = makeSolution(doses);
  const auto fresh = makeSolution(doses);
  const SolverOf<TypeParam> keptSolver(*kept, false, Solver::DISABLE_THREAD_SAFETY);
  const SolverOf<TypeParam> freshSolver(*fresh, false, Solver::NONE);

  ASSERT_EQ(keptSolver->estimateDistributionSafe(kept->analytical, kept->props), OK);
  ASSERT_EQ(freshSolver->estimateDistributionSafe(fresh->analytical, fresh->props), OK);
  for (size_t i = 0; i < kept->props.ionicConcentrations->size(); ++i)
    EXPECT_EQ(kept->props.ionicConcentrations->at(i), fresh->props.ionicConcentrations->at(i)) << i;

  const NumericPrecisionSetter<TypeParam> precision; // see EstimatesWithoutComplexesAreTheEquilibrium
  ASSERT_EQ(keptSolver->estimateDistributionFast(1e-4, kept->analytical, kept->props), OK);
  ASSERT_EQ(freshSolver->estimateDistributionFast(1e-4, fresh->analytical, fresh->props), OK);
  for (size_t i = 0; i < kept->props.ionicConcentrations->size(); ++i)
    EXPECT_EQ(kept->props.ionicConcentrations->at(i), fresh->props.ionicConcentrations->at(i)) << i;
  EXPECT_EQ(kept->props.ionicStrength, fresh->props.ionicStrength);
}

/*!
 * The safe estimator as the bisection is defined: every pass evaluates until the charge balance
 * holds or its evaluations run out, also after the halving has stopped moving c(H+). The
 * estimator ends such a pass early and must keep the same distribution.
 */
template <typename KELBReal, typename Work, typename Equilibria>
Estimate<KELBReal> everyEvaluationSafeEstimate(Work &work, const Equilibria &equilibria, const bool debyeHuckel,
                                               const SolverVector<KELBReal> &analytical)
{
  using Traits = KELBRealTraits<KELBReal>;
  const EstimatorSystem<KELBReal, GENERIC, false> system = work.system(equilibria, debyeHuckel);
  KELBReal *icConcs = work.estimatedIC.get();
  std::vector<KELBReal> &gamma = work.activityCoefficients;
  KELBReal maxChargeActivityCoeff = gamma.back();
  for (size_t pass = 1;; ++pass) {
    const KELBReal activityOneSquared = gamma[1] * gamma[1];
    KELBReal cH = Traits::SAFE_ESTIMATE_START_CH;
    KELBReal leftWall = 0;
    KELBReal rightWall = Traits::SAFE_ESTIMATE_RIGHT_WALL;
    for (size_t evaluation = 1;; ++evaluation) {
      calculateDistribution(cH, system.totalEquilibria, analytical, gamma, icConcs);
      icConcs[0] = cH;
      icConcs[1] = Traits::KW_298() / (activityOneSquared * cH);
      const KELBReal z = system.chargeSummer.calc(icConcs);
      if (VMath::abs(z) < Traits::electroneturalityPrecision() || evaluation == Traits::SAFE_ESTIMATE_STEPS)
        break;
      (z > 0 ? rightWall : leftWall) = cH;
      cH = leftWall + (rightWall - leftWall) * 0.5;
    }
    const KELBReal I = system.chargeSummer.calculateIonicStrength(icConcs);
    if (finishEstimateActivityPass(debyeHuckel, I, gamma, maxChargeActivityCoeff, pass))
      return {icConcs, I};
  }
}

// The bisection's bound is out of reach where the precision is too low for it (the 1e-60 of the
// multiple-precision estimator at 53 or 100 bits): its halving then stops moving c(H+) long
// before the last evaluation, and the estimator stops there with what that evaluation gives.
TYPED_TEST(PHEstimatorsTest, StalledBisectionEndsWithTheResultOfEveryEvaluation)
{
  using Traits = KELBRealTraits<TypeParam>;
  const struct {
    const char *what;
    std::vector<Dose> doses;
    bool debyeHuckel;
  } table[] = {
      {"acetic acid 10, DH", {{aceticAcid(), 10}}, true},
      {"Na 15, phosphoric acid 10", {{sodium(), 15}, {phosphoricAcid(), 10}}, false},
      {"six-constituent BGE, DH", sixConstituentBGE(), true},
      {"zinc chloride buffer, DH", complexingBGE(), true},
  };
  const std::vector<mpfr_prec_t> precisions =
      TestFixture::isMultiplePrecision() ? std::vector<mpfr_prec_t>{53, 100, 665} : std::vector<mpfr_prec_t>{53};
  for (const mpfr_prec_t bits : precisions) {
    MPReal::set_default_prec(bits);
    for (const auto &row : table) {
      const auto solution = makeSolution(row.doses);
      const SolverOf<TypeParam> solver(*solution, row.debyeHuckel);
      const auto &impl = solver.impl();
      const auto &equilibria = impl.totalEquilibria();
      const size_t activityCount = impl.contextImpl().chargesSquared().size();
      EstimatorWorkState<TypeParam, GENERIC, false> work(impl.TECount(), equilibria, activityCount, false);
      EstimatorWorkState<TypeParam, GENERIC, false> reference(impl.TECount(), equilibria, activityCount, false);
      SolverVector<TypeParam> analytical(static_cast<Eigen::Index>(solution->analytical->size()));
      for (Eigen::Index i = 0; i < analytical.size(); ++i)
        analytical[i] = Traits::fromInterface(solution->analytical->at(static_cast<size_t>(i)));

      const Estimate<TypeParam> found = estimatepHSafe(work.system(equilibria, row.debyeHuckel), analytical,
                                                       work.estimatedIC.get(), work.activityCoefficients);
      const Estimate<TypeParam> expected =
          everyEvaluationSafeEstimate<TypeParam>(reference, equilibria, row.debyeHuckel, analytical);
      EXPECT_TRUE(Traits::identical(found.ionicStrength, expected.ionicStrength)) << row.what << ", " << bits;
      for (size_t i = 0; i < impl.TECount(); ++i)
        EXPECT_TRUE(Traits::identical(found.concentrations[i], expected.concentrations[i]))
            << row.what << ", " << bits << " bits, element " << i;
    }
  }
  MPReal::set_default_prec(TestFixture::CALLER_PRECISION);
}

