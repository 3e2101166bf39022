/*
 * Checks how makeComposition turns a list of constituents into a chemical system: the order and
 * names of the ionic forms, the name maps, the links from complexes to ancestors and ligands, and
 * the codes returned for refused input. Small builders describe constituents as plain values,
 * makeInput turns them into library vectors, and BuiltComposition builds and later releases the
 * system. Exact expectations for each case stand beside expectConsistent, which checks the rules
 * common to built systems. Two parameterised suites cover ligand groups and refused inputs, and
 * the refused ones also check that both output records end up empty.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include <libQORVETShared/containers/vecimpl.h>
#include <libTarvex/chemicalsystem.h>

#include "compositionsupport.h"
#include "inputbuilder.h"

using namespace QORVET;
using namespace QORVET::Tarvex;
using namespace testing_support;

namespace {

// NaN never equals itself, so results are checked with std::isnan and not with EXPECT_EQ.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();
// Marks a charge that does not apply to a form. Zero would not do, since it is the real charge of
// a form such as A(0).
constexpr int32_t NO_CHARGE = std::numeric_limits<int32_t>::min();

// Takes one mobility for each charge from low to high and one pKa for each step between them, so
// charges 0 to 1 need two mobilities and one pKa. Both lists start at the lowest charge.
ConstituentValues nucleus(const std::string &name, int low, int high, std::vector<double> pKas,
                        std::vector<double> mobilities, std::vector<ComplexationValues> complexations = {})
{
  return {NUCLEUS, name, low, high, std::move(pKas), std::move(mobilities), std::move(complexations)};
}

// Has no parameter for complexations, because complexes are described on the nucleus and name
// their ligands.
ConstituentValues ligand(const std::string &name, int low, int high, std::vector<double> pKas,
                       std::vector<double> mobilities)
{
  return {LIGAND, name, low, high, std::move(pKas), std::move(mobilities)};
}

// Chloride binding to zinc(II) twice: the first complex is charged, the second neutral.
const ConstituentValues CHLORIDE = ligand("Cl", -1, 0, {-2.0}, {79.1, 0.0});
// Reads from the outside in as nucleus charge 2, one group, and one ligand form Cl(-1) with its
// constants and mobilities for one and two bound ligands. The charges are 2 - 1 = 1 and 2 - 2 = 0,
// so the second mobility has to be 0.0.
const ConstituentValues ZINC = nucleus("Zn", 2, 2, {}, {54.0}, {{2, {{{"Cl", -1, {0.43, 0.18}, {30.0, 0.0}}}}}});

// A single charge leaves no step between charges, hence the empty pKa list. Each of these ligands
// lowers the charge of a complex by one.
const ConstituentValues LIGAND_A = ligand("A", -1, -1, {}, {30.0});
const ConstituentValues LIGAND_B = ligand("B", -1, -1, {}, {25.0});
const ConstituentValues LIGAND_C = ligand("C", -1, -1, {}, {20.0});

// Takes a position in the system's whole list, where 0 is H+ and 1 is OH-, so the forms of
// constituents start at 2.
const IonicForm &formAt(const ChemicalSystem &system, size_t idx) { return *system.ionicForms->elem(idx); }

} // namespace

TEST(MakeCompositionTest, SingleNucleusGivesWaterIonsPlainFormsAndNameMaps)
{
  const InputData input = makeInput({nucleus("A", 0, 1, {4.76}, {0.0, 30.0})});
  const BuiltComposition c(input.get());
  ASSERT_EQ(c.code, OK);
  expectConsistent(c.system);

  EXPECT_EQ(constituentNames(*c.system.constituents), (std::vector<std::string>{"A"}));
  EXPECT_EQ(formNames(*c.system.ionicForms), (std::vector<std::string>{"H+", "OH-", "A(0)", "A(1)"}));

  // The water ions are missing from the maps because they have no name, yet they still take
  // positions, so the first entry is 2.
  const std::map<std::string, uint32_t> formIndices{{"A(0)", 2}, {"A(1)", 3}};
  EXPECT_EQ(entries(*c.system.ionicConcentrationsByName), formIndices);
  EXPECT_EQ(entries(*c.system.ionicMobilitiesByName), formIndices);
  const std::map<std::string, uint32_t> constituentIndices{{"A", 0}};
  EXPECT_EQ(entries(*c.system.analyticalConcentrationsByName), constituentIndices);
  EXPECT_EQ(entries(*c.system.effectiveMobilitiesByName), constituentIndices);

  for (size_t idx : {0, 1}) {
    // The water ions belong to no constituent, so the fields that describe a nucleus, a ligand or
    // an ancestor hold their empty values.
    const IonicForm &water = formAt(c.system, idx);
    EXPECT_EQ(water.nucleus, nullptr);
    EXPECT_EQ(water.name, nullptr);
    EXPECT_EQ(water.nucleusCharge, NO_CHARGE);
    EXPECT_EQ(water.ligandCharge, NO_CHARGE);
    EXPECT_EQ(water.ligandCount, 0);
    EXPECT_EQ(water.ancestor, nullptr);
    EXPECT_EQ(water.containedLigandIFs, nullptr);
    EXPECT_TRUE(std::isnan(water.pB));
  }
  // The total charge is set even though nucleusCharge is not, so code that needs the charge of any
  // form has to read totalCharge.
  EXPECT_EQ(formAt(c.system, 0).totalCharge, 1);
  EXPECT_EQ(formAt(c.system, 0).limitMobility, 362.5);
  EXPECT_EQ(formAt(c.system, 1).totalCharge, -1);
  // Mobilities are magnitudes: OH- has a positive one despite its charge of -1, and negative ones
  // are refused in the input.
  EXPECT_EQ(formAt(c.system, 1).limitMobility, 205.5);

  const Constituent &a = *c.system.constituents->elem(0);
  // Plain forms run from the lowest charge up, so A(1) is at 2 + (1 - 0) = 3.
  const IonicForm &cation = formAt(c.system, 3);
  EXPECT_EQ(cation.nucleus, &a);
  EXPECT_EQ(cation.nucleusCharge, 1);
  EXPECT_EQ(cation.totalCharge, 1);
  EXPECT_EQ(cation.limitMobility, 30.0);
  EXPECT_EQ(cation.ligand, nullptr);
  EXPECT_EQ(cation.ligandCharge, NO_CHARGE);
  EXPECT_EQ(cation.ancestor, nullptr);
  EXPECT_EQ(cation.containedLigandIFs, nullptr);
  EXPECT_TRUE(std::isnan(cation.pB));
  EXPECT_EQ(formAt(c.system, 2).limitMobility, 0.0);

  // The constituent holds copies of the input, not the input's own vectors.
  const InConstituent &in = input->elem(0);
  EXPECT_EQ(a.ctype, NUCLEUS);
  EXPECT_EQ(a.chargeLow, 0);
  EXPECT_EQ(a.chargeHigh, 1);
  // Compares addresses: the built system must not share memory with the input, so that either can
  // be released first.
  EXPECT_NE(a.name, in.name);
  EXPECT_NE(a.pKas, in.pKas);
  EXPECT_NE(a.limitMobilities, in.mobilities);
  ASSERT_EQ(a.pKas->size(), 1u);
  EXPECT_EQ(a.pKas->elem(0), 4.76);
  ASSERT_EQ(a.limitMobilities->size(), 2u);
  EXPECT_EQ(a.limitMobilities->elem(1), 30.0);
  EXPECT_EQ(formNames(*a.ionicForms), (std::vector<std::string>{"A(0)", "A(1)"}));
}

TEST(MakeCompositionTest, LigandsFollowAllNucleiWhereverTheyAreListed)
{
  const InputData input = makeInput({ligand("L", -1, 0, {9.0}, {40.0, 0.0}), nucleus("N", 0, 1, {6.0}, {0.0, 20.0}),
                                     nucleus("M", -1, -1, {}, {35.0})});
  const BuiltComposition c(input.get());
  ASSERT_EQ(c.code, OK);
  expectConsistent(c.system);

  // The nuclei N and M keep their order from the input, and L moves behind them although it is
  // listed first.
  EXPECT_EQ(constituentNames(*c.system.constituents), (std::vector<std::string>{"N", "M", "L"}));
  // The order of forms follows the order of constituents: two water ions, two forms of N, one of M
  // and two of L make seven.
  EXPECT_EQ(formNames(*c.system.ionicForms),
            (std::vector<std::string>{"H+", "OH-", "N(0)", "N(1)", "M(-1)", "L(-1)", "L(0)"}));
}

TEST(MakeCompositionTest, ZincChlorideComplexesFollowTheirPlainFormAndJoinTheLigandsList)
{
  const InputData input = makeInput({ZINC, CHLORIDE});
  const BuiltComposition c(input.get());
  ASSERT_EQ(c.code, OK);
  expectConsistent(c.system);

  EXPECT_EQ(formNames(*c.system.ionicForms),
            (std::vector<std::string>{"H+", "OH-", "Zn(2)", "Zn(2)Cl(-1)", "Zn(2)Cl(-1)2", "Cl(-1)", "Cl(0)"}));
  const Constituent &zinc = *c.system.constituents->elem(0);
  const Constituent &chloride = *c.system.constituents->elem(1);
  EXPECT_EQ(formNames(*zinc.ionicForms), (std::vector<std::string>{"Zn(2)", "Zn(2)Cl(-1)", "Zn(2)Cl(-1)2"}));
  // A ligand's own plain forms come first, followed by the complexes it joined. These are the same
  // forms that zinc lists, so they appear in both lists.
  EXPECT_EQ(formNames(*chloride.ionicForms),
            (std::vector<std::string>{"Cl(-1)", "Cl(0)", "Zn(2)Cl(-1)", "Zn(2)Cl(-1)2"}));

  struct Expected {
    int32_t totalCharge;
    int32_t ligandCount;
    double pB;
    double mobility;
    // Position of the ancestor in the system's list of forms.
    size_t ancestor;
  };
  // Zn(2)Cl(-1) at position 3 grows from Zn(2) at 2, and Zn(2)Cl(-1)2 at position 4 grows from the
  // complex at 3. Each step adds one chloride, so the charge goes from 2 to 1 and then to 0.
  const Expected expected[] = {{1, 1, 0.43, 30.0, 2}, {0, 2, 0.18, 0.0, 3}};
  for (size_t k = 0; k < 2; ++k) {
    const IonicForm &complex = formAt(c.system, 3 + k);
    SCOPED_TRACE(complex.name->c_str());
    EXPECT_EQ(complex.ifType, CONSTITUENT);
    EXPECT_EQ(complex.nucleus, &zinc);
    EXPECT_EQ(complex.nucleusCharge, 2);
    EXPECT_EQ(complex.ligand, &chloride);
    EXPECT_EQ(complex.ligandCharge, -1);
    EXPECT_EQ(complex.totalCharge, expected[k].totalCharge);
    EXPECT_EQ(complex.ligandCount, expected[k].ligandCount);
    // Exact comparison is right here, since constants and mobilities are carried over from the
    // input and not calculated.
    EXPECT_EQ(complex.pB, expected[k].pB);
    EXPECT_EQ(complex.limitMobility, expected[k].mobility);
    EXPECT_EQ(complex.ancestor, &formAt(c.system, expected[k].ancestor));
    // Two chlorides of the same charge still make one entry. The list tells ligand forms apart,
    // and the number bound is kept in ligandCount.
    ASSERT_EQ(complex.containedLigandIFs->size(), 1u);
  }
}

namespace {

struct GroupCase {
  std::string description;
  // High enough to leave each complex charged: two A and one B on N(4) give 4 - 3 = 1. A neutral
  // complex with two different ligands would be refused, as "neutral complex built on a complex"
  // shows below.
  int nucleusCharge;
  std::vector<LigandFormValues> group;
  std::vector<std::string> complexes; // in the order of the system's form list
};

// GoogleTest finds this overload through the namespace of the type and prints the description in
// place of raw bytes.
void PrintTo(const GroupCase &c, std::ostream *os) { *os << c.description; }

class LigandGroupTest : public ::testing::TestWithParam<GroupCase> {};

// One constant and one mobility let the ligand form bind once at most.
LigandFormValues single(const std::string &ligandName, double pB, double mobility)
{
  return {ligandName, -1, {pB}, {mobility}};
}

} // namespace

// The number of complexes is the product of (largest count + 1) over the ligand forms, less one
// for the bare nucleus. A up to twice with B once gives 3 * 2 - 1 = 5, and a form with largest
// count 0 only contributes a factor of 1.
TEST_P(LigandGroupTest, EveryCombinationOfCountsIsMadeOnceInGroupOrder)
{
  const GroupCase &gc = GetParam();
  const int z = gc.nucleusCharge;
  // All three ligands are listed in every case, even where the group does not use them, so the end
  // of the expected list is the same throughout.
  const InputData input = makeInput({nucleus("N", z, z, {}, {40.0}, {{z, {gc.group}}}), LIGAND_A, LIGAND_B, LIGAND_C});
  const BuiltComposition c(input.get());
  ASSERT_EQ(c.code, OK);
  expectConsistent(c.system);

  // Three forms come before the complexes, which is why the loop below starts at index 3.
  std::vector<std::string> expectedForms{"H+", "OH-", "N(" + std::to_string(z) + ")"};
  expectedForms.insert(expectedForms.end(), gc.complexes.begin(), gc.complexes.end());
  expectedForms.insert(expectedForms.end(), {"A(-1)", "B(-1)", "C(-1)"});
  EXPECT_EQ(formNames(*c.system.ionicForms), expectedForms);

  // Constants and mobilities belong to the complexes on the plain form; the others have none.
  for (size_t idx = 3; idx < 3 + gc.complexes.size(); ++idx) {
    const IonicForm &complex = formAt(c.system, idx);
    SCOPED_TRACE(complex.name->c_str());
    // One entry means one kind of ligand form, not one ligand: N(4)A(-1)2 counts as standing on
    // the plain form and has its own constant, although its ancestor is N(4)A(-1).
    const bool onPlainForm = complex.containedLigandIFs->size() == 1;
    EXPECT_EQ(std::isnan(complex.pB), !onPlainForm);
    EXPECT_EQ(std::isnan(complex.limitMobility), !onPlainForm);
  }
}

// Complexes are ordered by the number of different ligand forms in them and then by the order of
// the group. Three forms on N(4) thus give three single complexes, then the pairs AB, AC and BC,
// then ABC. Within one kind, the lower count comes first.
INSTANTIATE_TEST_SUITE_P(
    Groups, LigandGroupTest,
    ::testing::Values(GroupCase{"two forms once each on N(3)",
                                3,
                                {single("A", 1.0, 20.0), single("B", 2.0, 10.0)},
                                {"N(3)A(-1)", "N(3)B(-1)", "N(3)A(-1)B(-1)"}},
                      GroupCase{"A up to twice with B on N(4)",
                                4,
                                {{"A", -1, {1.0, 0.5}, {20.0, 15.0}}, single("B", 2.0, 10.0)},
                                {"N(4)A(-1)", "N(4)A(-1)2", "N(4)B(-1)", "N(4)A(-1)B(-1)", "N(4)A(-1)2B(-1)"}},
                      GroupCase{"three forms once each on N(4)",
                                4,
                                {single("A", 1.0, 20.0), single("B", 2.0, 10.0), single("C", 3.0, 5.0)},
                                {"N(4)A(-1)", "N(4)B(-1)", "N(4)C(-1)", "N(4)A(-1)B(-1)", "N(4)A(-1)C(-1)",
                                 "N(4)B(-1)C(-1)", "N(4)A(-1)B(-1)C(-1)"}},
                      GroupCase{"a form with maxCount 0 adds nothing",
                                3,
                                {{"A", -1, {}, {}}, single("B", 2.0, 10.0)},
                                {"N(3)B(-1)"}}));

TEST(MakeCompositionTest, MixedComplexRecordsItsAncestorAndBothLigands)
{
  const InputData input = makeInput(
      {nucleus("N", 3, 3, {}, {40.0}, {{3, {{single("A", 1.0, 20.0), single("B", 2.0, 10.0)}}}}), LIGAND_A, LIGAND_B});
  const BuiltComposition c(input.get());
  ASSERT_EQ(c.code, OK);

  // Positions are 0 and 1 for the water ions, 2 for N(3), 3 and 4 for the complexes with A and
  // with B, and 5 for the one with both.
  const IonicForm &mixed = formAt(c.system, 5);
  ASSERT_STREQ(mixed.name->c_str(), "N(3)A(-1)B(-1)");
  // 3 - 1 - 1 = 1.
  EXPECT_EQ(mixed.totalCharge, 1);
  EXPECT_EQ(mixed.ancestor, &formAt(c.system, 3)); // N(3)A(-1)
  const Constituent &a = *c.system.constituents->elem(1);
  const Constituent &b = *c.system.constituents->elem(2);
  // Only the ligand added last is kept in ligand and counted in ligandCount. A, which came with
  // the ancestor, can be found through containedLigandIFs, which keeps the order of adding.
  EXPECT_EQ(mixed.ligand, &b);
  EXPECT_EQ(mixed.ligandCount, 1);
  ASSERT_EQ(mixed.containedLigandIFs->size(), 2u);
  EXPECT_EQ(mixed.containedLigandIFs->elem(0).ligand, &a);
  EXPECT_EQ(mixed.containedLigandIFs->elem(1).ligand, &b);
  EXPECT_EQ(formNames(*b.ionicForms), (std::vector<std::string>{"B(-1)", "N(3)B(-1)", "N(3)A(-1)B(-1)"}));
  // A complex is listed by its nucleus and by the ligand added last, so the mixed complex is
  // missing here although it contains A. Code that needs all complexes of a ligand cannot rely on
  // that ligand's list alone.
  EXPECT_EQ(formNames(*a.ionicForms), (std::vector<std::string>{"A(-1)", "N(3)A(-1)"}));
}

TEST(MakeCompositionTest, ComplexationsOfSeveralChargesAndGroups)
{
  // Groups of one charge are built in order; each charge's complexes follow its plain form.
  const InputData input =
      makeInput({nucleus("M", 1, 2, {3.0}, {30.0, 50.0},
                         {{2, {{single("A", 1.0, 20.0)}, {single("B", 2.0, 15.0)}}}, {1, {{single("A", 0.5, 0.0)}}}}),
                 LIGAND_A, LIGAND_B});
  const BuiltComposition c(input.get());
  ASSERT_EQ(c.code, OK);
  expectConsistent(c.system);
  // The input gives the complexations of charge 2 before those of charge 1, but the forms still
  // run from the lowest charge up. A and B sit in separate groups on M(2), so no complex holds
  // both; one shared group would also give M(2)A(-1)B(-1).
  EXPECT_EQ(formNames(*c.system.ionicForms), (std::vector<std::string>{"H+", "OH-", "M(1)", "M(1)A(-1)", "M(2)",
                                                                       "M(2)A(-1)", "M(2)B(-1)", "A(-1)", "B(-1)"}));
}

TEST(MakeCompositionTest, AcceptsBorderlineInputs)
{
  struct Case {
    const char *description;
    std::vector<ConstituentValues> constituents;
    // Includes the two water ions, so an empty input still gives 2.
    size_t formCount;
    // Changes the built input vector directly, for what the plain values cannot express.
    std::function<void(InConstituentVec &)> alter = nullptr;
  };
  // The limit holds for complexes too: 46339 + 1 = 46340 is just accepted. That system has two
  // water ions, M, its complex and P, five forms in all.
  const std::vector<Case> cases{
      {"empty input", {}, 2},
      {"names that differ in case only", {nucleus("Na", 1, 1, {}, {51.9}), nucleus("NA", 1, 1, {}, {51.9})}, 4},
      // 46340^2 = 2147395600 is the largest square below 2^31 - 1.
      {"charges of the largest magnitude whose square fits 32 bits",
       {nucleus("X", 46340, 46340, {}, {20.0}), ligand("Y", -46340, -46340, {}, {20.0})},
       4},
      {"complex of the largest charge magnitude",
       {nucleus("M", 46339, 46339, {}, {20.0}, {{46339, {{{"P", 1, {1.0}, {20.0}}}}}}),
        ligand("P", 1, 1, {}, {30.0})},
       5},
      {"ligand with complexations, which are not looked at",
       {ligand("L", -1, -1, {}, {30.0})},
       3,
       [](InConstituentVec &in) {
         // Charge 7 lies outside the ligand's range and would be refused on a nucleus, so success
         // shows that the entry goes unread on a ligand.
         in[0].complexForms = makeComplexForms({{7, {{single("L", 1.0, 0.0)}}}});
       }},
  };
  for (const Case &cs : cases) {
    SCOPED_TRACE(cs.description);
    InputData input = makeInput(cs.constituents);
    // An empty std::function tests false, so cases without a change skip the call.
    if (cs.alter)
      cs.alter(*input);
    const BuiltComposition c(input.get());
    ASSERT_EQ(c.code, OK);
    expectConsistent(c.system);
    EXPECT_EQ(c.system.ionicForms->size(), cs.formCount);
  }
}

namespace {

struct RefusedCase {
  std::string description;
  std::vector<ConstituentValues> constituents;
  // The exact code matters, since callers can tell a bad constituent, a clash of names and a bad
  // complexation apart.
  RetCode expected;
  std::function<void(InConstituentVec &)> alter = nullptr; // for faults the builder cannot express
};

void PrintTo(const RefusedCase &c, std::ostream *os) { *os << c.description; }

class RefusedInputTest : public ::testing::TestWithParam<RefusedCase> {};

// Takes the values by copy, so a shared constant such as CHLORIDE can be passed in and stays
// unchanged.
ConstituentValues withViscosity(ConstituentValues values, double viscosity)
{
  values.viscosityCoefficient = viscosity;
  return values;
}

ConstituentValues withKind(ConstituentValues values, ConstituentType kind)
{
  values.type = kind;
  return values;
}

// Puts the groups on Zn(2), the nucleus's only form. One Cl(-1) leaves charge 1, which needs a
// positive mobility; two leave 0, which needs a mobility of 0.0.
ConstituentValues zincWithGroups(std::vector<std::vector<LigandFormValues>> groups)
{
  return nucleus("Zn", 2, 2, {}, {54.0}, {{2, std::move(groups)}});
}

} // namespace

TEST_P(RefusedInputTest, LeavesBothRecordsEmpty)
{
  const RefusedCase &rc = GetParam();
  InputData input = makeInput(rc.constituents);
  if (rc.alter)
    rc.alter(*input);

  ChemicalSystem system;
  CalculatedProperties properties;
  // Starting from bad pointers shows that a refused call resets the records and does not count on
  // the caller having cleared them.
  fillWithGarbage(system, properties);
  EXPECT_EQ(makeComposition(system, properties, input.get()), rc.expected);
  expectEmpty(system, properties);

  // Releasing after a refusal must do nothing, so callers can use one clean-up path for both
  // outcomes.
  releaseChemicalSystem(system);
  releaseCalculatedProperties(properties);
  expectEmpty(system, properties);
  // A refused build leaves the input as long as it was; it still belongs to the caller.
  EXPECT_EQ(input->size(), rc.constituents.size());
}

// A flaw within one constituent gives E_INVALID_CONSTITUENT. The largest charge case goes one past
// the limit: 46341^2 = 2147488281 exceeds 2^31 - 1 = 2147483647. Names must be unique among forms
// as well as constituents: a constituent called A(1)B has the plain form A(1)B(0), which is also
// the name of the complex of A(1) with B(0), and that clash gives E_DUPLICIT_CONSTITUENTS.
INSTANTIATE_TEST_SUITE_P(
    Constituents, RefusedInputTest,
    ::testing::Values(
        RefusedCase{"kind INVALID", {withKind(nucleus("X", 0, 0, {}, {0.0}), INVALID)}, E_INVALID_CONSTITUENT},
        RefusedCase{"kind INVALID after a valid ligand",
                    {CHLORIDE, withKind(nucleus("X", 0, 0, {}, {0.0}), INVALID)},
                    E_INVALID_CONSTITUENT},
        RefusedCase{"one pKa short", {nucleus("X", 0, 1, {}, {0.0, 20.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"one mobility too many", {nucleus("X", 0, 0, {}, {0.0, 20.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"lowest charge above highest", {nucleus("X", 1, 0, {}, {})}, E_INVALID_CONSTITUENT},
        RefusedCase{"empty name", {nucleus("", 0, 0, {}, {0.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"charged form that stands still", {ligand("X", -1, 0, {4.0}, {0.0, 0.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"neutral form that moves", {nucleus("X", 0, 0, {}, {5.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"neutral form with NaN mobility", {nucleus("X", 0, 0, {}, {NaN})}, E_INVALID_CONSTITUENT},
        RefusedCase{"NaN mobility of a charged form", {nucleus("X", 0, 1, {5.0}, {0.0, NaN})}, E_INVALID_CONSTITUENT},
        RefusedCase{"infinite mobility of a charged form",
                    {nucleus("X", 0, 1, {5.0}, {0.0, INF})},
                    E_INVALID_CONSTITUENT},
        RefusedCase{"negative mobility of an anion", {ligand("X", -1, 0, {3.75}, {-56.6, 0.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"NaN pKa", {nucleus("X", -1, 0, {NaN}, {42.4, 0.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"infinite pKa", {nucleus("X", -1, 0, {-INF}, {42.4, 0.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"negative viscosity coefficient",
                    {withViscosity(nucleus("X", 0, 0, {}, {0.0}), -0.01)},
                    E_INVALID_CONSTITUENT},
        RefusedCase{"NaN viscosity coefficient",
                    {withViscosity(nucleus("V", 0, 0, {}, {0.0}), NaN)},
                    E_INVALID_CONSTITUENT},
        RefusedCase{"infinite viscosity coefficient",
                    {withViscosity(nucleus("V", 0, 0, {}, {0.0}), INF)},
                    E_INVALID_CONSTITUENT},
        RefusedCase{"charge whose square exceeds 32 bits",
                    {nucleus("X", 46341, 46341, {}, {20.0})},
                    E_INVALID_CONSTITUENT},
        RefusedCase{"negative charge whose square exceeds 32 bits",
                    {ligand("X", -60000, -60000, {}, {20.0})},
                    E_INVALID_CONSTITUENT},
        RefusedCase{"largest 32-bit charge", {nucleus("X", INT32_MAX, INT32_MAX, {}, {20.0})}, E_INVALID_CONSTITUENT},
        RefusedCase{"nucleus without complex-form vector",
                    {nucleus("X", 0, 0, {}, {0.0})},
                    E_INVALID_CONSTITUENT,
                    [](InConstituentVec &in) {
                      // The builder's vector is destroyed before the pointer is cleared, or it
                      // would leak. A nucleus without complexes needs an empty vector; a null
                      // pointer is refused.
                      in[0].complexForms->destroy();
                      in[0].complexForms = nullptr;
                    }},
        RefusedCase{"same name twice",
                    {nucleus("Na", 1, 1, {}, {51.9}), nucleus("Na", 1, 1, {}, {51.9})},
                    E_DUPLICIT_CONSTITUENTS},
        RefusedCase{"same name for a nucleus and a ligand",
                    {nucleus("Cl", 0, 0, {}, {0.0}), CHLORIDE},
                    E_DUPLICIT_CONSTITUENTS},
        RefusedCase{"kind outside the enumeration",
                    {withKind(nucleus("X", 0, 0, {}, {0.0}), ConstituentType(7))},
                    E_DUPLICIT_CONSTITUENTS},
        // The acid's form Zn(2)Cl(-1) bears the name of zinc's first chloride complex.
        RefusedCase{"plain form named as another constituent's complex",
                    {ZINC, CHLORIDE, nucleus("Zn(2)Cl", -1, 0, {4.0}, {30.0, 0.0})},
                    E_DUPLICIT_CONSTITUENTS},
        RefusedCase{"plain form named as another constituent's plain form",
                    {nucleus("A(1)B", 0, 0, {}, {0.0}),
                     nucleus("A", 1, 1, {}, {20.0}, {{1, {{{"B", 0, {1.0}, {10.0}}}}}}),
                     ligand("B", 0, 0, {}, {0.0})},
                    E_DUPLICIT_CONSTITUENTS}));

// One bad complex refuses the whole system. The rules for plain forms hold for complexes as well:
// a neutral one must have mobility 0.0, a charged one a finite positive mobility, and the squared
// charge must fit 32 bits, which 46340 + 1 = 46341 breaks. A ligand must be listed as a ligand, so
// a nucleus of the same name does not count.
INSTANTIATE_TEST_SUITE_P(
    Complexations, RefusedInputTest,
    ::testing::Values(
        RefusedCase{"complexation of a charge the nucleus lacks",
                    {nucleus("M", 1, 2, {3.0}, {30.0, 50.0}, {{3, {{single("A", 1.0, 20.0)}}}}), LIGAND_A},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"unknown ligand", {zincWithGroups({{{"Br", -1, {1.0}, {30.0}}}})}, E_INVALID_COMPLEXATION},
        RefusedCase{"ligand known only as a nucleus",
                    {zincWithGroups({{{"Cl", -1, {1.0}, {30.0}}}}), nucleus("Cl", -1, -1, {}, {79.1})},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"ligand charge outside the ligand's range",
                    {zincWithGroups({{{"Cl", -2, {1.0}, {30.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"complex named twice by two groups",
                    {zincWithGroups({{{"Cl", -1, {1.0}, {30.0}}}, {{"Cl", -1, {1.0}, {30.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"neutral complex that moves",
                    {zincWithGroups({{{"Cl", -1, {1.0, 0.5}, {30.0, 5.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"charged complex that stands still",
                    {zincWithGroups({{{"Cl", -1, {1.0}, {0.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"neutral complex built on a complex",
                    {nucleus("N", 2, 2, {}, {40.0}, {{2, {{single("A", 1.0, 20.0), single("B", 2.0, 10.0)}}}}),
                     LIGAND_A, LIGAND_B},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"same ligand form twice in a group",
                    {zincWithGroups({{{"Cl", -1, {1.0}, {30.0}}, {"Cl", -1, {1.0}, {30.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"fewer constants than maxCount",
                    {zincWithGroups({{{"Cl", -1, {1.0}, {30.0, 0.0}, 2}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"fewer mobilities than maxCount",
                    {zincWithGroups({{{"Cl", -1, {1.0, 0.5}, {30.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"NaN mobility of a charged complex",
                    {zincWithGroups({{{"Cl", -1, {1.0, 0.5}, {NaN, 0.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"infinite mobility of a charged complex",
                    {zincWithGroups({{{"Cl", -1, {1.0}, {INF}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"negative mobility of a complex",
                    {zincWithGroups({{{"Cl", -1, {1.0}, {-30.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"NaN complexation constant",
                    {zincWithGroups({{{"Cl", -1, {1.0, NaN}, {30.0, 0.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"infinite complexation constant",
                    {zincWithGroups({{{"Cl", -1, {INF}, {30.0}}}}), CHLORIDE},
                    E_INVALID_COMPLEXATION},
        RefusedCase{"complex whose charge squared exceeds 32 bits",
                    {nucleus("M", 46340, 46340, {}, {20.0}, {{46340, {{{"P", 1, {1.0}, {20.0}}}}}}),
                     ligand("P", 1, 1, {}, {30.0})},
                    E_INVALID_COMPLEXATION}));

TEST(MakeCompositionTest, RefusesMissingOrForeignInputVector)
{
  InConstituent pool[1] = {};
  // A vector laid over memory of the caller, with no elements in it. An ordinary empty input is
  // accepted above, so it is the kind of vector that is refused here and not its length.
  auto *foreign = new VecImplPreallocated<InConstituent>(pool, 0);
  // The casts give both list elements one type, which the loop needs to deduce the type of the
  // braced list.
  for (const InConstituentVec *input :
       {static_cast<const InConstituentVec *>(nullptr), static_cast<const InConstituentVec *>(foreign)}) {
    ChemicalSystem system;
    CalculatedProperties properties;
    fillWithGarbage(system, properties);
    EXPECT_EQ(makeComposition(system, properties, input), E_INVALID_ARGUMENT);
    expectEmpty(system, properties);
  }
  // The vector was made with new and is given up through destroy(); the array under it is a local
  // of this test and has to outlive it.
  foreign->destroy();
}
