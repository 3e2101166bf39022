// One prepared derivator shared by concurrent derivative calls, as the model's tasks share it.

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "derivatortesting.h"

namespace kelb_tests {
namespace {

/*! The outcome of one derivative call. */
struct Outcome {
  QORVET::RetCode result;
  std::vector<double> derivatives;
  double conductivity;

  bool operator==(const Outcome &other) const
  {
    return result == other.result && derivatives == other.derivatives && conductivity == other.conductivity;
  }
};

/*! Every first derivative and every second or mixed one of a solution, on one derivator. */
class DerivativeBatch {
public:
  DerivativeBatch(const Composition &solution, QORVET::KELB::Solver *solver,
                  const QORVET::NonidealityCorrections corrections)
      : m_solution(solution), m_solver(solver), m_corrections(corrections)
  {
  }

  /*! Runs the batch from call \p first on, wrapping around, so threads start at different calls. */
  std::vector<Outcome> run(const size_t first) const
  {
    const size_t count = callCount();
    std::vector<Outcome> outcomes(count);
    for (size_t n = 0; n < count; ++n) {
      const size_t call = (first + n) % count;
      outcomes[call] = runCall(call);
    }
    return outcomes;
  }

private:
  static constexpr double STEP = 1e-17;

  size_t constituentCount() const { return m_solution.system.constituents->size(); }
  size_t callCount() const { return constituentCount() * (constituentCount() + 1); }

  /*! Calls 0 .. C - 1 are first derivatives, then one cross derivative per ordered pair. */
  Outcome runCall(const size_t call) const
  {
    const auto derivatives = filledVec(m_solution.system.ionicForms->size(), 0.0);
    const ConstituentVec &constituents = *m_solution.system.constituents;
    const double I = m_solution.props.ionicStrength;
    Outcome outcome{QORVET::OK, {}, 0.0};
    if (call < constituentCount()) {
      outcome.result = QORVET::KELB::calculateFirstConcentrationDerivatives_prepared(
          derivatives.get(), outcome.conductivity, m_solver, STEP, m_corrections, m_solution.system,
          m_solution.analytical, constituents.at(call), I);
    } else {
      const size_t pair = call - constituentCount();
      outcome.result = QORVET::KELB::calculateCrossConcentrationDerivatives_prepared(
          derivatives.get(), m_solver, STEP, m_solution.system, m_solution.analytical,
          constituents.at(pair / constituentCount()), constituents.at(pair % constituentCount()), I);
    }
    outcome.derivatives = valuesOf(*derivatives);
    return outcome;
  }

  const Composition &m_solution;
  QORVET::KELB::Solver *const m_solver;
  const QORVET::NonidealityCorrections m_corrections;
};

TEST(DerivatorSharing, EightThreadsGiveTheSerialResults)
{
  const QORVET::NonidealityCorrections corrections =
      QORVET::CORR_DEBYE_HUCKEL | QORVET::CORR_ONSAGER_FUOSS | QORVET::CORR_VISCOSITY;
  const auto solution = solvedSolution(
      {{sodium(), 10.0}, {aceticAcid(), 15.0}, {tris(), 20.0}, {zincChloride(), 1.0}, {chloride(), 10.0}}, true);
  const PreparedDerivator derivator(*solution, corrections);
  ASSERT_EQ(derivator.result, QORVET::OK);
  const DerivativeBatch batch(*solution, derivator.solver, corrections);

  const std::vector<Outcome> serial = batch.run(0);
  for (const Outcome &outcome : serial)
    ASSERT_EQ(outcome.result, QORVET::OK);

  constexpr size_t THREADS = 8;
  std::vector<std::vector<Outcome>> parallel(THREADS);
  std::vector<long> precisionAfter(THREADS);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < THREADS; ++t) {
    threads.emplace_back([&, t] {
      // Every thread has a default precision of its own, which the calls leave alone.
      MPReal::set_default_prec(static_cast<mpfr_prec_t>(64 + 16 * t));
      parallel[t] = batch.run(3 * t);
      precisionAfter[t] = MPReal::get_default_prec();
    });
  }
  for (std::thread &thread : threads)
    thread.join();

  for (size_t t = 0; t < THREADS; ++t) {
    EXPECT_EQ(precisionAfter[t], static_cast<long>(64 + 16 * t)) << "thread " << t;
    ASSERT_EQ(parallel[t].size(), serial.size());
    for (size_t call = 0; call < serial.size(); ++call)
      EXPECT_TRUE(parallel[t][call] == serial[call]) << "thread " << t << " call " << call;
  }
}

} // namespace
} // namespace kelb_tests
