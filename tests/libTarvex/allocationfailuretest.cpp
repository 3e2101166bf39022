/*
 * Runs the operations of libTarvex that build compositions, duplicate constituents and set up
 * calculated properties while allocations are refused. Each sweep takes two lambdas: one performs
 * the operation, the other receives its result, releases what a success produced, and checks that
 * a failure left the output empty or unchanged. The input comes from complexedInput(), whose
 * nested data gives the sweeps many allocations to refuse.
 */
#include <gtest/gtest.h>

#include <libTarvex/calculatedproperties.h>

#include "compositionsupport.h"
#include "failingallocator.h"
#include "inputbuilder.h"

using namespace QORVET;
using namespace QORVET::Tarvex;
using namespace testing_support;

// Every allocation of each operation is made to fail in turn, by running out of memory and by
// a size beyond a container's limit; the library reports both as E_NO_MEMORY. The sanitizer
// build then shows that each failure path frees everything exactly once.

namespace {

// Passes the parameter of the running test on as the kind of failure, so the sweeps below need not
// name it.
class AllocationFailureTest : public ::testing::TestWithParam<AllocationFailure> {
protected:
  template <typename Run, typename Check>
  size_t failEachAllocationInTurn(Run run, Check check) const
  {
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the function of the namespace.
    return testing_support::failEachAllocationInTurn(run, check, GetParam());
  }
};

InputData complexedInput()
{
  // One nucleus with charges 1 to 2 has a complex form at charge 2 with two ligand groups, Cl
  // alone and A together with NH3. Each ligand named there also has its own entry. In the
  // constituents the first number list has one value per charge step and the second one per
  // charge: Zn has 1 and 2, while A with its single charge has 0 and 1.
  return makeInput(
      {{NUCLEUS,
        "Zn",
        1,
        2,
        {9.0},
        {30.0, 54.0},
        {{2, {{{"Cl", -1, {0.43, 0.18}, {30.0, 0.0}}}, {{"A", -1, {1.0}, {20.0}}, {"NH3", 0, {2.2}, {40.0}}}}}}},
       {LIGAND, "Cl", -1, 0, {-2.0}, {79.1, 0.0}},
       {LIGAND, "A", -1, -1, {}, {30.0}},
       {LIGAND, "NH3", 0, 1, {9.25}, {0.0, 76.2}}});
}

} // namespace

TEST_P(AllocationFailureTest, MakeCompositionLeavesNothingBehind)
{
  const InputData input = complexedInput();
  ChemicalSystem system;
  CalculatedProperties properties;
  size_t refused = 0;
  failEachAllocationInTurn(
      [&] {
        // Garbage is written before each run, so empty outputs after a failure must come from
        // makeComposition itself and not from earlier initialisation.
        fillWithGarbage(system, properties);
        return makeComposition(system, properties, input.get());
      },
      [&](const RetCode code, const bool failed) {
        if (code == OK) {
          expectConsistent(system);
          releaseCalculatedProperties(properties);
          releaseChemicalSystem(system);
          return;
        }
        // An error is acceptable only in a run where an allocation really was refused.
        EXPECT_TRUE(failed);
        EXPECT_EQ(code, E_NO_MEMORY);
        expectEmpty(system, properties);
        ++refused;
      });
  // Guards against a sweep that passes without reaching the nested allocations.
  EXPECT_GT(refused, 50u);
}

TEST_P(AllocationFailureTest, DuplicatesKeepNothingOfAFailedCopy)
{
  const InputData input = complexedInput();
  size_t refused = 0;
  // The InputData wrapper takes ownership of the copy at once, and a null result stands for
  // failure because this function returns no code.
  failEachAllocationInTurn([&] { return InputData(duplicateInConstituentVec(input.get())); },
                           [&](const InputData &copy, const bool failed) {
                             if (copy == nullptr) {
                               EXPECT_TRUE(failed);
                               ++refused;
                               return;
                             }
                             for (size_t idx = 0; idx < input->size(); ++idx)
                               EXPECT_TRUE(compareInConstituents(copy->at(idx), input->at(idx), true));
                           });
  EXPECT_GT(refused, 20u);

  // The marker values differ from the source, a nucleus with charges 1 to 2, so a partly written
  // destination would show. All its pointers are null, so plain assignment shares no memory.
  const InConstituent untouched{LIGAND, nullptr, 5, 6, nullptr, nullptr, nullptr, 0.5};
  InConstituent copy = untouched;
  failEachAllocationInTurn([&] { return duplicateInConstituent(copy, input->at(0)); },
                           [&](const RetCode code, const bool failed) {
                             if (code == OK) {
                               EXPECT_TRUE(compareInConstituents(copy, input->at(0), true));
                               releaseInConstituent(copy);
                               // After the release the pointers must not be used again, so the
                               // destination goes back to the marker values.
                               copy = untouched;
                               return;
                             }
                             EXPECT_TRUE(failed);
                             EXPECT_EQ(code, E_NO_MEMORY);
                             EXPECT_EQ(copy.ctype, LIGAND);
                             EXPECT_EQ(copy.chargeLow, 5);
                             EXPECT_EQ(copy.name, nullptr);
                             EXPECT_EQ(copy.complexForms, nullptr);
                           });
}

