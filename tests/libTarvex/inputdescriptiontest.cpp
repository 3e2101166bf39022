/*
 * Checks that input records can be copied, compared and released together with their nested data.
 * Value descriptions such as ZINC become records through makeInConstituent or makeInput, and an
 * owner releases each record at the end of its scope. Two copy tests release the source first and
 * read the copy afterwards. The comparison tests change one detail of a description and state
 * whether it still equals the reference, with complexations left out and with them included.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include <libTarvex/inputdescription.h>

#include "compositionsupport.h"
#include "inputbuilder.h"

using namespace QORVET;
using namespace QORVET::Tarvex;
using namespace testing_support;

namespace {

// Compares unequal to every value, itself included, which the NaN cases below rely on.
const double NaN = std::numeric_limits<double>::quiet_NaN();

const ConstituentValues CHLORIDE{LIGAND, "Cl", -1, 0, {-2.0}, {79.1, 0.0}};
const ConstituentValues AMMONIA{LIGAND, "NH3", 0, 1, {9.25}, {0.0, 76.2}};
// Only charge 2 binds ligands. Cl has two constants and so binds once or twice; NH3 has one and
// binds once. They stand in separate groups, so no complex holds both.
const ConstituentValues ZINC{NUCLEUS,
                           "Zn",
                           1,
                           2,
                           {9.0},
                           {30.0, 54.0},
                           {{2, {{{"Cl", -1, {0.43, 0.18}, {30.0, 0.0}}}, {{"NH3", 0, {2.2}, {40.0}}}}}},
                           0.001};

/*! Owns one input record and releases it. */
struct OwnedInConstituent {
  // Released by the destructor, so a record handed to this holder must not be released again
  // elsewhere.
  InConstituent record;
  explicit OwnedInConstituent(const InConstituent &r) : record(r) {}
  ~OwnedInConstituent() { releaseInConstituent(record); }
  // A copied holder would release the same record twice.
  OwnedInConstituent(const OwnedInConstituent &) = delete;
  OwnedInConstituent &operator=(const OwnedInConstituent &) = delete;
};

/*! The first ligand form of the first group of the first complexation. */
const InLigandForm &chlorideForm(const InConstituent &nucleus)
{
  // The nucleus must have complexations: at() throws on an empty vector, but the pointers between
  // the levels are not checked for null.
  return nucleus.complexForms->at(0).ligandGroups->at(0).ligands->at(0);
}

} // namespace

TEST(DuplicateInConstituentTest, DeepCopySurvivesTheReleaseOfItsSource)
{
  // Declared outside the block, so it outlives the source, whose record is released at the closing
  // brace.
  InConstituent copy{};
  {
    const OwnedInConstituent source(makeInConstituent(ZINC));
    ASSERT_EQ(duplicateInConstituent(copy, source.record), OK);
    EXPECT_TRUE(compareInConstituents(copy, source.record, true));
    // Equal contents at different addresses show a deep copy, checked down to the constants inside
    // a ligand form.
    EXPECT_NE(copy.name, source.record.name);
    EXPECT_NE(copy.pKas, source.record.pKas);
    EXPECT_NE(copy.complexForms, source.record.complexForms);
    EXPECT_NE(chlorideForm(copy).pBs, chlorideForm(source.record).pBs);
  }
  const OwnedInConstituent survivor(copy);
  EXPECT_STREQ(copy.name->c_str(), "Zn");
  EXPECT_EQ(copy.pKas->at(0), 9.0);
  EXPECT_EQ(copy.viscosityCoefficient, 0.001);
  ASSERT_EQ(copy.complexForms->size(), 1u);
  ASSERT_EQ(copy.complexForms->at(0).ligandGroups->size(), 2u);
  const InLigandForm &form = chlorideForm(copy);
  EXPECT_STREQ(form.ligandName->c_str(), "Cl");
  EXPECT_EQ(form.maxCount, 2u);
  EXPECT_EQ(form.pBs->at(1), 0.18);
}

TEST(DuplicateInConstituentTest, LigandKeepsItsMissingComplexFormVector)
{
  const OwnedInConstituent source(makeInConstituent(CHLORIDE));
  InConstituent copy{};
  ASSERT_EQ(duplicateInConstituent(copy, source.record), OK);
  const OwnedInConstituent owned(copy);
  // A missing vector must stay null and not turn into an empty one.
  EXPECT_EQ(copy.complexForms, nullptr);
  EXPECT_TRUE(compareInConstituents(copy, source.record, true));
}

