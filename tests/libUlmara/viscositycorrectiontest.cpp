#include <gtest/gtest.h>

#include <vector>

#include <libQORVETShared/owned.h>
#include <libUlmara/ulmara.h>

#include "systems.h"

using namespace QORVET;
using namespace QORVET::Tarvex;
using namespace QORVET::Ulmara;
using testing_support::Composition;

namespace {

/*! Na (coefficient 0), a viscous nucleus V (0.01 L/mmol) with forms V(0), V(1), and Cl. */
std::vector<testing_support::ConstituentValues> viscousSystem()
{
  return {testing_support::sodium(), {NUCLEUS, "V", 0, 1, {7.0}, {0.0, 30.0}, {}, 0.01}, testing_support::chloride()};
}

} // namespace

// k = 1 + 10 mmol/L * 0.01 L/mmol = 1.1; only the forms of V are slowed.
TEST(ViscosityCorrection, DividesFormsOfViscousConstituents)
{
  Composition cmp(viscousSystem());
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setAnalyticalConcentration("Na", 5.0);
  cmp.setAnalyticalConcentration("V", 10.0);
  cmp.setAnalyticalConcentration("Cl", 5.0);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  ASSERT_EQ(correctMobilities(ctx.get(), CORR_VISCOSITY, cmp.analytical, cmp.props), OK);
  EXPECT_NEAR(cmp.ionicMobility("V(1)"), 30.0 / 1.1, 1e-12);
  EXPECT_EQ(cmp.ionicMobility("V(0)"), 0.0);
  EXPECT_EQ(cmp.ionicMobility("Na(1)"), 51.9);
  EXPECT_EQ(cmp.ionicMobility("Cl(-1)"), 79.1);
  EXPECT_EQ(cmp.ionicMobility(Composition::H_PLUS), 362.5);
  EXPECT_EQ(cmp.ionicMobility(Composition::OH_MINUS), 205.5);

  // The current values are divided, so a second call without restoring them divides again.
  ASSERT_EQ(correctMobilities(ctx.get(), CORR_VISCOSITY, cmp.analytical, cmp.props), OK);
  EXPECT_NEAR(cmp.ionicMobility("V(1)"), 30.0 / 1.1 / 1.1, 1e-12);
}

// A complex counts the coefficients of the ligands it binds: Zn itself is not viscous, but its
// chloride complexes are. k = 1 + 20 * 0.005 = 1.1.
TEST(ViscosityCorrection, ComplexesInheritTheirLigands)
{
  Composition cmp({ulmara_tests::zinc(), testing_support::chloride(0.005)});
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setAnalyticalConcentration("Zn", 3.0);
  cmp.setAnalyticalConcentration("Cl", 20.0);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  ASSERT_EQ(correctMobilities(ctx.get(), CORR_VISCOSITY, cmp.analytical, cmp.props), OK);
  EXPECT_EQ(cmp.ionicMobility("Zn(2)"), 54.0);
  EXPECT_NEAR(cmp.ionicMobility("Zn(2)Cl(-1)"), 30.0 / 1.1, 1e-12);
  EXPECT_NEAR(cmp.ionicMobility("Cl(-1)"), 79.1 / 1.1, 1e-12);
}

TEST(ViscosityCorrection, NeedsAnalyticalConcentrations)
{
  Composition cmp(viscousSystem());
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setIonicConcentration("Na(1)", 10.0);
  cmp.setIonicConcentration("Cl(-1)", 10.0);
  cmp.props.ionicStrength = 0.01;
  const std::vector<double> limits = cmp.ionicMobilities();
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  const NonidealityCorrections withViscosity[] = {CORR_VISCOSITY, CORR_VISCOSITY | CORR_ONSAGER_FUOSS};
  for (const NonidealityCorrections corrections : withViscosity) {
    EXPECT_EQ(correctMobilities(ctx.get(), corrections, nullptr, cmp.props), E_INVALID_ARGUMENT) << corrections;
    EXPECT_EQ(cmp.ionicMobilities(), limits) << corrections;
  }
  // Only the viscosity correction reads them.
  EXPECT_EQ(correctMobilities(ctx.get(), CORR_ONSAGER_FUOSS, nullptr, cmp.props), OK);
  EXPECT_EQ(correctMobilities(ctx.get(), 0, nullptr, cmp.props), OK);
}
