/*
 * Checks how records of calculated properties are set up and released for a built chemical system,
 * first with vectors of their own and then on blocks of shared pools. The fixture builds one small
 * system for each test and hands it to the functions under test. The pool tests keep a fixed
 * order: allocate the pools, bind records to blocks, release the records, and release the pools
 * last, because the records' vectors point into pool memory.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <libTarvex/calculatedproperties.h>

#include "compositionsupport.h"
#include "inputbuilder.h"

using namespace QORVET;
using namespace QORVET::Tarvex;
using namespace testing_support;

namespace {

// Copies the elements out, so vectors compare by value whether they own their memory or lie in a
// pool.
std::vector<double> contents(const RealVec &vec) { return std::vector<double>(vec.cdata(), vec.cdata() + vec.size()); }

/*! A(0..1) with mobilities 0 and 30: forms H+, OH-, A(0), A(1). */
class CalculatedPropertiesTest : public ::testing::Test {
protected:
  // Charges 0 to 1 take one pKa and two mobilities, lowest charge first: 0.0 belongs to A(0) and
  // 30.0 to A(1).
  const InputData m_input = makeInput({{NUCLEUS, "A", 0, 1, {4.76}, {0.0, 30.0}}});
  // Members are initialised in the order of declaration, so the input must stay above the
  // composition that reads it, and the composition above the reference into it.
  const BuiltComposition m_composition{m_input.get()};
  const ChemicalSystem &m_system = m_composition.system;

  // A failed assertion here keeps the test body from running, which would otherwise dereference
  // null members of the system.
  void SetUp() override { ASSERT_EQ(m_composition.code, OK); }
};

} // namespace

TEST_F(CalculatedPropertiesTest, StartsFromZerosAndTheLimitMobilities)
{
  // Ionic strength and conductivity start at values other than zero to show that initialisation
  // sets only the three vectors.
  CalculatedProperties properties{nullptr, nullptr, nullptr, 0.25, 0.5};
  ASSERT_EQ(initializeCalculatedProperties(properties, m_system), OK);
  EXPECT_EQ(contents(*properties.ionicConcentrations), (std::vector<double>{0, 0, 0, 0}));
  // The first two values are those of H+ and OH-, which the input does not list; the others are
  // the input's mobilities.
  EXPECT_EQ(contents(*properties.ionicMobilities), (std::vector<double>{362.5, 205.5, 0.0, 30.0}));
  EXPECT_EQ(contents(*properties.effectiveMobilities), (std::vector<double>{0}));
  EXPECT_EQ(properties.ionicStrength, 0.25);
  EXPECT_EQ(properties.conductivity, 0.5);

  // makeComposition sets its record up the same way.
  const CalculatedProperties &made = m_composition.properties;
  EXPECT_EQ(contents(*made.ionicMobilities), contents(*properties.ionicMobilities));
  EXPECT_EQ(contents(*made.ionicConcentrations), contents(*properties.ionicConcentrations));
  EXPECT_EQ(made.effectiveMobilities->size(), 1u);

  releaseCalculatedProperties(properties);
  EXPECT_EQ(properties.ionicConcentrations, nullptr);
  EXPECT_EQ(properties.ionicMobilities, nullptr);
  EXPECT_EQ(properties.effectiveMobilities, nullptr);
  // Release clears the pointers but leaves the plain numbers as they were.
  EXPECT_EQ(properties.ionicStrength, 0.25);
  releaseCalculatedProperties(properties);
}

TEST_F(CalculatedPropertiesTest, AnalyticalConcentrationsHaveOneZeroPerConstituent)
{
  RealVec *concentrations = nullptr;
  ASSERT_EQ(makeAnalyticalConcentrationsVec(concentrations, m_system), OK);
  EXPECT_EQ(contents(*concentrations), (std::vector<double>{0}));
  // The caller owns the vector and gives it back through destroy().
  concentrations->destroy();
}

