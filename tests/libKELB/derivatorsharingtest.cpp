// One prepared derivator shared by concurrent derivative calls, as the model's tasks share it, and
// the estimate of the unperturbed system that its calls reuse.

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

/*!
 * Every first derivative and every second or mixed one of a solution, on one derivator, or each
 * on a derivator of its own (the functions that prepare one) when none is given.
 */
class DerivativeBatch {
public:
  DerivativeBatch(const Composition &solution, QORVET::KELB::Solver *solver,
                  const QORVET::NonidealityCorrections corrections)
      : m_solution(solution), m_solver(solver), m_corrections(corrections)
  {
  }

  size_t callCount() const { return constituentCount() * (constituentCount() + 1); }

  /*! Runs the batch from call \p first on, wrapping around, so threads start at different calls. */
  std::vector<Outcome> run(const size_t first) const
  {
    const size_t count = callCount();
    std::vector<Outcome> outcomes(count);
    for (size_t n = 0; n < count; ++n) {
      const size_t call = (first + n) % count;
      outcomes[call] = runCall(call, *m_solution.analytical);
    }
    return outcomes;
  }

  /*!
   * Calls 0 .. C - 1 are first derivatives, then one cross derivative per ordered pair; all at
   * \p analytical, with the start ionic strength of the solution.
   */
  Outcome runCall(const size_t call, const QORVET::RealVec &analytical) const
  {
    QORVET::Owned<QORVET::RealVec> derivatives = filledVec(m_solution.system.ionicForms->size(), 0.0);
    QORVET::RealVec *made = nullptr;
    const ConstituentVec &constituents = *m_solution.system.constituents;
    const double I = m_solution.props.ionicStrength;
    Outcome outcome{QORVET::OK, {}, 0.0};
    if (call < constituentCount()) {
      const Constituent *X = constituents.at(call);
      outcome.result =
          m_solver != nullptr
              ? QORVET::KELB::calculateFirstConcentrationDerivatives_prepared(
                    derivatives.get(), outcome.conductivity, m_solver, STEP, m_corrections, m_solution.system,
                    &analytical, X, I)
              : QORVET::KELB::calculateFirstConcentrationDerivatives(made, outcome.conductivity, STEP, m_corrections,
                                                                     m_solution.system, &analytical, X, I);
    } else {
      const size_t pair = call - constituentCount();
      const Constituent *J = constituents.at(pair / constituentCount());
      const Constituent *K = constituents.at(pair % constituentCount());
      outcome.result = m_solver != nullptr
                           ? QORVET::KELB::calculateCrossConcentrationDerivatives_prepared(
                                 derivatives.get(), m_solver, STEP, m_solution.system, &analytical, J, K, I)
                           : QORVET::KELB::calculateCrossConcentrationDerivatives(
                                 made, STEP, m_corrections, m_solution.system, &analytical, J, K, I);
    }
    if (made != nullptr)
      derivatives.reset(made);
    outcome.derivatives = valuesOf(*derivatives);
    return outcome;
  }

private:
  static constexpr double STEP = 1e-17;

  size_t constituentCount() const { return m_solution.system.constituents->size(); }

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

// The calls of one derivator reuse the estimate of the unperturbed system; a derivator of its own
// estimates it anew for every call. Both must give the same bits, also when the derivator goes
// back and forth between two sets of analytical concentrations, which replace each other's
// estimate, and at a caller's precision below the estimator's.
class ReusedEstimateTest : public CallerPrecisionTest {};

TEST_F(ReusedEstimateTest, GivesTheResultsOfAFreshOne)
{
  const QORVET::NonidealityCorrections all =
      QORVET::CORR_DEBYE_HUCKEL | QORVET::CORR_ONSAGER_FUOSS | QORVET::CORR_VISCOSITY;
  const struct {
    const char *what;
    std::vector<Dose> doses;
    QORVET::NonidealityCorrections corrections;
  } cases[] = {
      {"hydrochloric acid", {{chloride(), 10.0}}, 0},
      {"Na 5, acetic acid 10, Debye-Hueckel", {{sodium(), 5.0}, {aceticAcid(), 10.0}}, QORVET::CORR_DEBYE_HUCKEL},
      {"Tris 20, acetic acid 10, Na 1, all corrections", {{tris(), 20.0}, {aceticAcid(), 10.0}, {sodium(), 1.0}}, all},
      {"zinc chloride buffer, all corrections",
       {{sodium(), 10.0}, {aceticAcid(), 15.0}, {tris(), 20.0}, {zincChloride(), 1.0}, {chloride(), 10.0}},
       all},
  };

  for (const auto &c : cases) {
    SCOPED_TRACE(c.what);
    const auto solution = solvedSolution(c.doses, (c.corrections & QORVET::CORR_DEBYE_HUCKEL) != 0);
    const PreparedDerivator derivator(*solution, c.corrections);
    ASSERT_EQ(derivator.result, QORVET::OK);
    const DerivativeBatch shared(*solution, derivator.solver, c.corrections);
    const DerivativeBatch fresh(*solution, nullptr, c.corrections);

    const QORVET::RealVec &analytical = *solution->analytical;
    const QORVET::Owned<QORVET::RealVec> diluted(QORVET::createRealVec(analytical.size()));
    for (size_t i = 0; i < analytical.size(); ++i)
      diluted->push_back(analytical.elem(i) * 0.9);

    for (size_t call = 0; call < shared.callCount(); ++call) {
      for (const bool dilute : {false, true}) {
        const QORVET::RealVec &at = dilute ? *diluted : analytical;
        const Outcome reused = shared.runCall(call, at);
        ASSERT_EQ(reused.result, QORVET::OK) << "call " << call;
        EXPECT_TRUE(reused == fresh.runCall(call, at)) << "call " << call << (dilute ? ", diluted" : "");
      }
    }
  }
}

} // namespace
} // namespace kelb_tests
