#include <gtest/gtest.h>

#include <vector>

#include <libQORVETShared/owned.h>
#include <libUlmara/ulmara.h>

#include "failingallocator.h"
#include "systems.h"

using namespace QORVET;
using namespace QORVET::Ulmara;
using testing_support::AllocationFailure;
using testing_support::Composition;

namespace {

/*!
 * Zn (viscosity coefficient 0.01 L/mmol) and Cl with the concentrations of a solution of zinc
 * chloride: k = 1 + 6 * 0.01 = 1.06.
 */
class ZincChloride : public Composition {
public:
  ZincChloride() : Composition({ulmara_tests::zinc(0.01), testing_support::chloride()})
  {
    if (buildResult != OK)
      return;
    ulmara_tests::setZincChlorideSpeciation(*this);
    setIonicConcentration(H_PLUS, 1e-4);
    setIonicConcentration(OH_MINUS, 1e-4);
    setAnalyticalConcentration("Zn", 6.0);
    setAnalyticalConcentration("Cl", 18.0);
    props.ionicStrength = 0.5 * (4.0 * 1.0 + 2.0 + 10.0 + 2e-4) / 1000.0;
  }
};

std::vector<double> correctedMobilities(const ComputationContext::Options options,
                                        const NonidealityCorrections corrections)
{
  ZincChloride cmp;
  EXPECT_EQ(cmp.buildResult, OK);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, options));
  EXPECT_EQ(correctMobilities(ctx.get(), corrections, cmp.analytical, cmp.props), OK);
  return cmp.ionicMobilities();
}

} // namespace

TEST(CorrectMobilities, NoCorrectionChangesNothing)
{
  ZincChloride cmp;
  ASSERT_EQ(cmp.buildResult, OK);
  const std::vector<double> limits = cmp.ionicMobilities();
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  EXPECT_EQ(correctMobilities(ctx.get(), defaultNonidealityCorrections(), cmp.analytical, cmp.props), OK);
  EXPECT_EQ(correctMobilities(ctx.get(), CORR_DEBYE_HUCKEL, cmp.analytical, cmp.props), OK);
  EXPECT_EQ(cmp.ionicMobilities(), limits);
}

// An ion's Onsager-Fuoss value is computed from its limit mobility and replaces the viscosity-
// corrected one; complexes keep the viscosity correction.
TEST(CorrectMobilities, OnsagerFuossReplacesTheViscosityCorrectionOfIons)
{
  const std::vector<double> onsagerFuoss = correctedMobilities(ComputationContext::NONE, CORR_ONSAGER_FUOSS);
  const std::vector<double> both =
    correctedMobilities(ComputationContext::NONE, CORR_ONSAGER_FUOSS | CORR_VISCOSITY);

  ZincChloride cmp;
  ASSERT_EQ(cmp.buildResult, OK);
  const size_t zinc = cmp.form("Zn(2)");
  EXPECT_LT(both[zinc], 54.0);
  EXPECT_EQ(both[zinc], onsagerFuoss[zinc]);
  EXPECT_NEAR(both[cmp.form("Zn(2)Cl(-1)")], 30.0 / 1.06, 1e-12);
  EXPECT_EQ(onsagerFuoss[cmp.form("Zn(2)Cl(-1)")], 30.0);
}