TEST_P(AllocationFailureTest, CalculatedPropertiesAreAllOrNothing)
{
  const InputData input = complexedInput();
  const BuiltComposition composition(input.get());
  // The references and sweeps below need a complete system, so the test stops here if building it
  // failed.
  ASSERT_EQ(composition.code, OK);
  const ChemicalSystem &system = composition.system;

  const auto expectNoVectors = [](const CalculatedProperties &properties) {
    EXPECT_EQ(properties.ionicConcentrations, nullptr);
    EXPECT_EQ(properties.ionicMobilities, nullptr);
    EXPECT_EQ(properties.effectiveMobilities, nullptr);
  };

  CalculatedProperties properties{};
  // The same properties object serves all runs. After an error its three vector pointers must be
  // null, so no half-built set is left for the caller to release.
  failEachAllocationInTurn([&] { return initializeCalculatedProperties(properties, system); },
                           [&](const RetCode code, bool) {
                             if (code == OK) {
                               releaseCalculatedProperties(properties);
                               return;
                             }
                             EXPECT_EQ(code, E_NO_MEMORY);
                             expectNoVectors(properties);
                           });

  RealVec *concentrations = nullptr;
  failEachAllocationInTurn([&] { return makeAnalyticalConcentrationsVec(concentrations, system); },
                           [&](const RetCode code, bool) {
                             if (code == OK) {
                               // On success the caller owns the vector and has to destroy it;
                               // after an error the pointer must be null.
                               concentrations->destroy();
                               return;
                             }
                             EXPECT_EQ(code, E_NO_MEMORY);
                             EXPECT_EQ(concentrations, nullptr);
                           });

  CalculatedPropertiesPools pools{};
  // Pools are made for 2 sets of properties; if either pool cannot be had, both pointers must be
  // null.
  failEachAllocationInTurn([&] { return allocateCalculatedPropertiesPools(pools, system, 2); },
                           [&](const RetCode code, bool) {
                             if (code == OK) {
                               releaseCalculatedPropertiesPools(pools);
                               return;
                             }
                             EXPECT_EQ(code, E_NO_MEMORY);
                             EXPECT_EQ(pools.ionicConcentrations, nullptr);
                             EXPECT_EQ(pools.ionicMobilities, nullptr);
                           });

  // The sweep above released the pools it made. They are allocated again outside any sweep, so
  // that the next one refuses only what is allocated while setting up the properties.
  ASSERT_EQ(allocateCalculatedPropertiesPools(pools, system, 2), OK);
  failEachAllocationInTurn([&] { return initializeCalculatedPropertiesWithPools(properties, system, pools, 1); },
                           [&](const RetCode code, bool) {
                             if (code == OK) {
                               // This release is the counterpart for pool-backed properties and
                               // leaves the pools in place, since later runs still use them.
                               releaseCalculatedPropertiesWithPools(properties);
                               return;
                             }
                             EXPECT_EQ(code, E_NO_MEMORY);
                             expectNoVectors(properties);
                           });
  // The pools go last, after every set of properties that was built on them.
  releaseCalculatedPropertiesPools(pools);
}

// Runs each of the three tests twice, once per kind of failure, so both must lead to the same
// error code and the same cleanup.
INSTANTIATE_TEST_SUITE_P(AnyAllocation, AllocationFailureTest,
                         ::testing::Values(AllocationFailure::OutOfMemory, AllocationFailure::SizeLimit));
