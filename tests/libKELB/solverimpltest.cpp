/*
 * Runs the solver implementation for each real type, over the instruction sets of this processor
 * and with or without thread safety. A typical test makes a composition from doses, builds a
 * solver on it, estimates and solves, then compares concentrations, ionic strength or pH with
 * reference values or with another solver's result. Further tests share one solver among threads,
 * move a solver to another context, feed it invalid arguments and set constituents to zero. MPFR's
 * default precision belongs to the thread, so tests that change it or start threads set it
 * explicitly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <thread>
#include <vector>

#include "kelbsolvers.h"
#include "kelbsystems.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace kelb_tests;

namespace {

const Solver::Options bothOptions[] = {Solver::DISABLE_THREAD_SAFETY, Solver::NONE};

// Labels a failure with the instruction set and the thread-safety kind, since the same assertion
// runs for many combinations.
std::string kindOf(const InstructionSet iset, const Solver::Options options)
{
  return std::string(nameOf(iset)) + (options & Solver::DISABLE_THREAD_SAFETY ? ", one thread" : ", thread-safe");
}

} // namespace

// Each typed test below is instantiated once for every entry of RealTypes, with TypeParam as the
// solver's number type.
template <typename KELBReal>
class SolverImplTest : public RealTypeTest<KELBReal> {
};
TYPED_TEST_SUITE(SolverImplTest, RealTypes, RealTypeNames);

// Every instance this processor runs meets the independent reference values, and the instances
// agree with the scalar one to rounding.
TYPED_TEST(SolverImplTest, BufferpHOnEveryInstructionSet)
{
  for (const ReferenceBuffer &row : bufferCases()) {
    // Filled by the first run of each buffer, on the first instruction set listed, and compared
    // with all later runs. It is declared inside the loop so that every buffer starts with a fresh
    // reference.
    std::vector<double> scalar;
    for (const InstructionSet iset : supportedInstructionSets()) {
      for (const Solver::Options options : bothOptions) {
        const std::string what = std::string(row.what) + ", " + kindOf(iset, options);
        const auto solution = makeSolution(row.doses);
        const SolverOf<TypeParam> solver(*solution, row.debyeHuckel, options, iset);
        SolverIterations iterations{0, 0};
        ASSERT_EQ(estimateAndSolve(*solver, *solution, &iterations), OK) << what;

        EXPECT_NEAR(pHOf(*solution, row.debyeHuckel), row.pH, pHTolerance(row.debyeHuckel)) << what;
        // The ratio makes this a relative check, which suits ionic strengths of different size.
        EXPECT_NEAR(solution->props.ionicStrength / row.ionicStrength, 1.0, pHTolerance(row.debyeHuckel)) << what;
        expectBalances(*solution);
        // Without Debye-Hueckel nothing depends on the ionic strength, so there is nothing to
        // correct in a second outer round.
        if (!row.debyeHuckel) {
          EXPECT_EQ(iterations.outer, 1u) << what;
        }

        if (scalar.empty())
          scalar = concentrationsOf(*solution);
        else
          expectClose(concentrationsOf(*solution), scalar, 1e-12, what);
      }
    }
  }
}

// Eight threads share one thread-safe solver, each solving its own composition of the system;
// every result equals, bit for bit, the one the same solver gives on one thread.
TYPED_TEST(SolverImplTest, ThreadSafeSolverServesEightThreads)
{
  constexpr size_t THREADS = 8;
  const auto system = makeSolution({{sodium(), 5}, {phosphoricAcid(), 10}, {aceticAcid(), 10}});
  const SolverOf<TypeParam> solver(*system, true, Solver::NONE);

  std::vector<std::unique_ptr<Composition>> serial;
  std::vector<std::unique_ptr<Composition>> parallel;
  for (size_t k = 0; k < THREADS; ++k) {
    // Sodium runs from 2.0 for k = 0 to 19.5 for k = 7. Every thread has a different answer, so
    // work state leaking from one thread to another would show.
    const std::vector<Dose> doses = {{sodium(), 2.0 + 2.5 * k}, {phosphoricAcid(), 10}, {aceticAcid(), 10}};
    serial.push_back(makeSolution(doses));
    parallel.push_back(makeSolution(doses));
  }
  for (auto &solution : serial)
    ASSERT_EQ(estimateAndSolve(*solver, *solution), OK);

  // Prefilled with an error, so a slot that no thread wrote cannot pass as OK. Each thread writes
  // only its own slot and the slots are read after the join, so no lock is needed.
  std::vector<RetCode> results(THREADS, E_LOGIC_ERROR);
  const long callerPrecision = MPReal::get_default_prec();
  std::vector<std::thread> threads;
  for (size_t k = 0; k < THREADS; ++k) {
    // k is captured by value because the loop changes it while the threads run.
    threads.emplace_back([&, k] {
      // MPFR keeps the default precision per thread; the estimates run at the caller's.
      MPReal::set_default_prec(callerPrecision);
      results[k] = estimateAndSolve(*solver, *parallel[k]);
    });
  }
  for (std::thread &thread : threads)
    thread.join();

  for (size_t k = 0; k < THREADS; ++k) {
    ASSERT_EQ(results[k], OK) << "thread " << k;
    // Exact equality is right here: the same solver repeats the same operations, so any difference
    // comes from shared state.
    EXPECT_EQ(concentrationsOf(*parallel[k]), concentrationsOf(*serial[k])) << "thread " << k;
    EXPECT_EQ(parallel[k]->props.ionicStrength, serial[k]->props.ionicStrength) << "thread " << k;
  }
}

TYPED_TEST(SolverImplTest, SetOptionsKeepsTheThreadSafetyBit)
{
  const auto solution = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  for (const Solver::Options options : bothOptions) {
    const SolverOf<TypeParam> solver(*solution, false, options);
    // The exclusive or flips the bit in either direction, so both turning thread safety on and
    // turning it off must be refused.
    const auto other = static_cast<Solver::Options>(options ^ Solver::DISABLE_THREAD_SAFETY);
    const auto withAnotherBit = static_cast<Solver::Options>(options | 4u);

    EXPECT_EQ(solver->setOptions(other), E_INVALID_ARGUMENT) << options;
    EXPECT_EQ(solver->options(), options);
    EXPECT_EQ(solver->setOptions(withAnotherBit), OK) << options;
    EXPECT_EQ(solver->options(), withAnotherBit);
    // Neither the refused nor the accepted change may leave the solver unable to work.
    EXPECT_EQ(estimateAndSolve(*solver, *solution), OK) << options;
  }
}

// A solver moved to another system works on it exactly as a new solver made for it; a refused
// context leaves it on its own.
TYPED_TEST(SolverImplTest, SetContextRebuildsForTheNewSystem)
{
  using Other = std::conditional_t<std::is_same_v<TypeParam, double>, MPReal, double>;
  const auto first = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const std::vector<Dose> secondDoses = {
      {zincChloride(), 1.0}, {chloride(), 2.0}, {phosphoricAcid(), 10}, {tris(), 20}};
  const auto moved = makeSolution(secondDoses);
  const auto fresh = makeSolution(secondDoses);

  for (const Solver::Options options : bothOptions) {
    SolverOf<TypeParam> solver(*first, true, options);
    // A context of the same system but of the other real type, which the solver cannot use.
    const ContextPtr otherKind = makeContext<Other>(*first);
    EXPECT_EQ(solver->setContext(nullptr), E_INVALID_ARGUMENT);
    EXPECT_EQ(solver->setContext(otherKind.get()), E_INVALID_ARGUMENT);
    // After both refusals the solver must still point to its first context, and the solve that
    // follows shows that it still works.
    EXPECT_EQ(solver->context(), solver.ctx.get());
    ASSERT_EQ(estimateAndSolve(*solver, *first), OK);

    // Declared after the solver, so it would be destroyed before it. The reset at the end of the
    // loop body turns that order round.
    const ContextPtr secondContext = makeContext<TypeParam>(*moved);
    ASSERT_EQ(solver->setContext(secondContext.get()), OK);
    EXPECT_EQ(solver->context(), secondContext.get());
    const SolverOf<TypeParam> reference(*fresh, true, options);

    ASSERT_EQ(estimateAndSolve(*solver, *moved), OK);
    ASSERT_EQ(estimateAndSolve(*reference, *fresh), OK);
    // The moved and the new solver must take identical steps, so the results are compared exactly
    // and not within a tolerance.
    EXPECT_EQ(concentrationsOf(*moved), concentrationsOf(*fresh));
    EXPECT_EQ(moved->props.ionicStrength, fresh->props.ionicStrength);

    // A generic lambda, because the one-thread and the thread-safe implementations are different
    // types.
    const auto compare = [&](const auto &movedImpl, const auto &freshImpl) {
      EXPECT_EQ(movedImpl.TECount(), freshImpl.TECount());
      EXPECT_EQ(movedImpl.totalLigandCopyCount(), freshImpl.totalLigandCopyCount());
      EXPECT_EQ(movedImpl.totalEquilibria().size(), freshImpl.totalEquilibria().size());
      EXPECT_EQ(&movedImpl.contextImpl(), secondContext.get());
    };
    if (options & Solver::DISABLE_THREAD_SAFETY) {
      compare(solver.impl(), reference.impl());
      // Only the one-thread kind keeps its work state between calls, so only there can a buffer
      // sized for the old system survive a change of context.
      EXPECT_EQ(solver.impl().unsafe()->estimators.activityCoefficients.size(),
                reference.impl().unsafe()->estimators.activityCoefficients.size());
    } else {
      compare(solver.template impl<GENERIC, true>(), reference.template impl<GENERIC, true>());
    }
    solver.solver.reset(); // before its context goes
  }
}

// Analytical vectors of the wrong length or with amounts that are no amounts, and records of
// the wrong length, are refused before anything is written.
TYPED_TEST(SolverImplTest, RefusesVectorsOfTheWrongLengthOrWithoutAmounts)
{
  const auto solution = makeSolution({{sodium(), 5}, {aceticAcid(), 10}});
  const auto oneLess = makeSolution({{sodium(), 5}});
  const auto oneMore = makeSolution({{sodium(), 5}, {aceticAcid(), 10}, {chloride(), 1}});
  const auto notANumber = makeSolution({{sodium(), 5}, {aceticAcid(), std::nan("")}});
  const auto infinite = makeSolution({{sodium(), std::numeric_limits<double>::infinity()}, {aceticAcid(), 10}});
  // Far below any real amount, which shows that the sign alone decides and no tolerance is
  // applied.
  const auto negative = makeSolution({{sodium(), 5}, {aceticAcid(), -1e-30}});
  const struct {
    const char *what;
    const RealVec *analytical;
    // A reference, so most rows share one record, and it must be refilled before each row is
    // tried.
    Tarvex::CalculatedProperties &props;
  } table[] = {
      {"an analytical vector one short", oneLess->analytical, solution->props},
      {"an analytical vector one long", oneMore->analytical, solution->props},
      {"no analytical vector", nullptr, solution->props},
      {"a record of another system", solution->analytical, oneMore->props},
      {"a NaN analytical concentration", notANumber->analytical, solution->props},
      {"an infinite analytical concentration", infinite->analytical, solution->props},
      {"a negative analytical concentration", negative->analytical, solution->props},
  };

  for (const Solver::Options options : bothOptions) {
    const SolverOf<TypeParam> solver(*solution, true, options);
    for (const auto &row : table) {
      // Fills the record with values that no solve would leave, so that any write by a refused
      // call is seen. The loop takes its length from the row's own record because one row uses a
      // longer one.
      for (size_t i = 0; i < row.props.ionicConcentrations->size(); ++i)
        (*row.props.ionicConcentrations)[i] = 7.0;
      row.props.ionicStrength = 0.25;
      // The iteration counts are an output as well, so a refused solve must leave 3 and 4 in
      // place.
      SolverIterations iterations{3, 4};

      EXPECT_EQ(solver->estimateDistributionFast(1e-4, row.analytical, row.props), E_INVALID_ARGUMENT) << row.what;
      EXPECT_EQ(solver->estimateDistributionSafe(row.analytical, row.props), E_INVALID_ARGUMENT) << row.what;
      EXPECT_EQ(solver->solve(row.analytical, row.props, 1000, &iterations), E_INVALID_ARGUMENT) << row.what;
      for (size_t i = 0; i < row.props.ionicConcentrations->size(); ++i)
        EXPECT_EQ(row.props.ionicConcentrations->at(i), 7.0) << row.what;
      EXPECT_EQ(row.props.ionicStrength, 0.25) << row.what;
      EXPECT_EQ(iterations.outer, 3u) << row.what;
      EXPECT_EQ(iterations.total, 4u) << row.what;
    }
  }
}

namespace {

/*! Zinc(II) without complexation, for the reference of a zinc system whose ligand is absent. */
ConstituentValues freeZinc() { return {NUCLEUS, "Zn", 2, 2, {}, {54.0}}; }