TEST(DuplicateInConstituentVecTest, CopyOfAListBuildsTheSameSystemAfterTheSourceIsGone)
{
  InputData copy;
  {
    const InputData source = makeInput({ZINC, CHLORIDE, AMMONIA});
    // copy owns the new list before the assertions run, so a failed one still releases it.
    copy.reset(duplicateInConstituentVec(source.get()));
    ASSERT_NE(copy, nullptr);
    ASSERT_EQ(copy->size(), 3u);
    for (size_t idx = 0; idx < 3; ++idx)
      EXPECT_TRUE(compareInConstituents(copy->at(idx), source->at(idx), true));
  }
  // Building from the copy follows its nested data once the source list is gone. The 11 expected
  // forms are H+ and OH-, two charges of Zn, three complexes, two forms of Cl and two of NH3.
  const BuiltComposition c(copy.get());
  ASSERT_EQ(c.code, OK);
  EXPECT_EQ(formNames(*c.system.ionicForms),
            (std::vector<std::string>{"H+", "OH-", "Zn(1)", "Zn(2)", "Zn(2)Cl(-1)", "Zn(2)Cl(-1)2", "Zn(2)NH3(0)",
                                      "Cl(-1)", "Cl(0)", "NH3(0)", "NH3(1)"}));

  EXPECT_EQ(duplicateInConstituentVec(nullptr), nullptr);
}

TEST(ReleaseInputDataTest, EmptyListAndNullAreHarmless)
{
  // Nothing is compared here: the test passes if both calls return without a crash.
  releaseInputData(createInConstituentVec(4));
  releaseInputData(nullptr);
}