TEST_F(CalculatedPropertiesTest, PoolsRefuseNoBlocksNoFormsAndSizesBeyondMemory)
{
  CalculatedPropertiesPools pools{};
  EXPECT_EQ(allocateCalculatedPropertiesPools(pools, m_system, 0), E_INVALID_ARGUMENT);
  EXPECT_EQ(allocateCalculatedPropertiesPools(pools, ChemicalSystem{}, 4), E_INVALID_ARGUMENT);
  // With four forms the element count 4 * (SIZE_MAX / 2) no longer fits size_t, so the request has
  // to end as a memory failure.
  EXPECT_EQ(allocateCalculatedPropertiesPools(pools, m_system, SIZE_MAX / 2), E_NO_MEMORY);
  EXPECT_EQ(pools.ionicConcentrations, nullptr);
  EXPECT_EQ(pools.ionicMobilities, nullptr);
}

TEST_F(CalculatedPropertiesTest, BlocksOfOnePoolDoNotShareElements)
{
  CalculatedPropertiesPools pools{};
  ASSERT_EQ(allocateCalculatedPropertiesPools(pools, m_system, 3), OK);
  // Neighbouring blocks hold values the records must not reach.
  for (size_t idx = 0; idx < 3 * 4; ++idx) {
    pools.ionicConcentrations[idx] = -1.0;
    pools.ionicMobilities[idx] = -1.0;
  }

  CalculatedProperties first{};
  CalculatedProperties second{};
  ASSERT_EQ(initializeCalculatedPropertiesWithPools(first, m_system, pools, 0), OK);
  ASSERT_EQ(initializeCalculatedPropertiesWithPools(second, m_system, pools, 1), OK);
  EXPECT_EQ(first.ionicConcentrations->data(), pools.ionicConcentrations);
  // Block n starts at n times the number of forms, so block 1 starts at element 4 and block 2 at
  // element 8.
  EXPECT_EQ(second.ionicConcentrations->data(), pools.ionicConcentrations + 4);
  // The -1 values survive because binding a record to a block fills in the mobilities but does not
  // clear the concentrations.
  EXPECT_EQ(contents(*second.ionicConcentrations), (std::vector<double>{-1, -1, -1, -1}));
  EXPECT_EQ(contents(*second.ionicMobilities), (std::vector<double>{362.5, 205.5, 0.0, 30.0}));
  EXPECT_EQ(contents(*second.effectiveMobilities), (std::vector<double>{0}));

  for (size_t idx = 0; idx < 4; ++idx)
    (*first.ionicConcentrations)[idx] = static_cast<double>(idx + 1);
  EXPECT_EQ(contents(*second.ionicConcentrations), (std::vector<double>{-1, -1, -1, -1}));
  EXPECT_EQ(pools.ionicMobilities[8], -1.0); // block 2 untouched

  releaseCalculatedPropertiesWithPools(first);
  releaseCalculatedPropertiesWithPools(second);
  EXPECT_EQ(first.ionicConcentrations, nullptr);
  EXPECT_EQ(first.ionicMobilities, nullptr);
  EXPECT_EQ(first.effectiveMobilities, nullptr);
  // Releasing a record detaches it from its block, and the values written through it stay in the
  // pool.
  EXPECT_EQ(std::vector<double>(pools.ionicConcentrations, pools.ionicConcentrations + 4),
            (std::vector<double>{1, 2, 3, 4}));

  releaseCalculatedPropertiesPools(pools);
  EXPECT_EQ(pools.ionicConcentrations, nullptr);
  EXPECT_EQ(pools.ionicMobilities, nullptr);
  releaseCalculatedPropertiesPools(pools);
}

TEST_F(CalculatedPropertiesTest, PoolRecordRefusesNegativeBlockAndMissingPools)
{
  CalculatedPropertiesPools pools{};
  CalculatedProperties properties{};
  EXPECT_EQ(initializeCalculatedPropertiesWithPools(properties, m_system, pools, 0), E_INVALID_ARGUMENT);

  ASSERT_EQ(allocateCalculatedPropertiesPools(pools, m_system, 1), OK);
  // The pool does have a block here, so the negative index alone causes the refusal, and the
  // record stays empty.
  EXPECT_EQ(initializeCalculatedPropertiesWithPools(properties, m_system, pools, -1), E_INVALID_ARGUMENT);
  EXPECT_EQ(properties.ionicConcentrations, nullptr);
  EXPECT_EQ(properties.ionicMobilities, nullptr);
  EXPECT_EQ(properties.effectiveMobilities, nullptr);
  releaseCalculatedPropertiesPools(pools);
}