/*! A system with constituents at exactly 0 and the same system without them. */
struct AbsentConstituentCase {
  const char *what;
  std::vector<Dose> doses;
  // The doses of the reference system. An empty list stands for pure water.
  std::vector<Dose> withoutAbsent;
  bool debyeHuckel;
  double pH; /*!< hand-derived where known (kelbsystems.h), else NaN */
};

std::vector<AbsentConstituentCase> absentConstituentCases()
{
  // NaN marks a case without a known pH. The test then relies on the comparison with the reference
  // system alone.
  const double unknown = std::nan("");
  return {
      {"Tris 0 beside acetic acid 10", {{tris(), 0}, {aceticAcid(), 10}}, {{aceticAcid(), 10}}, false, 3.387093309},
      {"Tris 0 beside acetic acid 10, DH", {{tris(), 0}, {aceticAcid(), 10}}, {{aceticAcid(), 10}}, true, 3.387306757},
      // Pure water: c(H+) = c(OH-) = 1e-4 mmol/L.
      {"every constituent at 0", {{sodium(), 0}, {aceticAcid(), 0}}, {}, true, 7.0},
      {"a complexing nucleus at 0",
       {{sodium(), 5}, {aceticAcid(), 10}, {zincChloride(), 0}, {chloride(), 2}},
       {{sodium(), 5}, {aceticAcid(), 10}, {chloride(), 2}},
       true,
       unknown},
      {"the ligand of a complexing nucleus at 0",
       {{sodium(), 5}, {aceticAcid(), 10}, {zincChloride(), 1}, {chloride(), 0}},
       {{sodium(), 5}, {aceticAcid(), 10}, {freeZinc(), 1}},
       true,
       unknown},
  };
}

} // namespace

