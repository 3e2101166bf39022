// First, second and mixed concentration derivatives of solved solutions. Reference values are
// worked out by concentrationderivatives.py beside this file (60 digits): for hydrochloric acid of
// concentration c, c(H+) = (c + sqrt(c^2 + 4 Kw)) / 2 with Kw = 1e-8 (mmol/L)^2, so
// dc(H+)/dc = (1 + c / sqrt(c^2 + 4 Kw)) / 2 and d2c(H+)/dc2 = 2 Kw / (c^2 + 4 Kw)^(3/2); a
// sodium chloride solution is the same with c = c(Cl) - c(Na).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include <libKELB/qorvetkelb.h>

#include "derivatortesting.h"

namespace kelb_tests {
namespace {

using QORVET::KELB::calculateCrossConcentrationDerivatives;
using QORVET::KELB::calculateCrossConcentrationDerivatives_prepared;
using QORVET::KELB::calculateFirstConcentrationDerivatives;
using QORVET::KELB::calculateFirstConcentrationDerivatives_prepared;

// Neighbouring doubles near 10 lie about 1.8e-15 apart, so 10 + 1e-17 is 10 again in double
// precision. The step only has an effect in the high-precision solves, which is why a
// double-precision solver is among the refused arguments below.
constexpr double STEP = 1e-17;
// Marks outputs before a call; no derivative expected in these tests has this value, so finding it
// afterwards means that nothing was stored.
constexpr double NOT_WRITTEN = 7.0;

class ConcentrationDerivativesTest : public CallerPrecisionTest {};

/*! First derivatives of every ionic form (by name) and of the conductivity. */
struct FirstDerivatives {
  QORVET::RetCode result;
  // In the order of the system's ionic forms: index it with Composition::H_PLUS,
  // Composition::OH_MINUS or the position that form() gives for a name.
  std::vector<double> concentrations;
  double conductivity;
};

// Each call prepares a derivator of its own, so no vector or solver is shared between cases. The
// return code is handed on instead of asserted, because ASSERT_* cannot be used in a function that
// returns a value; callers check it before they trust the numbers.
FirstDerivatives firstDerivatives(const Composition &solution, const std::string &perturbed,
                                  const QORVET::NonidealityCorrections corrections)
{
  PreparedDerivator derivator(solution, corrections);
  EXPECT_EQ(derivator.result, QORVET::OK);
  FirstDerivatives d{QORVET::OK, {}, NOT_WRITTEN};
  d.result = calculateFirstConcentrationDerivatives_prepared(
      derivator.derivatives, d.conductivity, derivator.solver, STEP, corrections, solution.system,
      solution.analytical, &solution.constituent(perturbed), solution.props.ionicStrength);
  // Copied out, because the vector belongs to the derivator, which ends with this function.
  d.concentrations = valuesOf(*derivator.derivatives);
  return d;
}

// Equal names for J and K give the pure second derivative, different ones the mixed derivative.
// The cross-derivative function takes no corrections of its own; they are fixed when the solver is
// prepared, here as none.
std::vector<double> crossDerivatives(const Composition &solution, const std::string &J, const std::string &K)
{
  PreparedDerivator derivator(solution, 0);
  EXPECT_EQ(derivator.result, QORVET::OK);
  EXPECT_EQ(calculateCrossConcentrationDerivatives_prepared(derivator.derivatives, derivator.solver, STEP,
                                                            solution.system, solution.analytical,
                                                            &solution.constituent(J), &solution.constituent(K),
                                                            solution.props.ionicStrength),
            QORVET::OK);
  return valuesOf(*derivator.derivatives);
}

// At 10 mmol/L the coefficient raises the viscosity by 1 %, enough to separate the result clearly
// from the uncorrected one: 0.04253 against 0.04261.
ConstituentValues viscousChloride()
{
  ConstituentValues values = chloride();
  values.viscosityCoefficient = 0.001;
  return values;
}

TEST_F(ConcentrationDerivativesTest, FirstDerivativesOfHydrochloricAcid)
{
  const auto solution = solvedSolution({{chloride(), 10.0}}, false);
  const FirstDerivatives d = firstDerivatives(*solution, "Cl", 0);
  ASSERT_EQ(d.result, QORVET::OK);
  // H+, OH- and the single form of chloride.
  ASSERT_EQ(d.concentrations.size(), 3u);
  // With c = 10 the ratio c / sqrt(c^2 + 4 Kw) is 1 - 2e-10, and half of 1 plus that is 1 - 1e-10.
  // Doubles just below 1 are 1.1e-16 apart, so this tolerance accepts only the nearest double.
  EXPECT_NEAR(d.concentrations[Composition::H_PLUS], 1.0 - 1e-10, 1e-16);
  // Electroneutrality, c(H+) = c(Cl-) + c(OH-), makes this the derivative of H+ minus 1, about
  // -1e-10.
  EXPECT_NEAR(d.concentrations[Composition::OH_MINUS], -9.999999997e-11, 1e-21);
  EXPECT_NEAR(d.concentrations[solution->form("Cl(-1)")], 1.0, 1e-16);
}

TEST_F(ConcentrationDerivativesTest, ConductivityDerivativeOfHydrochloricAcid)
{
  struct Case {
    std::string name;
    ConstituentValues chlorideValues;
    double concentration; /*!< mmol/L */
    QORVET::NonidealityCorrections corrections;
    double expected; /*!< S/m per mmol/L */
  };
  // Worked for the first two cases: (362.5 + 79.1) * 1e-9 * 96485 gives 0.042608, the OH- term
  // being too small to show in these digits. With viscosity only the 79.1 is divided by 1.01,
  // which leaves 78.317 and gives 0.042532.
  const std::vector<Case> cases = {
      // F (362.5 dc(H+)/dc + 205.5 dc(OH-)/dc + 79.1) 1e-9
      {"limit mobilities", chloride(), 10.0, 0, 0.0426079257852396},
      // The viscosity factor 1 + 10 * 0.001 of the unperturbed solution divides the mobility of
      // Cl alone; were it taken at c +- H, the result would be 0.0424575454248363.
      {"viscosity", viscousChloride(), 10.0, QORVET::CORR_VISCOSITY, 0.0425323615245394},
      // d/dc of sum c |u(c, I(c))| with the Onsager-Fuoss mobilities (H+ 352.5, OH- 196.4,
      // Cl 74.8 at 10 mmol/L). Mobilities frozen at one value give 0.0412320, mobilities that
      // follow c but not I give 0.0422608.
      {"Onsager-Fuoss", chloride(), 10.0, QORVET::CORR_ONSAGER_FUOSS, 0.0406337816781139},
      // Here the mobilities of the two perturbed solutions straddle a rounding boundary of a
      // double; rounded they gave 2.78.
      {"Onsager-Fuoss, rounding boundary", chloride(), 10.0004574, QORVET::CORR_ONSAGER_FUOSS,
       0.0406337442029332},
  };
  for (const Case &c : cases) {
    // None of the corrections in the table is Debye-Hueckel, so each solution is solved without it
    // and the correction enters only through the derivative call.
    const auto solution = solvedSolution({{c.chlorideValues, c.concentration}}, false);
    const FirstDerivatives d = firstDerivatives(*solution, "Cl", c.corrections);
    EXPECT_EQ(d.result, QORVET::OK) << c.name;
    // The tolerance is relative and far narrower than the gaps to the wrong results quoted in the
    // table, so each of those would fail here.
    EXPECT_NEAR(d.conductivity, c.expected, 1e-9 * c.expected) << c.name;
  }
}

TEST_F(ConcentrationDerivativesTest, DebyeHueckelSolvesKeepTheStartCoefficients)
{
  // Sodium 5 + acetic acid 10 with activity coefficients fixed at the solution's ionic strength
  // (gamma1 from I = 5.0201708e-3 mol/L): dc(H+)/dc(Na) = -1 / (1 + Kw'/h^2 + C Ka' / (Ka' + h)^2).
  // Refitting the coefficients to each perturbed solution would give -0.0077445 instead.
  const auto solution = solvedSolution({{sodium(), 5.0}, {aceticAcid(), 10.0}}, true);
  const FirstDerivatives d = firstDerivatives(*solution, "Na", QORVET::CORR_DEBYE_HUCKEL);
  ASSERT_EQ(d.result, QORVET::OK);
  // The values can be checked against each other. The two acetate forms cancel, since the acid's
  // total is unchanged. Charges balance too: 1 - 0.0080038722 on the positive side equals
  // 0.9919958997 + 0.0000002281 on the negative side, both 0.9919961278.
  const std::vector<std::pair<size_t, double>> expected = {
      {Composition::H_PLUS, -0.00800387224019768},
      {Composition::OH_MINUS, 2.28076680064125e-7},
      {solution->form("Na(1)"), 1.0},
      {solution->form("Acetic(-1)"), 0.991995899683122},
      {solution->form("Acetic(0)"), -0.991995899683122},
  };
  // The expected values range from about 2e-7 to 1, so the tolerance scales with each; one
  // absolute bound would be too loose for OH- or too tight for the others.
  for (const auto &[form, value] : expected)
    EXPECT_NEAR(d.concentrations[form], value, 1e-9 * std::abs(value)) << form;
}

TEST_F(ConcentrationDerivativesTest, SecondAndMixedDerivatives)
{
  struct Case {
    std::string name;
    std::vector<Dose> doses;
    std::string J;
    std::string K;
    // Electroneutrality keeps c(H+) - c(OH-) linear in the analytical concentrations, so the
    // second derivatives of the two are equal and one number serves both.
    double waterIons; /*!< d2c(H+) = d2c(OH-), per mmol/L */
  };
  // For the acid 2 Kw / c^3 is 2e-8 / 1000 = 2e-11. In the salt solution c is 10 - 5 = 5, so the
  // same formula gives 2e-8 / 125 = 1.6e-10. Swapping J and K in the last two cases must not
  // change the result.
  const std::vector<Case> cases = {
      {"hydrochloric acid, d2/dCl2", {{chloride(), 10.0}}, "Cl", "Cl", 1.9999999988e-11},
      {"sodium chloride, d2/dCl2", {{sodium(), 5.0}, {chloride(), 10.0}}, "Cl", "Cl", 1.59999999616e-10},
      // c(H+) depends on c(Cl) - c(Na) only, so the mixed derivative is minus the second one.
      {"sodium chloride, d2/dNa dCl", {{sodium(), 5.0}, {chloride(), 10.0}}, "Na", "Cl", -1.59999999616e-10},
      {"sodium chloride, d2/dCl dNa", {{sodium(), 5.0}, {chloride(), 10.0}}, "Cl", "Na", -1.59999999616e-10},
  };
  for (const Case &c : cases) {
    const auto solution = solvedSolution(c.doses, false);
    const std::vector<double> d = crossDerivatives(*solution, c.J, c.K);
    // The checks below index the vector, so a wrong length ends the test first.
    ASSERT_EQ(d.size(), solution->system.ionicForms->size()) << c.name;
    EXPECT_NEAR(d[Composition::H_PLUS], c.waterIons, 1e-12 * std::abs(c.waterIons)) << c.name;
    EXPECT_NEAR(d[Composition::OH_MINUS], c.waterIons, 1e-9 * std::abs(c.waterIons)) << c.name;
    // The strong ions follow their analytical concentrations linearly.
    for (size_t i = 2; i < d.size(); ++i)
      EXPECT_NEAR(d[i], 0.0, 1e-20) << c.name << " form " << i;
  }
}

/*! The arguments of one derivative call; each case of the refusal test spoils one. */
struct Call {
  QORVET::RealVec *derivatives;
  QORVET::KELB::Solver *solver;
  double H;
  const QORVET::RealVec *analytical;
  // The cross-derivative call pairs this with sodium, which no case spoils.
  const Constituent *J;
};

// Every case starts from a valid call, changes one argument and goes through both prepared
// functions, so a refusal can only be due to that argument. Outputs are filled with the marker
// beforehand, which makes a write before the refusal visible.
TEST_F(ConcentrationDerivativesTest, RefusedArgumentsLeaveEverythingUnwritten)
{
  const auto solution = solvedSolution({{sodium(), 5.0}, {chloride(), 10.0}}, false);
  const PreparedDerivator derivator(*solution, 0);
  ASSERT_EQ(derivator.result, QORVET::OK);
  const size_t N = solution->system.ionicForms->size();

  QORVET::KELB::SolverContext *doubleCtx = nullptr;
  QORVET::KELB::SolverContext *highCtx = nullptr;
  ASSERT_EQ(QORVET::KELB::createSolverContext(doubleCtx, solution->system), QORVET::OK);
  // Each context gets its owner right after it is made, so a later ASSERT that ends the test still
  // releases it.
  const QORVET::Owned<QORVET::KELB::SolverContext> doubleOwner(doubleCtx);
  ASSERT_EQ(QORVET::KELB::createSolverContextHighPrecision(highCtx, solution->system), QORVET::OK);
  const QORVET::Owned<QORVET::KELB::SolverContext> highOwner(highCtx);
  using Options = QORVET::KELB::Solver::Options;
  // The solvers are declared after the owners of their contexts and are therefore destroyed before
  // them.
  const QORVET::Owned<QORVET::KELB::Solver> doubleSolver(QORVET::KELB::createSolver(doubleCtx, Options::NONE, 0));
  const QORVET::Owned<QORVET::KELB::Solver> singleThreadSolver(
      QORVET::KELB::createSolverHighPrecision(highCtx, Options::DISABLE_THREAD_SAFETY, 0));
  // The factory picks this processor's vector kernels, never the scalar ones of a derivator.
  const QORVET::Owned<QORVET::KELB::Solver> vectorSolver(QORVET::KELB::createSolverHighPrecision(highCtx, Options::NONE, 0));

  // The system has four forms, H+, OH-, Na and Cl, so these vectors hold 3 and 5 values. The
  // analytical vector needs one value for each of the two constituents and gets only one.
  const auto tooShort = filledVec(N - 1, NOT_WRITTEN);
  const auto tooLong = filledVec(N + 1, NOT_WRITTEN);
  const auto shortAnalytical = filledVec(1, 5.0);
  // NaN has a case of its own because every ordered comparison with it is false: a check written
  // as H <= 0 would let it through.
  const std::vector<std::pair<std::string, std::function<void(Call &)>>> cases = {
      {"zero step", [](Call &c) { c.H = 0.0; }},
      {"negative step", [](Call &c) { c.H = -STEP; }},
      {"NaN step", [](Call &c) { c.H = std::numeric_limits<double>::quiet_NaN(); }},
      {"derivative vector one short", [&](Call &c) { c.derivatives = tooShort.get(); }},
      {"derivative vector one long", [&](Call &c) { c.derivatives = tooLong.get(); }},
      {"no derivative vector", [](Call &c) { c.derivatives = nullptr; }},
      {"no solver", [](Call &c) { c.solver = nullptr; }},
      {"double-precision solver", [&](Call &c) { c.solver = doubleSolver.get(); }},
      {"solver without thread safety", [&](Call &c) { c.solver = singleThreadSolver.get(); }},
      {"solver with vector kernels", [&](Call &c) { c.solver = vectorSolver.get(); }},
      {"no analytical concentrations", [](Call &c) { c.analytical = nullptr; }},
      {"analytical concentrations one short", [&](Call &c) { c.analytical = shortAnalytical.get(); }},
      {"no perturbed constituent", [](Call &c) { c.J = nullptr; }},
  };

  // One vector serves all cases that do not replace it, so a stray write would also show in the
  // cases that follow.
  const auto untouched = filledVec(N, NOT_WRITTEN);
  for (const auto &[name, spoil] : cases) {
    // Built anew in every round, so what one case spoils does not reach the next.
    Call call{untouched.get(), derivator.solver, STEP, solution->analytical, &solution->constituent("Cl")};
    spoil(call);
    double conductivity = NOT_WRITTEN;
    EXPECT_EQ(calculateFirstConcentrationDerivatives_prepared(call.derivatives, conductivity, call.solver, call.H, 0,
                                                              solution->system, call.analytical, call.J,
                                                              solution->props.ionicStrength),
              QORVET::E_INVALID_ARGUMENT)
        << name;
    EXPECT_EQ(conductivity, NOT_WRITTEN) << name;
    EXPECT_EQ(calculateCrossConcentrationDerivatives_prepared(call.derivatives, call.solver, call.H, solution->system,
                                                              call.analytical, call.J, &solution->constituent("Na"),
                                                              solution->props.ionicStrength),
              QORVET::E_INVALID_ARGUMENT)
        << name;
    // In the case without a vector there is nothing to compare. Otherwise the expected length is
    // taken from the vector itself, since it is 3, 4 or 5 depending on the case.
    if (call.derivatives != nullptr) {
      EXPECT_EQ(valuesOf(*call.derivatives), std::vector<double>(call.derivatives->size(), NOT_WRITTEN)) << name;
    }
  }
}

TEST_F(ConcentrationDerivativesTest, AFailingSolveLeavesTheDerivativesUnwritten)
{
  // With Debye-Hueckel every perturbed solve refuses a start ionic strength of 0.
  const auto solution = solvedSolution({{sodium(), 5.0}, {chloride(), 10.0}}, true);
  // Preparation takes the corrections but no start ionic strength, so it succeeds; the 0 arrives
  // only with the derivative calls, and the refusal comes from their solves.
  const PreparedDerivator derivator(*solution, QORVET::CORR_DEBYE_HUCKEL);
  ASSERT_EQ(derivator.result, QORVET::OK);
  const auto untouched = filledVec(solution->system.ionicForms->size(), NOT_WRITTEN);
  const Constituent *Na = &solution->constituent("Na");
  const Constituent *Cl = &solution->constituent("Cl");

  double conductivity = NOT_WRITTEN;
  EXPECT_EQ(calculateFirstConcentrationDerivatives_prepared(untouched.get(), conductivity, derivator.solver, STEP,
                                                            QORVET::CORR_DEBYE_HUCKEL, solution->system,
                                                            solution->analytical, Cl, 0.0),
            QORVET::E_INVALID_ARGUMENT);
  EXPECT_EQ(conductivity, NOT_WRITTEN);
  // K equal to J asks for the pure second derivative, K = Na for the mixed one; both have to pass
  // on the refusal of the solve.
  for (const Constituent *K : {Cl, Na}) {
    EXPECT_EQ(calculateCrossConcentrationDerivatives_prepared(untouched.get(), derivator.solver, STEP,
                                                              solution->system, solution->analytical, Cl, K, 0.0),
              QORVET::E_INVALID_ARGUMENT)
        << K->name->c_str();
  }
  EXPECT_EQ(valuesOf(*untouched), std::vector<double>(untouched->size(), NOT_WRITTEN));
}

TEST_F(ConcentrationDerivativesTest, PreparationHandsOutZerosAndAThreadSafeSolver)
{
  const auto solution = solvedSolution({{sodium(), 5.0}, {aceticAcid(), 10.0}}, false);
  const PreparedDerivator derivator(*solution, 0);
  ASSERT_EQ(derivator.result, QORVET::OK);
  // Five forms: H+, OH-, one of sodium and two of acetic acid.
  EXPECT_EQ(valuesOf(*derivator.derivatives), std::vector<double>(5, 0.0));
  // NONE means that thread safety was not disabled; the prepared functions refuse a solver made
  // with DISABLE_THREAD_SAFETY.
  EXPECT_EQ(derivator.solver->options(), QORVET::KELB::Solver::NONE);

  // A system that failed to build leaves both out-parameters alone.
  const ChemicalSystem empty{};
  // Both start as null, so the checks after the call can tell whether anything was handed out.
  QORVET::RealVec *derivatives = nullptr;
  QORVET::KELB::Solver *solver = nullptr;
  EXPECT_EQ(QORVET::KELB::prepareDerivatorContext(derivatives, solver, empty, 0), QORVET::E_INVALID_ARGUMENT);
  EXPECT_EQ(derivatives, nullptr);
  EXPECT_EQ(solver, nullptr);
}

TEST_F(ConcentrationDerivativesTest, OwnDerivatorGivesThePreparedResults)
{
  const auto solution = solvedSolution({{sodium(), 5.0}, {aceticAcid(), 10.0}}, false);
  const Constituent *Na = &solution->constituent("Na");
  const Constituent *acetic = &solution->constituent("Acetic");
  const double I = solution->props.ionicStrength;
  const PreparedDerivator derivator(*solution, 0);
  ASSERT_EQ(derivator.result, QORVET::OK);

  double preparedConductivity = 0.0;
  ASSERT_EQ(calculateFirstConcentrationDerivatives_prepared(derivator.derivatives, preparedConductivity,
                                                            derivator.solver, STEP, 0, solution->system,
                                                            solution->analytical, Na, I),
            QORVET::OK);
  // The cross-derivative call below writes into the same vector, so the first derivatives are
  // copied out before it.
  const std::vector<double> preparedFirst = valuesOf(*derivator.derivatives);
  ASSERT_EQ(calculateCrossConcentrationDerivatives_prepared(derivator.derivatives, derivator.solver, STEP,
                                                            solution->system, solution->analytical, Na, acetic, I),
            QORVET::OK);
  const std::vector<double> preparedMixed = valuesOf(*derivator.derivatives);

  QORVET::RealVec *first = nullptr;
  double conductivity = 0.0;
  ASSERT_EQ(calculateFirstConcentrationDerivatives(first, conductivity, STEP, 0, solution->system,
                                                   solution->analytical, Na, I),
            QORVET::OK);
  const QORVET::Owned<QORVET::RealVec> firstOwner(first);
  // Compared exactly, without a tolerance: given the same arguments, the variant that prepares its
  // own derivator has to give the very same doubles as the prepared one.
  EXPECT_EQ(valuesOf(*first), preparedFirst);
  EXPECT_EQ(conductivity, preparedConductivity);

  QORVET::RealVec *mixed = nullptr;
  ASSERT_EQ(calculateCrossConcentrationDerivatives(mixed, STEP, 0, solution->system, solution->analytical, Na,
                                                   acetic, I),
            QORVET::OK);
  const QORVET::Owned<QORVET::RealVec> mixedOwner(mixed);
  EXPECT_EQ(valuesOf(*mixed), preparedMixed);

  // The vector is the caller's also when the computation itself fails.
  QORVET::RealVec *refused = nullptr;
  // The step of 0 is what gets refused; the other arguments are those of the successful call
  // above.
  EXPECT_EQ(calculateCrossConcentrationDerivatives(refused, 0.0, 0, solution->system, solution->analytical, Na,
                                                   acetic, I),
            QORVET::E_INVALID_ARGUMENT);
  // The caller has to release the vector despite the error code, so a missing one ends the test
  // before destroy() is called on it.
  ASSERT_NE(refused, nullptr);
  refused->destroy();
}

} // namespace
} // namespace kelb_tests
