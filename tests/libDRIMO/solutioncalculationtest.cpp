/*
 * Solves small chemical systems and compares the results with reference values, for double and
 * high precision where both matter. Most tests build a system with makeTestSystem(), make a
 * matching concentration vector and call calculateSolutionProperties(), which returns the solution
 * and also writes it into the system's calcProps record. Others call solveChemicalSystem()
 * directly to look at that record or at the solver's trace. Concentrations are in mmol/L, and
 * ionic vectors start with H+ and OH-, followed by the forms of the constituents. Failures are
 * expected as CalculationException with an exact message and code.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculator/calculationexception.h"
#include "calculator/solutioncalculation.h"
#include "calculatorsystems.h"
#include "tracepointscope.h"
#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;
using QORVET::NonidealityCorrections;
using QORVET::Owned;
using QORVET::RealVec;

// Reference values of 10 mmol/L acetic acid (pKa 4.76, anion mobility 42.4) were derived
// independently from the mass, charge and water balances with pKw 14 and the Debye-Hueckel law
// of the solver, solved in 50-digit arithmetic; buffer capacity = alpha / |dpH/dc|.

namespace {

double pHWithoutActivity(const SolutionProperties &props)
{
  // Concentrations are in mmol/L, so -log10(c / 1000) becomes 3 - log10(c). With c(H+) = 0.408271
  // this is 3 + 0.389052 = 3.389052. The activity coefficient is left out, so the value is the
  // true pH only where no ionic-strength correction applies.
  return 3.0 - std::log10(props.ionicConcentrations.at(0));
}

class SolutionCalculationTest : public ::testing::Test {
protected:
  // gtest builds a new fixture object for each test, so no test sees the tracepoint scope of
  // another.
  tracing_testing::TracepointScope tracepoints;
};

} // namespace

TEST_F(SolutionCalculationTest, WeakAcidInBothPrecisions)
{
  for (const bool highPrecision : {false, true}) {
    SCOPED_TRACE(highPrecision ? "high precision" : "double");
    // Built anew for each precision, so the second solve cannot lean on a record the first one
    // filled.
    const TestSystem system = makeTestSystem({aceticAcidRounded()});
    const Owned<RealVec> acid = concentrations(system, {10.0});

    const SolutionProperties props =
      calculateSolutionProperties(system.chemSystem, *acid, system.calcProps, 0, true, highPrecision);

    EXPECT_NEAR(pHWithoutActivity(props), 3.389052, 1e-6);
    // Follows from the ions: 96485 C/mol * 0.408271 mol/m3 * (362.5 + 42.4) * 1e-9 gives about
    // 0.01595 S/m. OH- adds next to nothing.
    EXPECT_NEAR(props.conductivity, 0.01594989, 1e-8);
    // In mol/L, unlike the concentrations: half of (0.408271 + 0.408271) mmol/L, divided by 1000.
    EXPECT_NEAR(props.ionicStrength, 4.082709e-4, 1e-10);
    EXPECT_NEAR(props.bufferCapacity, 1.841776, 1e-6);
    ASSERT_EQ(props.effectiveMobilities.size(), 1u);
    // The anion's mobility weighted by its share and signed by its charge: -42.4 * 0.408271 / 10 =
    // -1.731069.
    EXPECT_NEAR(props.effectiveMobilities[0], -1.731069, 1e-6);

    // H+, OH-, then the acid's forms; charge balance c(H+) = c(A-) + c(OH-).
    ASSERT_EQ(props.ionicConcentrations.size(), 4u);
    // With pKw 14 the ion product is 1e-8 in (mmol/L)^2, and 1e-8 / 0.408271 = 2.449354e-8.
    EXPECT_NEAR(props.ionicConcentrations[1], 2.449354e-8, 1e-13);
    EXPECT_NEAR(props.ionicConcentrations[0], props.ionicConcentrations[1] + props.ionicConcentrations[2], 1e-12);
    // Mass balance: both forms of the acid together make up the 10 mmol/L put in.
    EXPECT_NEAR(props.ionicConcentrations[2] + props.ionicConcentrations[3], 10.0, 1e-12);
    EXPECT_EQ(props.analyticalConcentrations, (std::vector<double>{10.0}));

    // The record holds the same solution.
    EXPECT_EQ(system.calcProps->conductivity, props.conductivity);
    EXPECT_EQ(system.calcProps->ionicStrength, props.ionicStrength);
    EXPECT_EQ(system.calcProps->ionicConcentrations->at(2), props.ionicConcentrations[2]);
  }
}

TEST_F(SolutionCalculationTest, CorrectionsReachTheSolver)
{
  const TestSystem system = makeTestSystem({aceticAcidRounded()});
  const Owned<RealVec> acid = concentrations(system, {10.0});

  const SolutionProperties props =
    calculateSolutionProperties(system.chemSystem, *acid, system.calcProps, QORVET::CORR_DEBYE_HUCKEL, false, false);

  // The ionic-strength loop stops once the activity coefficient settles to 1e-5, hence the
  // tolerances; without the correction c(H+) would be 0.408271.
  EXPECT_NEAR(props.ionicConcentrations[0], 0.4176305076, 4e-6);
  // The product with c(H+) is now about 1.0474e-8 instead of 1e-8, because the ion product holds
  // for activities and the coefficients are below one.
  EXPECT_NEAR(props.ionicConcentrations[1], 2.507952321e-8, 3e-13);
  EXPECT_NEAR(props.ionicStrength, 4.176305076e-4, 4e-9);
}

TEST_F(SolutionCalculationTest, SolvingAgainGivesTheSameMobilities)
{
  // The viscosity correction divides what it finds: 42.4 / (1 + 0.01 L/mmol * 10 mmol/L) exactly once.
  auto viscous = aceticAcidRounded();
  viscous.viscosityCoefficient = 0.01;
  const TestSystem system = makeTestSystem({viscous});
  const Owned<RealVec> acid = concentrations(system, {10.0});
  const auto anionMobility = [&system]() { return system.calcProps->ionicMobilities->at(2); };

  // Both passes use the same calcProps. If the second started from the corrected mobility, it
  // would divide again and give 42.4 / 1.21 = 35.04 instead of 38.55.
  for (int pass = 0; pass < 2; pass++) {
    solveChemicalSystem(system.chemSystem, *acid, system.calcProps, QORVET::CORR_VISCOSITY, false);
    EXPECT_NEAR(anionMobility(), 42.4 / 1.1, 1e-12) << "pass " << pass;
    // The mobility of H+ is not divided by the viscosity term, so it can be compared exactly.
    EXPECT_EQ(system.calcProps->ionicMobilities->at(0), 362.5);
  }
}

TEST_F(SolutionCalculationTest, BufferCapacityIsMinusOneWhenNotComputed)
{
  const TestSystem acidSystem = makeTestSystem({aceticAcidRounded()});
  const Owned<RealVec> acid = concentrations(acidSystem, {10.0});
  // The fifth argument turns the buffer capacity off. A capacity is never negative, so -1 cannot
  // be mistaken for a result.
  EXPECT_EQ(calculateSolutionProperties(acidSystem.chemSystem, *acid, acidSystem.calcProps, 0, false, false)
              .bufferCapacity,
            -1.0);

  // Nothing in pure water with a neutral solute can take up a charge: no failure, no value.
  const TestSystem neutralSystem = makeTestSystem({{QORVET::Tarvex::NUCLEUS, "urea", 0, 0, {}, {0.0}}});
  const Owned<RealVec> urea = concentrations(neutralSystem, {10.0});
  const SolutionProperties props =
    calculateSolutionProperties(neutralSystem.chemSystem, *urea, neutralSystem.calcProps, 0, true, false);
  EXPECT_EQ(props.bufferCapacity, -1.0);
  // Only water dissociates here: c(H+) is 1e-4 mmol/L, and 3 + 4 = 7.
  EXPECT_NEAR(pHWithoutActivity(props), 7.0, 1e-9);
}

TEST_F(SolutionCalculationTest, FailuresNameTheStepAndTheCode)
{
  // N(3) binding A(-1) and B(-1) together has no constant of its own; the solver refuses it.
  const testing_support::ConstituentValues nucleus{
    QORVET::Tarvex::NUCLEUS, "N", 3, 3, {}, {30.0}, {{3, {{{"A", -1, {1.0}, {20.0}}, {"B", -1, {1.0}, {20.0}}}}}}};
  const TestSystem mixed = makeTestSystem(
    {nucleus, {QORVET::Tarvex::LIGAND, "A", -1, -1, {}, {30.0}}, {QORVET::Tarvex::LIGAND, "B", -1, -1, {}, {30.0}}});
  const Owned<RealVec> mixedConcentrations = concentrations(mixed, {1.0, 1.0, 2.0});

  const TestSystem acid = makeTestSystem({aceticAcidRounded()});
  const TestSystem buffer = makeTestSystem({aceticAcidRounded(), sodium()});
  // Two values, meant for the two constituents of buffer. The second case below passes them to the
  // system with one constituent, and this mismatch is what makes it fail.
  const Owned<RealVec> bufferConcentrations = concentrations(buffer, {10.0, 5.0});

  struct Case {
    // References to the locals above, which outlive the loop over the cases.
    const TestSystem &system;
    const RealVec &concentrations;
    const char *message;
    RetCode code;
  };
  // The message keeps the core library's own code name, while errorCode() holds the library's
  // RetCode. The two can differ: E_MISSING_PB is reported as E_UNKW_CORELIBS_ERROR, whereas an
  // invalid argument keeps its meaning.
  for (const Case &c : {Case{mixed, *mixedConcentrations, "Failed to create solver context: E_MISSING_PB",
                             E_UNKW_CORELIBS_ERROR},
                        Case{acid, *bufferConcentrations, "Failed to estimate distribution: E_INVALID_ARGUMENT",
                             E_INVALID_ARGUMENT}}) {
    for (const bool highPrecision : {false, true}) {
      try {
        calculateSolutionProperties(c.system.chemSystem, c.concentrations, c.system.calcProps, 0, false,
                                    highPrecision);
        // Reached only if the call returns normally. Without it a missing exception would pass
        // unnoticed.
        ADD_FAILURE() << c.message << ": no exception";
      } catch (const CalculationException &ex) {
        EXPECT_STREQ(ex.what(), c.message);
        EXPECT_EQ(ex.errorCode(), c.code) << c.message;
      }
    }
  }
}

TEST_F(SolutionCalculationTest, TracesEveryStageOfTheSolve)
{
  const TestSystem system = makeTestSystem({aceticAcidRounded()});
  const Owned<RealVec> acid = concentrations(system, {10.0});
  for (const auto id : {DRIMOTracing::SOLUTION_PROPERTIES_PROGRESS, DRIMOTracing::EQUILIBRIUM_COMPOSITION,
                        DRIMOTracing::CORRECTED_IONIC_MOBILITIES, DRIMOTracing::EFFECTIVE_MOBILITIES,
                        DRIMOTracing::SOLUTION_CONDUCTIVITY})
    tracepoints.setEnabled(id, true);

  calculateSolutionProperties(system.chemSystem, *acid, system.calcProps, 0, false, false);

  // The whole text is compared, so the order of the stages counts as well. Ionic mobilities are
  // printed without sign, whereas the effective mobility carries the sign of the charge.
  EXPECT_EQ(tracepoints.takeLog(), "Calculating solution properties, stage: Solving equilibrium\n"
                                   "Calculating solution properties, stage: Equilibrium successfuly solved\n"
                                   "-- Equilibium composition --\n"
                                   "[H+]: 0.408271 (mmol/dm3)\n"
                                   "[OH-]: 2.44935e-08 (mmol/dm3)\n"
                                   "[acetic acid(-1)]: 0.408271 (mmol/dm3)\n"
                                   "[acetic acid(0)]: 9.59173 (mmol/dm3)\n"
                                   "\n"
                                   "-- Ionic mobilities --\n"
                                   "[H+]: 362.5 (m.m/V/s . e-9)\n"
                                   "[OH-]: 205.5 (m.m/V/s . e-9)\n"
                                   "[acetic acid(-1)]: 42.4 (m.m/V/s . e-9)\n"
                                   "[acetic acid(0)]: 0 (m.m/V/s . e-9)\n"
                                   "\n"
                                   "-- Effective mobilities --\n"
                                   "[acetic acid]: -1.73107 (m.m/V/s . e-9)\n"
                                   "\n"
                                   "Conductivity: 0.0159499 (S/m)\n");

  // The stage tracepoints must be off again, because the next check wants the iteration line at
  // the very start of the log.
  tracepoints.setAllEnabled(false);
  tracepoints.setEnabled(DRIMOTracing::SOLVER_ITERATIONS, true);
  solveChemicalSystem(system.chemSystem, *acid, system.calcProps, 0, false);
  const std::string iterations = tracepoints.takeLog();
  // rfind() with position 0 matches only at the beginning, so this is a prefix test. The iteration
  // counts are left open.
  EXPECT_EQ(iterations.rfind("Iterations needed to calculate equilibrium: outer (for IS correction): ", 0), 0u)
    << iterations;
  EXPECT_NE(iterations.find(", total (NRS): "), std::string::npos) << iterations;
}