// A constituent at 0 mmol/L is solved as absent on every instance: its forms and the complexes
// that hold it are exactly 0, and every other form is as in the system without it.
TYPED_TEST(SolverImplTest, ConstituentAtZeroIsAbsent)
{
  for (const AbsentConstituentCase &row : absentConstituentCases()) {
    for (const InstructionSet iset : supportedInstructionSets()) {
      for (const Solver::Options options : bothOptions) {
        const std::string what = std::string(row.what) + ", " + kindOf(iset, options);
        const auto solution = makeSolution(row.doses);
        const auto reference = makeSolution(row.withoutAbsent);
        const SolverOf<TypeParam> solver(*solution, row.debyeHuckel, options, iset);
        // The reference runs with the same instruction set and options, so only the absent
        // constituents differ between the two solves.
        const SolverOf<TypeParam> referenceSolver(*reference, row.debyeHuckel, options, iset);
        ASSERT_EQ(estimateAndSolve(*solver, *solution), OK) << what;
        ASSERT_EQ(estimateAndSolve(*referenceSolver, *reference), OK) << what;

        expectBalances(*solution);
        // The divisor cannot be zero: even pure water contains H+ and OH-.
        EXPECT_NEAR(solution->props.ionicStrength / reference->props.ionicStrength, 1.0, 1e-12) << what;
        if (!std::isnan(row.pH)) {
          EXPECT_NEAR(pHOf(*solution, row.debyeHuckel), row.pH, pHTolerance(row.debyeHuckel)) << what;
        }
        const IonicFormVec &forms = *solution->system.ionicForms;
        for (size_t i = 0; i < forms.size(); ++i) {
          const double c = solution->props.ionicConcentrations->at(i);
          const char *name = i < 2 ? "" : forms.elem(i)->name->c_str();
          // The lookup takes this as an out parameter and replaces it with the form's position in
          // the reference system. Positions differ there because the absent constituent's forms
          // are missing. For H+ and OH- the lookup is skipped and the index stays as it is.
          auto referenceIdx = static_cast<uint32_t>(i); // H+ and OH- lead both systems
          const bool inReference = i < 2 || reference->system.ionicConcentrationsByName->at(referenceIdx, name) == OK;
          if (inReference) {
            // Dividing is possible because every constituent of a reference system has a dose
            // above zero.
            EXPECT_NEAR(c / reference->props.ionicConcentrations->at(referenceIdx), 1.0, 1e-12) << what << ", " << i;
          } else {
            // Compared exactly: a tiny remainder would mean that the constituent was solved as a
            // trace and not as absent.
            EXPECT_EQ(c, 0.0) << what << ", " << name;
          }
        }
      }
    }
  }
}

