#include <gtest/gtest.h>

#include <libQORVETShared/owned.h>
#include <libUlmara/ulmara.h>

#include "systems.h"

using namespace QORVET;
using namespace QORVET::Tarvex;
using namespace QORVET::Ulmara;
using testing_support::Composition;

// kappa = F sum |u| |z| c, with u in m^2/(V.s), c in mol/m^3 and F = 96485.3392 C/mol.
TEST(Conductivity, SodiumChloride)
{
  Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setIonicConcentration("Na(1)", 10.0);
  cmp.setIonicConcentration("Cl(-1)", 10.0);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  // (51.9 + 79.1) e-9 * 10 * 96485.3392
  const double kappa = calculateConductivity(ctx.get(), cmp.props);
  EXPECT_NEAR(kappa, 0.126395794352, 1e-12);
  EXPECT_EQ(cmp.props.conductivity, kappa);
}

// Charged complexes conduct like any other form: the doubly charged Zn(2) counts twice, the
// neutral Zn(2)Cl(-1)2 not at all. (54 * 2 * 1 + 30 * 2 + 79.1 * 10) e-9 * 96485.3392
TEST(Conductivity, ChargesAndComplexesCount)
{
  Composition cmp({ulmara_tests::zinc(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  ulmara_tests::setZincChlorideSpeciation(cmp);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  EXPECT_NEAR(calculateConductivity(ctx.get(), cmp.props), 0.0925294402928, 1e-12);
}

TEST(Conductivity, NeutralFormsOnlyGiveZero)
{
  Composition cmp({{NUCLEUS, "Glucose", 0, 0, {}, {0.0}}});
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setIonicConcentration("Glucose(0)", 10.0);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  EXPECT_EQ(calculateConductivity(ctx.get(), cmp.props), 0.0);
}
