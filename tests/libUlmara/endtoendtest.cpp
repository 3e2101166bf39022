#include <gtest/gtest.h>

#include <cmath>

#include <libQORVETShared/owned.h>
#include <libUlmara/ulmara.h>

#include "systems.h"

using namespace QORVET;
using namespace QORVET::Ulmara;
using testing_support::Composition;

// An acetate buffer described as input, built into a system and given the equilibrium
// concentrations worked out by hand: 10 mmol/L sodium, 20 mmol/L acetic acid (pKa 4.756) of
// which half is dissociated, so c(H+) = 10^-4.756 mol/L and c(OH-) = 1e-14 / c(H+).
TEST(EndToEnd, AcetateBuffer)
{
  Composition cmp({testing_support::aceticAcid("A"), testing_support::sodium()});
  ASSERT_EQ(cmp.buildResult, OK);

  const double cH = std::pow(10.0, -4.756) * 1e3; // mmol/L
  const double cOH = 1e-14 / (cH * 1e-3) * 1e3;
  cmp.setIonicConcentration(Composition::H_PLUS, cH);
  cmp.setIonicConcentration(Composition::OH_MINUS, cOH);
  cmp.setIonicConcentration("Na(1)", 10.0);
  cmp.setIonicConcentration("A(-1)", 10.0);
  cmp.setIonicConcentration("A(0)", 10.0);
  cmp.setAnalyticalConcentration("Na", 10.0);
  cmp.setAnalyticalConcentration("A", 20.0);
  cmp.props.ionicStrength = 0.5 * (10.0 + 10.0 + cH + cOH) / 1000.0; // 0.0100087697 mol/L

  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::DISABLE_THREAD_SAFETY));
  ASSERT_NE(ctx, nullptr);

  EXPECT_NEAR(calculatepH(ctx.get(), 0, cmp.props), 4.756, 1e-12);
  // 4.756 - log10 gamma at I = 0.0100087697
  EXPECT_NEAR(calculatepH(ctx.get(), CORR_DEBYE_HUCKEL, cmp.props), 4.79929861161, 1e-10);

  // (51.9 * 10 + 42.4 * 10 + 362.5 * c(H+) + 205.5 * c(OH-)) e-9 * 96485.3392
  EXPECT_NEAR(calculateConductivity(ctx.get(), cmp.props), 0.0915991222830, 1e-12);

  ASSERT_EQ(calculateEffectiveMobilities(ctx.get(), cmp.analytical, cmp.props), OK);
  EXPECT_NEAR(cmp.effectiveMobility("Na"), 51.9, 1e-12);
  EXPECT_NEAR(cmp.effectiveMobility("A"), -21.2, 1e-12);
}