namespace {

// Fixture for a test that makes sense only for the multiple-precision type, so it is not a typed
// one.
class HighPrecisionSolverTest : public RealTypeTest<MPReal> {};

} // namespace

// The caller's values take part in the 665-bit solve: a thread-safe solver, which makes its
// work state in the call, meets the 665-bit residual bound from a caller at 100 bits and at 53,
// and agrees with the solver that keeps its work state.
TEST_F(HighPrecisionSolverTest, ThreadSafeSolveRunsAtFullPrecision)
{
  const std::vector<Dose> doses = {{sodium(), 15}, {phosphoricAcid(), 10}};
  const auto kept = makeSolution(doses);
  const SolverOf<MPReal> keptSolver(*kept, true, Solver::DISABLE_THREAD_SAFETY);
  ASSERT_EQ(estimateAndSolve(*keptSolver, *kept), OK);

  for (const long callerPrecision : {CALLER_PRECISION, 53L}) {
    // Set before the solver is made, so its construction, the estimate and the solve all start
    // from this precision.
    MPReal::set_default_prec(callerPrecision);
    const auto fresh = makeSolution(doses);
    const SolverOf<MPReal> freshSolver(*fresh, true, Solver::NONE);
    ASSERT_EQ(estimateAndSolve(*freshSolver, *fresh), OK) << callerPrecision;
    // The solve raises the precision inside the call, and the caller must find its own value again
    // afterwards.
    EXPECT_EQ(MPReal::get_default_prec(), callerPrecision);
    // The results are stored as doubles, whose spacing is about 2.2e-16 relative to the value, so
    // 1e-15 leaves room for only a few rounding steps. An estimate made at 53 bits may start
    // elsewhere, but the solve must end at the same point.
    expectClose(concentrationsOf(*fresh), concentrationsOf(*kept), 1e-15, std::to_string(callerPrecision));
  }
  MPReal::set_default_prec(CALLER_PRECISION);
}