namespace {

struct ComparisonCase {
  std::string description;
  std::function<void(ConstituentValues &)> alter; // applied to the reference nucleus
  // A difference in the constituent itself clears both flags; one found only in the complexations
  // clears just the second.
  bool equalWithoutComplexations;
  bool equalWithComplexations;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ComparisonCase. It prints the description in place of raw bytes.
void PrintTo(const ComparisonCase &c, std::ostream *os) { *os << c.description; }

class CompareInConstituentsTest : public ::testing::TestWithParam<ComparisonCase> {};

// Returns a reference into the description, so a change made through it lands in the caller's
// values.
std::vector<LigandFormValues> &chlorideGroup(ConstituentValues &zinc) { return zinc.complexations[0].groups[0]; }

} // namespace

TEST_P(CompareInConstituentsTest, FindsTheDifference)
{
  const ComparisonCase &cc = GetParam();
  ConstituentValues values = ZINC;
  cc.alter(values);
  const OwnedInConstituent reference(makeInConstituent(ZINC));
  const OwnedInConstituent other(makeInConstituent(values));

  EXPECT_EQ(compareInConstituents(reference.record, other.record, false), cc.equalWithoutComplexations);
  EXPECT_EQ(compareInConstituents(reference.record, other.record, true), cc.equalWithComplexations);
  // The swapped order matters for lists of unequal length: with one pKa more, the longer list is
  // once the second argument and once the first.
  EXPECT_EQ(compareInConstituents(other.record, reference.record, true), cc.equalWithComplexations);
}

INSTANTIATE_TEST_SUITE_P(
    Differences, CompareInConstituentsTest,
    ::testing::Values(ComparisonCase{"nothing", [](ConstituentValues &) {}, true, true},
                      ComparisonCase{"kind", [](ConstituentValues &c) { c.type = LIGAND; }, false, false},
                      ComparisonCase{"name in another case", [](ConstituentValues &c) { c.name = "ZN"; }, false, false},
                      ComparisonCase{"lowest charge", [](ConstituentValues &c) { c.chargeLow = 0; }, false, false},
                      ComparisonCase{"highest charge", [](ConstituentValues &c) { c.chargeHigh = 3; }, false, false},
                      ComparisonCase{"viscosity coefficient",
                                     [](ConstituentValues &c) { c.viscosityCoefficient = 0.002; }, false, false},
                      ComparisonCase{"one pKa more", [](ConstituentValues &c) { c.pKas.push_back(10.0); }, false, false},
                      ComparisonCase{"a pKa", [](ConstituentValues &c) { c.pKas[0] = 9.1; }, false, false},
                      ComparisonCase{"a mobility", [](ConstituentValues &c) { c.mobilities[1] = 54.5; }, false, false},
                      ComparisonCase{"nucleus charge of a complexation",
                                     [](ConstituentValues &c) { c.complexations[0].nucleusCharge = 1; }, true, false},
                      ComparisonCase{"no complexations", [](ConstituentValues &c) { c.complexations.clear(); }, true,
                                     false},
                      ComparisonCase{"one ligand group less",
                                     [](ConstituentValues &c) { c.complexations[0].groups.pop_back(); }, true, false},
                      ComparisonCase{"one ligand form more in a group",
                                     [](ConstituentValues &c) {
                                       chlorideGroup(c).push_back({"NH3", 0, {2.2}, {40.0}});
                                     },
                                     true, false},
                      ComparisonCase{"a complexation constant",
                                     [](ConstituentValues &c) { chlorideGroup(c)[0].pBs[1] = 0.2; }, true, false}));

TEST(CompareInConstituentsTest, NaNNeverEqualsItself)
{
  ConstituentValues values = ZINC;
  values.pKas = {NaN};
  const OwnedInConstituent withNaN(makeInConstituent(values));
  // Both arguments are the same record, so a shortcut that compares addresses would be caught
  // here.
  EXPECT_FALSE(compareInConstituents(withNaN.record, withNaN.record, false));

  values = ZINC;
  values.viscosityCoefficient = NaN;
  const OwnedInConstituent nanViscosity(makeInConstituent(values));
  EXPECT_FALSE(compareInConstituents(nanViscosity.record, nanViscosity.record, false));
}

TEST(CompareInConstituentsTest, LigandsIgnoreComplexations)
{
  const OwnedInConstituent plain(makeInConstituent(CHLORIDE));
  OwnedInConstituent withComplexations(makeInConstituent(CHLORIDE));
  withComplexations.record.complexForms = makeComplexForms({{0, {{{"Cl", -1, {1.0}, {30.0}}}}}});
  EXPECT_TRUE(compareInConstituents(plain.record, withComplexations.record, false));
  // Even when asked to, the comparison looks at complexations only for a nucleus.
  EXPECT_TRUE(compareInConstituents(plain.record, withComplexations.record, true));
}

TEST(CompareInLigandFormsTest, EveryFieldCounts)
{
  // Without an explicit count, the two constants give a maxCount of 2; the maxCount case below
  // sets 1 and differs in that alone.
  const LigandFormValues reference{"Cl", -1, {0.43, 0.18}, {30.0, 0.0}};
  const std::vector<std::pair<const char *, LigandFormValues>> cases{
      {"same", reference},
      {"ligand name", {"Br", -1, {0.43, 0.18}, {30.0, 0.0}}},
      {"charge", {"Cl", 0, {0.43, 0.18}, {30.0, 0.0}}},
      {"maxCount", {"Cl", -1, {0.43, 0.18}, {30.0, 0.0}, 1}},
      {"a constant", {"Cl", -1, {0.43, 0.19}, {30.0, 0.0}}},
      {"one mobility less", {"Cl", -1, {0.43, 0.18}, {30.0}}},
      {"a NaN constant", {"Cl", -1, {0.43, NaN}, {30.0, 0.0}}},
  };
  // A ligand form is compared as part of a nucleus's complexations, which also releases it.
  const auto nucleusWith = [](const LigandFormValues &form) {
    // One complexation with one group of one form lets chlorideForm() find the form under test.
    // The holder cannot be copied, but the returned temporary is built directly in the caller's
    // variable.
    return OwnedInConstituent(makeInConstituent({NUCLEUS, "N", 0, 0, {}, {0.0}, {{0, {{form}}}}}));
  };
  const OwnedInConstituent first = nucleusWith(reference);
  for (const auto &[description, values] : cases) {
    SCOPED_TRACE(description);
    const OwnedInConstituent other = nucleusWith(values);
    // Converted to a string because == on two char pointers would compare addresses.
    const bool expected = std::string(description) == "same";
    EXPECT_EQ(compareInLigandForms(chlorideForm(first.record), chlorideForm(other.record)), expected);
    EXPECT_EQ(compareInConstituents(first.record, other.record, true), expected);
  }
  // Relies on the NaN case being the last in the list.
  const OwnedInConstituent withNaN = nucleusWith(cases.back().second);
  EXPECT_FALSE(compareInLigandForms(chlorideForm(withNaN.record), chlorideForm(withNaN.record)));
}
