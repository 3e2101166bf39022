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

/*! NaCl at \p c mmol/L each, H+ and OH- at 0, I = c / 1000 mol/L. */
void fillSodiumChloride(Composition &cmp, const double c)
{
  cmp.setIonicConcentration("Na(1)", c);
  cmp.setIonicConcentration("Cl(-1)", c);
  cmp.setAnalyticalConcentration("Na", c);
  cmp.setAnalyticalConcentration("Cl", c);
  cmp.props.ionicStrength = c / 1000.0;
}

} // namespace

// Reference values from an independent evaluation of the Onsager-Fuoss series (relaxation series of
// six terms plus the electrophoretic term) for NaCl with H+ and OH- at concentration 0.
TEST(OnsagerFuossCorrection, SodiumChloride)
{
  const struct {
    double c; // mmol/L
    double h, oh, na, cl;
  } table[] = {
    {10.0, 344.18158, 196.07772, 48.147896, 74.803885},
    {100.0, 317.31492, 182.25856, 42.644885, 68.503002},
  };
  for (const auto &row : table) {
    Composition cmp({testing_support::sodium(), testing_support::chloride()});
    ASSERT_EQ(cmp.buildResult, OK);
    fillSodiumChloride(cmp, row.c);
    const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

    ASSERT_EQ(correctMobilities(ctx.get(), CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), OK);
    EXPECT_NEAR(cmp.ionicMobility(Composition::H_PLUS), row.h, 1e-5) << row.c;
    EXPECT_NEAR(cmp.ionicMobility(Composition::OH_MINUS), row.oh, 1e-5) << row.c;
    EXPECT_NEAR(cmp.ionicMobility("Na(1)"), row.na, 1e-6) << row.c;
    EXPECT_NEAR(cmp.ionicMobility("Cl(-1)"), row.cl, 1e-6) << row.c;

    // Every value comes from the limit mobility of the context, so a repeated call changes nothing.
    const std::vector<double> once = cmp.ionicMobilities();
    ASSERT_EQ(correctMobilities(ctx.get(), CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), OK);
    EXPECT_EQ(cmp.ionicMobilities(), once) << row.c;
  }
}

TEST(OnsagerFuossCorrection, ZeroIonicStrengthChangesNothing)
{
  Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  fillSodiumChloride(cmp, 0.0);
  const std::vector<double> limits = cmp.ionicMobilities();
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  ASSERT_EQ(correctMobilities(ctx.get(), CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), OK);
  EXPECT_EQ(cmp.ionicMobilities(), limits);
}

// Only ions are corrected: the charged complex Zn(2)Cl(-1) and the neutral forms keep theirs.
TEST(OnsagerFuossCorrection, ComplexesKeepTheirMobility)
{
  Composition cmp({ulmara_tests::zinc(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  ulmara_tests::setZincChlorideSpeciation(cmp);
  cmp.props.ionicStrength = 0.5 * (4.0 * 1.0 + 2.0 + 10.0) / 1000.0;
  const std::vector<double> limits = cmp.ionicMobilities();
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  ASSERT_EQ(correctMobilities(ctx.get(), CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), OK);
  for (const size_t ion : {Composition::H_PLUS, Composition::OH_MINUS, cmp.form("Zn(2)"), cmp.form("Cl(-1)")}) {
    EXPECT_LT(cmp.ionicMobility(ion), limits[ion]) << ion;
    EXPECT_GT(cmp.ionicMobility(ion), 0.5 * limits[ion]) << ion;
  }
  EXPECT_EQ(cmp.ionicMobility("Zn(2)Cl(-1)"), 30.0);
  EXPECT_EQ(cmp.ionicMobility("Zn(2)Cl(-1)2"), 0.0);
}

// A slow doubly charged cation M (5 at 10 mmol/L with 20 mmol/L chloride, I = 0.03) would be
// corrected to -3.8163; it keeps the value it had while the other ions are corrected.
TEST(OnsagerFuossCorrection, ResultOfTheWrongSignIsNotWritten)
{
  for (const NonidealityCorrections corrections : {0u, static_cast<unsigned>(CORR_VISCOSITY)}) {
    Composition cmp({{NUCLEUS, "M", 2, 2, {}, {5.0}, {}, 0.01}, testing_support::chloride()});
    ASSERT_EQ(cmp.buildResult, OK);
    cmp.setIonicConcentration("M(2)", 10.0);
    cmp.setIonicConcentration("Cl(-1)", 20.0);
    cmp.setAnalyticalConcentration("M", 10.0);
    cmp.setAnalyticalConcentration("Cl", 20.0);
    cmp.props.ionicStrength = 0.03;
    const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

    ASSERT_EQ(correctMobilities(ctx.get(), CORR_ONSAGER_FUOSS | corrections, cmp.analytical, cmp.props), OK);
    // With the viscosity correction the value kept is the viscosity-corrected one, k = 1 + 10 * 0.01.
    EXPECT_NEAR(cmp.ionicMobility("M(2)"), corrections == 0 ? 5.0 : 5.0 / 1.1, 1e-12) << corrections;
    EXPECT_NEAR(cmp.ionicMobility(Composition::H_PLUS), 327.59506, 1e-5) << corrections;
    EXPECT_NEAR(cmp.ionicMobility(Composition::OH_MINUS), 188.22295, 1e-5) << corrections;
    EXPECT_NEAR(cmp.ionicMobility("Cl(-1)"), 71.109364, 1e-6) << corrections;
  }
}