// A context with its own work pack reuses it; nothing of one call may leak into the next.
TEST(CorrectMobilities, ThreadSafetyOptionDoesNotChangeResults)
{
  const NonidealityCorrections cases[] = {CORR_VISCOSITY, CORR_ONSAGER_FUOSS, CORR_VISCOSITY | CORR_ONSAGER_FUOSS};
  for (const NonidealityCorrections corrections : cases) {
    const std::vector<double> threadSafe = correctedMobilities(ComputationContext::NONE, corrections);
    EXPECT_EQ(correctedMobilities(ComputationContext::DISABLE_THREAD_SAFETY, corrections), threadSafe) << corrections;
  }

  // One context, three solutions in turn: the second must not leave anything in the pack.
  ZincChloride cmp;
  ASSERT_EQ(cmp.buildResult, OK);
  const Owned<ComputationContext> reused(makeComputationContext(cmp.system, ComputationContext::DISABLE_THREAD_SAFETY));
  ASSERT_EQ(correctMobilities(reused.get(), CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), OK);
  const std::vector<double> firstResult = cmp.ionicMobilities();

  const double ionicStrength = cmp.props.ionicStrength;
  cmp.setIonicConcentration("Cl(-1)", 40.0);
  cmp.props.ionicStrength = 3.0 * ionicStrength;
  ASSERT_EQ(correctMobilities(reused.get(), CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), OK);
  EXPECT_NE(cmp.ionicMobilities(), firstResult);

  cmp.setIonicConcentration("Cl(-1)", 10.0);
  cmp.props.ionicStrength = ionicStrength;
  ASSERT_EQ(correctMobilities(reused.get(), CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), OK);
  EXPECT_EQ(cmp.ionicMobilities(), firstResult);
}

class CorrectMobilitiesFailure : public ::testing::TestWithParam<AllocationFailure> {};

// Every allocation of a correction with a work pack of its own is made to fail in turn. While the
// pack is made, nothing is corrected and the code is E_NO_MEMORY, also for a size beyond a
// container's limit; in the Onsager-Fuoss step the viscosity correction has been applied, no
// ion is Onsager-Fuoss corrected, and a size beyond a limit is E_DATA_TOO_LARGE.
TEST_P(CorrectMobilitiesFailure, LeavesTheMobilitiesOfTheStepThatFailed)
{
  const NonidealityCorrections corrections = CORR_VISCOSITY | CORR_ONSAGER_FUOSS;
  const std::vector<double> viscous = correctedMobilities(ComputationContext::NONE, CORR_VISCOSITY);
  const std::vector<double> corrected = correctedMobilities(ComputationContext::NONE, corrections);
  const RetCode stepCode = GetParam() == AllocationFailure::OutOfMemory ? E_NO_MEMORY : E_DATA_TOO_LARGE;

  ZincChloride cmp;
  ASSERT_EQ(cmp.buildResult, OK);
  const std::vector<double> limits = cmp.ionicMobilities();
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));
  size_t packFailures = 0;
  size_t stepFailures = 0;
  testing_support::failEachAllocationInTurn(
    [&] {
      for (size_t idx = 0; idx < limits.size(); ++idx)
        (*cmp.props.ionicMobilities)[idx] = limits[idx];
      return correctMobilities(ctx.get(), corrections, cmp.analytical, cmp.props);
    },
    [&](const RetCode code, const bool failed) {
      if (!failed) {
        EXPECT_EQ(code, OK);
        EXPECT_EQ(cmp.ionicMobilities(), corrected);
      } else if (cmp.ionicMobilities() == limits) {
        EXPECT_EQ(code, E_NO_MEMORY);
        ++packFailures;
      } else {
        EXPECT_EQ(code, stepCode);
        EXPECT_EQ(cmp.ionicMobilities(), viscous);
        ++stepFailures;
      }
    },
    GetParam());
  EXPECT_GT(packFailures, 0u);
  EXPECT_GT(stepFailures, 0u);

  const size_t contextFailures = testing_support::failEachAllocationInTurn(
    [&cmp] { return Owned<ComputationContext>(makeComputationContext(cmp.system, ComputationContext::NONE)); },
    [](const Owned<ComputationContext> &made, const bool failed) { EXPECT_EQ(made == nullptr, failed); }, GetParam());
  EXPECT_GT(contextFailures, 0u);
}

INSTANTIATE_TEST_SUITE_P(AnyAllocation, CorrectMobilitiesFailure,
                         ::testing::Values(AllocationFailure::OutOfMemory, AllocationFailure::SizeLimit));
