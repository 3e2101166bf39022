/*
 * Checks the pH obtained from an H+ concentration in mmol/L and an ionic strength in mol/L, once
 * through a context with chosen corrections and once through the direct call on two plain numbers.
 * One context serves several calls, since the varying inputs travel in the props passed with each
 * call.
 */
#include <gtest/gtest.h>

#include <libQORVETShared/owned.h>
#include <libUlmara/ulmara.h>

#include "systems.h"

using namespace QORVET;
using namespace QORVET::Ulmara;
using testing_support::Composition;

// pH = 3 - log10(gamma c(H+)) with log10 gamma = 0.1 I - 0.50925 sqrt(I) / (1 + 1.5 sqrt(I)).
// At I = 0.01: log10 gamma = 0.001 - 0.050925 / 1.15 = -0.0432826086957.
TEST(pH, HandDerivedValues)
{
  Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  const struct {
    double cH; // mmol/L
    double ionicStrength;
    // Only CORR_DEBYE_HUCKEL moves the pH; the two mobility corrections leave it at 3.0 even at I
    // = 0.01.
    NonidealityCorrections corrections;
    double pH;
  } table[] = {
    {1.0, 0.0, 0, 3.0},
    {1.0, 0.0, CORR_DEBYE_HUCKEL, 3.0},
    {1.0, 0.01, 0, 3.0},
    {1.0, 0.01, CORR_ONSAGER_FUOSS | CORR_VISCOSITY, 3.0},
    {1.0, 0.01, CORR_DEBYE_HUCKEL, 3.0432826087},
    {1e-4, 0.01, CORR_DEBYE_HUCKEL, 7.0432826087},
    {1e-4, 0.0, 0, 7.0},
  };
  for (const auto &row : table) {
    cmp.setIonicConcentration(Composition::H_PLUS, row.cH);
    cmp.props.ionicStrength = row.ionicStrength;
    EXPECT_NEAR(calculatepH(ctx.get(), row.corrections, cmp.props), row.pH, 1e-10)
      << row.cH << " " << row.ionicStrength << " " << row.corrections;
  }
  // Relies on the state left by the last row, c(H+) = 1e-4 and I = 0, so new rows belong before
  // it.
  EXPECT_EQ(calculatepH(ctx.get(), 0, cmp.props), 7.0);
}

TEST(pH, DirectFormAlwaysAppliesActivity)
{
  Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));
  cmp.setIonicConcentration(Composition::H_PLUS, 1e-4);
  cmp.props.ionicStrength = 0.01;

  EXPECT_NEAR(calculatepH_direct(1e-4, 0.01), 7.0432826087, 1e-10);
  // Exact equality holds only while both paths do the same arithmetic.
  EXPECT_EQ(calculatepH_direct(1e-4, 0.01), calculatepH(ctx.get(), CORR_DEBYE_HUCKEL, cmp.props));
  EXPECT_EQ(calculatepH_direct(1.0, 0.0), 3.0);
}
