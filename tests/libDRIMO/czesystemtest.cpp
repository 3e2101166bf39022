// The CZE system object through the exported functions: making it from the two inputs with the
// check of the BGE against the full input, its concentration maps, and how evaluate reads them
// and reports its failures.

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <libDRIMO/tracepoints.h>
#include <libQORVETShared/owned.h>

#include "czerun.h"
#include "tracepointscope.h"

using namespace QORVET::DRIMO;
using namespace cze_testing;
using QORVET::FixedString;
using QORVET::Owned;
using testing_support::ComplexationValues;
using testing_support::LigandFormValues;

namespace {

constexpr int32_t MAKE_CZESYSTEM_ERROR = 0;
constexpr int32_t EVALUATE_INIT_ERROR = 1;
constexpr int32_t EVALUATE_ERROR = 2;

std::string takeLog()
{
  const Owned<FixedString> log(trace(false));
  return log == nullptr ? std::string() : std::string(log->c_str());
}

/*! Tracepoints are switched on only by the test that reads them and left off and empty. */
class CZESystemTest : public ::testing::Test {
protected:
  tracing_testing::TracepointScope tracepoints;
};

ConstituentValues withPKa(ConstituentValues values, const double pKa)
{
  values.pKas = {pKa};
  return values;
}

/*! \p values as \p alter changes them, for the rows of a table. */
template <typename Alter>
ConstituentValues altered(ConstituentValues values, Alter &&alter)
{
  alter(values);
  return values;
}

ConstituentValues bromide()
{
  return {Tarvex::LIGAND, "Br", -1, -1, {}, {80.0}};
}

ConstituentValues zincWith(std::vector<std::vector<LigandFormValues>> groups)
{
  ConstituentValues zn = zinc();
  zn.complexations = {ComplexationValues{2, std::move(groups)}};
  return zn;
}

/*! Zinc without complex forms. */
ConstituentValues plainZinc()
{
  ConstituentValues zn = zinc();
  zn.complexations.clear();
  return zn;
}

const LigandFormValues CL_FORM{"Cl", -1, {-1.0, -0.5}, {30.0, 0.0}};
const LigandFormValues BR_FORM{"Br", -1, {-0.3}, {25.0}};

struct CompositionCase {
  const char *description;
  std::vector<ConstituentValues> bge;
  std::vector<ConstituentValues> full;
  RetCode expected;
};

void PrintTo(const CompositionCase &c, std::ostream *os) { *os << c.description; }

class CompositionCheck : public ::testing::TestWithParam<CompositionCase> {};

TEST_P(CompositionCheck, ComparesTheBGEWithTheFullInput)
{
  const CompositionCase &c = GetParam();
  const Inputs inputs{testing_support::makeInput(c.bge), testing_support::makeInput(c.full)};
  CZESystem *system = nullptr;
  ASSERT_EQ(makeCZESystem(inputs.bge.get(), inputs.full.get(), system), c.expected);
  EXPECT_EQ(system != nullptr, c.expected == OK);
  releaseCZESystem(system);
}

const ConstituentValues CL = chlorideWithAcidForm();

INSTANTIATE_TEST_SUITE_P(
  CZESystem, CompositionCheck,
  ::testing::Values(
    CompositionCase{"the BGE as the full input", {tris(), aceticAcidRounded()}, {tris(), aceticAcidRounded()}, OK},
    CompositionCase{"a BGE constituent missing", {tris(), aceticAcidRounded()}, {tris(), formicAcid()},
                    E_INVALID_COMPOSITION_MISSING},
    CompositionCase{"a BGE constituent with another pKa", {tris(), aceticAcidRounded()},
                    {tris(), withPKa(aceticAcidRounded(), 4.75)}, E_INVALID_COMPOSITION_PARAMS},
    CompositionCase{"a BGE ligand with another pKa", {sodium(), CL}, {sodium(), withPKa(CL, -1.5)},
                    E_INVALID_COMPOSITION_PARAMS},
    CompositionCase{"a plain BGE nucleus that complexes a BGE ligand in the full input", {plainZinc(), CL},
                    {zincWith({{CL_FORM}}), CL}, E_INVALID_COMPOSITION_PARAMS},
    CompositionCase{"a plain BGE nucleus that complexes an analyte", {plainZinc(), sodium()},
                    {zincWith({{CL_FORM}}), sodium(), CL}, OK},
    CompositionCase{"a complexing BGE nucleus with more ligand forms in the full input", {zinc(), CL},
                    {zincWith({{CL_FORM}, {BR_FORM}}), CL, bromide()}, OK},
    CompositionCase{"a complexing BGE nucleus lacking one of its ligand forms",
                    {zincWith({{CL_FORM}, {BR_FORM}}), CL, bromide()}, {zincWith({{CL_FORM}}), CL, bromide()},
                    E_INVALID_COMPOSITION_PARAMS},
    CompositionCase{"a complexing BGE nucleus with another pKa", {zinc(), CL},
                    {altered(zinc(), [](ConstituentValues &zn) { zn.pKas = {9.0, 5.0}; }), CL},
                    E_INVALID_COMPOSITION_PARAMS},
    CompositionCase{"a complexing BGE nucleus with another mobility", {zinc(), CL},
                    {altered(zinc(), [](ConstituentValues &zn) { zn.mobilities = {0.0, 30.0, 55.0}; }), CL},
                    E_INVALID_COMPOSITION_PARAMS},
    CompositionCase{"a complexing BGE nucleus with another charge range", {zinc(), CL},
                    {altered(zinc(),
                             [](ConstituentValues &zn) {
                               zn.chargeLow = 1;
                               zn.pKas = {7.5};
                               zn.mobilities = {30.0, 54.0};
                             }),
                     CL},
                    E_INVALID_COMPOSITION_PARAMS},
    CompositionCase{"a complexing BGE nucleus with another pB", {zinc(), CL},
                    {zincWith({{{"Cl", -1, {-1.0, -0.4}, {30.0, 0.0}}}}), CL}, E_INVALID_COMPOSITION_PARAMS}));

// A constituent that the composition library refuses is reported with its code, and the reason,
// for the input it was in, at the tracepoint of makeCZESystem.
TEST_F(CZESystemTest, InvalidConstituentIsReportedWithTheInputItWasIn)
{
  ConstituentValues invalid = aceticAcidRounded();
  invalid.chargeLow = 1;
  toggleTracepoint(MAKE_CZESYSTEM_ERROR, true);

  struct Case {
    std::vector<ConstituentValues> bge;
    std::vector<ConstituentValues> analytes;
    const char *logged;
  };
  for (const Case &c : {Case{{invalid}, {}, "Cannot make BGE system composition: E_INVALID_CONSTITUENT\n"},
                        Case{{tris()}, {invalid}, "Cannot make full system composition: E_INVALID_CONSTITUENT\n"}}) {
    const Inputs inputs = makeInputs(c.bge, c.analytes);
    CZESystem *system = nullptr;
    EXPECT_EQ(makeCZESystem(inputs.bge.get(), inputs.full.get(), system), E_INVALID_CONSTITUENT);
    EXPECT_EQ(system, nullptr);
    EXPECT_EQ(takeLog(), c.logged);
  }
}

namespace {

struct HostileInputCase {
  const char *description;
  std::vector<ConstituentValues> bge;
  std::vector<ConstituentValues> analytes;
  RetCode expected;
};

void PrintTo(const HostileInputCase &c, std::ostream *os) { *os << c.description; }

class HostileInput : public ::testing::TestWithParam<HostileInputCase> {};

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

/*! Zinc whose first chloride complex Zn(2)Cl(-1) has mobility \p mobility and constant \p pB. */
ConstituentValues zincWithFirstComplex(const double mobility, const double pB)
{
  return zincWith({{{"Cl", -1, {pB, -0.5}, {mobility, 0.0}}}});
}

/*! The BGE of the complexing analyte: acetic acid, sodium and chloride. */
std::vector<ConstituentValues> chlorideBGE() { return {aceticAcidRounded(), sodium(), CL}; }

} // namespace

// Values no chemistry has: a refused input leaves no system behind. Without the refusal a
// negative mobility moved a zone to the other side, a NaN surfaced as a BGE "defined
// differently" or as a missing constant at evaluate, and a form named as another constituent's
// complex took the complex's place in the equilibria.
TEST_P(HostileInput, IsRefusedWhenTheSystemIsMade)
{
  const HostileInputCase &c = GetParam();
  const Inputs inputs = makeInputs(c.bge, c.analytes);
  CZESystem *system = nullptr;
  EXPECT_EQ(makeCZESystem(inputs.bge.get(), inputs.full.get(), system), c.expected);
  EXPECT_EQ(system, nullptr);
  releaseCZESystem(system);
}

INSTANTIATE_TEST_SUITE_P(
  CZESystem, HostileInput,
  ::testing::Values(
    HostileInputCase{"negative mobility of an analyte", {tris(), aceticAcidRounded()},
                     {altered(formicAcid(), [](ConstituentValues &f) { f.mobilities = {-56.6, 0.0}; })},
                     E_INVALID_CONSTITUENT},
    HostileInputCase{"negative mobility of a BGE constituent",
                     {tris(), altered(aceticAcidRounded(), [](ConstituentValues &a) { a.mobilities = {-42.4, 0.0}; })}, {},
                     E_INVALID_CONSTITUENT},
    HostileInputCase{"NaN mobility", {tris(), aceticAcidRounded()},
                     {altered(formicAcid(), [](ConstituentValues &f) { f.mobilities = {NaN, 0.0}; })},
                     E_INVALID_CONSTITUENT},
    HostileInputCase{"infinite mobility", {tris(), aceticAcidRounded()},
                     {altered(formicAcid(), [](ConstituentValues &f) { f.mobilities = {INF, 0.0}; })},
                     E_INVALID_CONSTITUENT},
    HostileInputCase{"NaN pKa of a BGE constituent", {tris(), withPKa(aceticAcidRounded(), NaN)}, {}, E_INVALID_CONSTITUENT},
    HostileInputCase{"infinite pKa", {tris(), aceticAcidRounded()}, {withPKa(formicAcid(), INF)}, E_INVALID_CONSTITUENT},
    HostileInputCase{"NaN viscosity coefficient", {tris(), aceticAcidRounded()},
                     {altered(formicAcid(), [](ConstituentValues &f) { f.viscosityCoefficient = NaN; })},
                     E_INVALID_CONSTITUENT},
    HostileInputCase{"NaN mobility of a complex", chlorideBGE(), {zincWithFirstComplex(NaN, -1.0)},
                     E_INVALID_COMPLEXATION},
    HostileInputCase{"infinite mobility of a complex", chlorideBGE(), {zincWithFirstComplex(INF, -1.0)},
                     E_INVALID_COMPLEXATION},
    HostileInputCase{"NaN complexation constant", chlorideBGE(), {zincWithFirstComplex(30.0, NaN)},
                     E_INVALID_COMPLEXATION},
    HostileInputCase{"acid whose form bears the name of a zinc chloride complex", chlorideBGE(),
                     {zinc(), {Tarvex::NUCLEUS, "Zn(2)Cl", -1, 0, {4.0}, {30.0, 0.0}}}, E_DUPLICIT_CONSTITUENTS},
    // The solver tabulates z^2 in 32 bits; 46340^2 is the last square that fits.
    HostileInputCase{"charge of 60000", {tris(), aceticAcidRounded()}, {{Tarvex::NUCLEUS, "X", 60000, 60000, {}, {20.0}}},
                     E_INVALID_CONSTITUENT},
    HostileInputCase{"largest 32-bit charge", {tris(), aceticAcidRounded()},
                     {{Tarvex::NUCLEUS, "X", INT32_MAX, INT32_MAX, {}, {20.0}}}, E_INVALID_CONSTITUENT}));

TEST(CZESystem, FreshSystemHasNoErrorAndMapsOfItsConstituents)
{
  CZERun run({tris(), aceticAcidRounded()}, {formicAcid()});
  ASSERT_EQ(run.madeCode, OK);
  EXPECT_STREQ(run.system->lastErrorString(), "");

  const auto keysOf = [](const QORVET::MutSKMap<double> *map) {
    std::vector<std::string> keys;
    const Owned<QORVET::SKMapIterator<double>> it(map->begin());
    for (; it->hasNext(); it->next()) {
      keys.emplace_back(it->key());
      EXPECT_EQ(it->value(), 0.0);
    }
    return keys;
  };
  EXPECT_EQ(keysOf(run.acBGE), (std::vector<std::string>{"Tris", "acetic acid"}));
  EXPECT_EQ(keysOf(run.acFull), (std::vector<std::string>{"Tris", "acetic acid", "formic acid"}));

  releaseCZESystem(nullptr);
}

/*! A record the caller filled with values of its own, to show that evaluate did not write it. */
Results untouchedRecord()
{
  Results record;
  std::memset(&record, 0, sizeof(record));
  record.BGEProperties.pH = 42.0;
  record.BGEProperties.conductivity = -7.0;
  record.isBGEValid = true;
  return record;
}

bool sameBytes(const Results &a, const Results &b)
{
  return std::memcmp(&a, &b, sizeof(Results)) == 0;
}

struct RefusedConcentration {
  double acetic;
  double formic;
  const char *explanation;
};

// The lowest accepted concentration is 1e-12 mmol/L, in either map; a refused one leaves the
// caller's record as it was.
TEST_F(CZESystemTest, ConcentrationsBelowTheSafeMinimumAreRefused)
{
  toggleTracepoint(EVALUATE_INIT_ERROR, true);
  for (const RefusedConcentration &c :
       {RefusedConcentration{9.99e-13, 0.1, "Concentration of acetic acid is too low for the numerical solver"},
        RefusedConcentration{10.0, 9.99e-13, "Concentration of formic acid is too low for the numerical solver"}}) {
    CZERun run({tris(), aceticAcidRounded()}, {formicAcid()});
    ASSERT_EQ(run.madeCode, OK);
    const Results before = untouchedRecord();
    run.results = before;
    EXPECT_EQ(run.evaluate({{"Tris", 20.0}, {"acetic acid", c.acetic}}, {{"formic acid", c.formic}}),
              E_CONCENTRATION_TOO_LOW);
    EXPECT_STREQ(run.system->lastErrorString(), c.explanation);
    EXPECT_TRUE(sameBytes(run.results, before));
    EXPECT_EQ(takeLog(), "Error during evaluation initialization: Cannot process input analytical concentrations "
                         "(Concentration too low)\n");
    run.results = Results{};
  }

  CZERun run({tris(), aceticAcidRounded()}, {formicAcid()});
  ASSERT_EQ(run.madeCode, OK);
  EXPECT_EQ(run.evaluate({{"Tris", 20.0}, {"acetic acid", 1e-12}}, {{"formic acid", 1e-12}}), OK);
  EXPECT_TRUE(run.results.isBGEValid);
  EXPECT_STREQ(run.system->lastErrorString(), "");
  EXPECT_EQ(takeLog(), "");
}

// A NaN is not below the safe minimum, nor is an infinite concentration: both are refused on
// their own, in either map, before anything is written.
TEST_F(CZESystemTest, ConcentrationsThatAreNoFiniteNumbersAreRefused)
{
  toggleTracepoint(EVALUATE_INIT_ERROR, true);
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const double INF = std::numeric_limits<double>::infinity();
  for (const RefusedConcentration &c :
       {RefusedConcentration{NaN, 0.1, "Concentration of acetic acid is not a finite number"},
        RefusedConcentration{INF, 0.1, "Concentration of acetic acid is not a finite number"},
        RefusedConcentration{10.0, NaN, "Concentration of formic acid is not a finite number"},
        RefusedConcentration{10.0, INF, "Concentration of formic acid is not a finite number"},
        RefusedConcentration{10.0, -INF, "Concentration of formic acid is not a finite number"}}) {
    CZERun run({tris(), aceticAcidRounded()}, {formicAcid()});
    ASSERT_EQ(run.madeCode, OK);
    const Results before = untouchedRecord();
    run.results = before;
    EXPECT_EQ(run.evaluate({{"Tris", 20.0}, {"acetic acid", c.acetic}}, {{"formic acid", c.formic}}),
              E_INVALID_ARGUMENT);
    EXPECT_STREQ(run.system->lastErrorString(), c.explanation);
    EXPECT_TRUE(sameBytes(run.results, before));
    EXPECT_EQ(takeLog(), "Error during evaluation initialization: Cannot process input analytical concentrations "
                         "(Concentration not finite)\n");
    run.results = Results{};
  }
}

// Maps as makeAnalyticalConcentrationsMaps hands them out hold 0 everywhere: the first key of the
// BGE map in byte order is the first refused.
TEST(CZESystem, UnfilledMapsAreRefusedAtTheFirstKey)
{
  CZERun run({tris(), aceticAcidRounded()}, {});
  ASSERT_EQ(run.madeCode, OK);
  EXPECT_EQ(run.evaluate(), E_CONCENTRATION_TOO_LOW);
  EXPECT_STREQ(run.system->lastErrorString(), "Concentration of Tris is too low for the numerical solver");
}

// A BGE map with names that are not BGE constituents, or no map at all.
TEST_F(CZESystemTest, MapsOfOtherSystemsAreMalformedInput)
{
  toggleTracepoint(EVALUATE_INIT_ERROR, true);
  CZERun run({tris(), aceticAcidRounded()}, {formicAcid()});
  ASSERT_EQ(run.madeCode, OK);
  run.fill({{"Tris", 20.0}, {"acetic acid", 10.0}}, {{"Tris", 20.0}, {"acetic acid", 10.0}, {"formic acid", 0.1}});

  struct Case {
    const QORVET::MutSKMap<double> *bge;
    const QORVET::MutSKMap<double> *full;
  };
  for (const Case &c : {Case{run.acFull, run.acFull}, Case{nullptr, run.acFull}, Case{run.acBGE, nullptr}}) {
    const Results before = untouchedRecord();
    Results results = before;
    EXPECT_EQ(run.system->evaluate(c.bge, c.full, 0, results), E_INTERNAL_ERROR);
    EXPECT_TRUE(sameBytes(results, before));
    EXPECT_STREQ(run.system->lastErrorString(), "Cannot process input analytical concentrations");
    EXPECT_EQ(takeLog(), "Error during evaluation initialization: Cannot process input analytical concentrations "
                         "(Malformed input data)\n");
  }
}

// A BGE the solver cannot solve (1e300 mmol/L overflows its sums): the prepared record is
// freed again and holds nothing to release.
TEST_F(CZESystemTest, UnsolvableBGEFreesThePreparedRecord)
{
  toggleTracepoint(EVALUATE_ERROR, true);
  CZERun run({tris(), aceticAcidRounded()}, {formicAcid()});
  ASSERT_EQ(run.madeCode, OK);
  ASSERT_EQ(run.evaluate({{"Tris", 20.0}, {"acetic acid", 1e300}}, {{"formic acid", 0.1}}), E_CANNOT_SOLVE_BGE);

  EXPECT_FALSE(run.results.isBGEValid);
  EXPECT_EQ(run.results.BGEProperties.composition, nullptr);
  EXPECT_EQ(run.results.eigenzones, nullptr);
  EXPECT_EQ(run.results.analytesDissociation, nullptr);
  const std::string explanation = run.system->lastErrorString();
  const std::string prefix = "Unable to calculate BGE properties: ";
  ASSERT_EQ(explanation.compare(0, prefix.size(), prefix), 0) << explanation;
  EXPECT_EQ(takeLog(), "Error during evaluation: Unable to calculate BGE properties (" +
                         explanation.substr(prefix.size()) + ")\n");
}

// The BGE solves, but the full system cannot be set up for the solver: the complex of an analyte
// with both BGE ligands at once has no stability constant. The BGE part is filled and kept.
TEST_F(CZESystemTest, FailureOfTheModelDataKeepsTheBGE)
{
  toggleTracepoint(EVALUATE_ERROR, true);
  const ConstituentValues bindsBoth{
    Tarvex::NUCLEUS, "M", 3, 3, {}, {40.0}, {{3, {{{"Cl", -1, {1.0}, {20.0}}, {"Br", -1, {1.5}, {15.0}}}}}}};
  CZERun run({sodium(), chlorideWithAcidForm(), bromide()}, {bindsBoth});
  ASSERT_EQ(run.madeCode, OK);
  EXPECT_EQ(run.evaluate({{"Na", 10.0}, {"Cl", 5.0}, {"Br", 5.0}}, {{"M", 0.1}}), E_UNKW_CORELIBS_ERROR);

  EXPECT_STREQ(run.system->lastErrorString(), "Failed to create solver context: E_MISSING_PB");
  EXPECT_EQ(takeLog(), "Error during evaluation: Cannot prepare model data (Failed to create solver context: "
                       "E_MISSING_PB)\n");
  ASSERT_TRUE(run.results.isBGEValid);
  // Na 10 mmol/L with 5 + 5 mmol/L of monovalent anions, chloride a touch short of full dissociation.
  EXPECT_NEAR(run.results.BGEProperties.conductivity, 0.12683545866964, 1e-12);
  EXPECT_NEAR(run.results.BGEProperties.pH, 7.00001085709061, 1e-9);
  EXPECT_EQ((*run.results.BGEProperties.composition)["Na"].concentration, 10.0);
  // The analytes' dissociation and the eigenzones stay as prepared.
  EXPECT_EQ(run.results.analytesDissociation->at(0).effectiveMobility, 0.0);
  EXPECT_FALSE(run.results.eigenzones->at(0).valid);
}

// A complex mobility of 1e200 overflows the mobility matrix, which its eigen decomposition then
// cannot decompose; the decomposition left its eigenvalues unset, and they came out as "valid"
// zones of whatever the memory held (4.6e-310 and the like).
TEST_F(CZESystemTest, MobilityMatrixThatCannotBeDecomposedFailsTheEvaluation)
{
  toggleTracepoint(EVALUATE_ERROR, true);
  CZERun run(chlorideBGE(), {zincWithFirstComplex(1e200, -1.0)});
  ASSERT_EQ(run.madeCode, OK);
  EXPECT_EQ(run.evaluate({{"acetic acid", 20.0}, {"Na", 10.0}, {"Cl", 5.0}}, {{"Zn", 0.1}}),
            E_COMPLEX_EIGENMOBILITIES);

  EXPECT_STREQ(run.system->lastErrorString(), "Cannot decompose the mobility matrix");
  EXPECT_EQ(takeLog(),
            "Error during evaluation: Cannot evaluate linear model (Cannot decompose the mobility matrix)\n");
  ASSERT_TRUE(run.results.isBGEValid);
  // The acetate BGE is that of the zinc analyte in the road test.
  EXPECT_NEAR(run.results.BGEProperties.pH, 4.28881453995, 1e-9);
  for (size_t k = 0; k < run.results.eigenzones->size(); ++k)
    EXPECT_FALSE(run.results.eigenzones->at(k).valid) << "zone " << k;
}

TEST(CZESystem, MissingInputIsRefused)
{
  CZESystem *system = nullptr;
  EXPECT_EQ(makeCZESystem(nullptr, nullptr, system), E_INVALID_ARGUMENT);
  EXPECT_EQ(system, nullptr);
}

// Evaluating a system again rebinds its packs and overwrites its own records: the outcome is that
// of a fresh system.
TEST(CZESystem, SecondEvaluationMatchesAFreshSystem)
{
  const Doses firstBGE{{"Tris", 25.0}, {"acetic acid", 5.0}};
  const Doses secondBGE{{"Tris", 20.0}, {"acetic acid", 10.0}};
  const Doses secondSample{{"formic acid", 0.5}, {"Tris", 21.0}};

  CZERun reused({tris(), aceticAcidRounded()}, {formicAcid()});
  ASSERT_EQ(reused.madeCode, OK);
  ASSERT_EQ(reused.evaluate(firstBGE, {{"formic acid", 1.0}}), OK);
  releaseResults(reused.results);
  ASSERT_EQ(reused.evaluate(secondBGE, secondSample), OK);

  CZERun fresh({tris(), aceticAcidRounded()}, {formicAcid()});
  ASSERT_EQ(fresh.madeCode, OK);
  ASSERT_EQ(fresh.evaluate(secondBGE, secondSample), OK);

  EXPECT_EQ(reused.results.BGEProperties.pH, fresh.results.BGEProperties.pH);
  EXPECT_EQ(reused.results.BGEProperties.conductivity, fresh.results.BGEProperties.conductivity);
  ASSERT_EQ(reused.results.eigenzones->size(), fresh.results.eigenzones->size());
  for (size_t k = 0; k < fresh.results.eigenzones->size(); k++) {
    const REigenzone &again = reused.results.eigenzones->at(k);
    const REigenzone &once = fresh.results.eigenzones->at(k);
    EXPECT_DOUBLE_EQ(again.mobility, once.mobility) << k;
    EXPECT_DOUBLE_EQ(again.diffusionCoefficient, once.diffusionCoefficient) << k;
    EXPECT_DOUBLE_EQ(again.uEMD, once.uEMD) << k;
    EXPECT_DOUBLE_EQ(again.solution.conductivity, once.solution.conductivity) << k;
  }
}

} // namespace
