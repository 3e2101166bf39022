/*
 * Checks the effective mobility of a constituent, summed over its forms and divided by its
 * analytical concentration, and the multiplier that tells how many units of a constituent one form
 * carries. Some tests fill a system with concentrations worked out by hand and compare the
 * results; others feed zero, null or inconsistent data and look at which outputs were written.
 * Where that matters, outputs are preset to values such as 99.0 or -7, so that an untouched one
 * can be told from a result.
 */
#include <gtest/gtest.h>

#include <libQORVETShared/owned.h>
#include <libUlmara/ulmara.h>

#include "systems.h"

using namespace QORVET;
using namespace QORVET::Tarvex;
using namespace QORVET::Ulmara;
using testing_support::Composition;

// mu_eff = sum m sign(z) u c / c_analytical; anions move the other way.
TEST(EffectiveMobilities, WeakAcidIsHalfDissociated)
{
  Composition cmp({testing_support::aceticAcid("A")});
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setIonicConcentration("A(-1)", 5.0);
  cmp.setIonicConcentration("A(0)", 5.0);
  cmp.setAnalyticalConcentration("A", 10.0);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  ASSERT_EQ(calculateEffectiveMobilities(ctx.get(), cmp.analytical, cmp.props), OK);
  // -42.4 * 5 / 10 = -21.2; the neutral half adds nothing.
  EXPECT_NEAR(cmp.effectiveMobility("A"), -21.2, 1e-12);
}

// Zn: (54 * 1 + 30 * 2 + 0 * 3) / 6 = 19; Cl: (-79.1 * 10 + 1 * 30 * 2 + 2 * 0 * 3) / 18 = -731 / 18,
// the cationic complex Zn(2)Cl(-1) dragging chloride towards the cathode.
TEST(EffectiveMobilities, ComplexesCountWithTheirLigandUnits)
{
  Composition cmp({ulmara_tests::zinc(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  ulmara_tests::setZincChlorideSpeciation(cmp);
  // The analytical values add up the forms: Zn is 1 + 2 + 3 = 6, Cl is 10 + 2 + 2 * 3 = 18.
  cmp.setAnalyticalConcentration("Zn", 6.0);
  cmp.setAnalyticalConcentration("Cl", 18.0);
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  ASSERT_EQ(calculateEffectiveMobilities(ctx.get(), cmp.analytical, cmp.props), OK);
  EXPECT_NEAR(cmp.effectiveMobility("Zn"), 19.0, 1e-12);
  EXPECT_NEAR(cmp.effectiveMobility("Cl"), -731.0 / 18.0, 1e-12);
}

TEST(EffectiveMobilities, ZeroAnalyticalConcentrationGivesZero)
{
  Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setIonicConcentration("Na(1)", 10.0);
  cmp.setIonicConcentration("Cl(-1)", 10.0);
  // Na gets none, although Na(1) is present. The 99.0 stored in its result next shows that zero is
  // really written and not just left over.
  cmp.setAnalyticalConcentration("Cl", 10.0);
  (*cmp.props.effectiveMobilities)[cmp.constituent("Na").effectiveMobilityIndex] = 99.0;
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  ASSERT_EQ(calculateEffectiveMobilities(ctx.get(), cmp.analytical, cmp.props), OK);
  EXPECT_EQ(cmp.effectiveMobility("Na"), 0.0);
  EXPECT_NEAR(cmp.effectiveMobility("Cl"), -79.1, 1e-12);

  EXPECT_EQ(calculateEffectiveMobilities(ctx.get(), nullptr, cmp.props), E_INVALID_ARGUMENT);
}

TEST(EffectiveMobilities, ConstituentOfUnknownKindStopsTheCall)
{
  // The order decides the outcome: Na comes before Zn and is finished when the call stops, while
  // Cl comes after it.
  Composition cmp({testing_support::sodium(), ulmara_tests::zinc(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setIonicConcentration("Na(1)", 1.0);
  for (const char *name : {"Na", "Zn", "Cl"}) {
    cmp.setAnalyticalConcentration(name, 1.0);
    (*cmp.props.effectiveMobilities)[cmp.constituent(name).effectiveMobilityIndex] = -99.0;
  }
  cmp.system.constituents->at(1)->ctype = INVALID; // Zn, the second nucleus
  const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, ComputationContext::NONE));

  EXPECT_EQ(calculateEffectiveMobilities(ctx.get(), cmp.analytical, cmp.props), E_BAD_INPUT);
  // A failed call keeps what it had finished: Na has its value, 51.9 * 1 / 1, while Zn and Cl
  // still hold -99.0.
  EXPECT_NEAR(cmp.effectiveMobility("Na"), 51.9, 1e-12);
  EXPECT_EQ(cmp.effectiveMobility("Zn"), -99.0);
  EXPECT_EQ(cmp.effectiveMobility("Cl"), -99.0);
}

TEST(TransferMultiplier, UnitsOfTheConstituentInAForm)
{
  // N(3) with the group {A(-1), B(-1)} yields N(3)A(-1), N(3)B(-1) and N(3)A(-1)B(-1); the mixed
  // complex is reached from A through its ancestor N(3)A(-1).
  const Composition mixed({{NUCLEUS, "N", 3, 3, {}, {20.0},
                            {{3, {{{"A", -1, {1.0}, {15.0}}, {"B", -1, {1.0}, {12.0}}}}}}},
                           {LIGAND, "A", -1, -1, {}, {30.0}},
                           {LIGAND, "B", -1, -1, {}, {35.0}}});
  const Composition zinc({ulmara_tests::zinc(), testing_support::chloride()});
  ASSERT_EQ(mixed.buildResult, OK);
  ASSERT_EQ(zinc.buildResult, OK);

  const auto formOf = [](const Composition &cmp, const char *name) {
    return cmp.system.ionicForms->at(cmp.form(name));
  };
  // Holds a reference, so both compositions must outlive the table.
  const struct {
    const Composition &cmp;
    const char *constituent;
    const char *form;
    // Zn(2) holds no chloride, yet its Cl row expects 1: the multiplier does not tell whether a
    // constituent is in a form, so the caller has to choose the right forms.
    int multiplier;
  } table[] = {
    {zinc, "Cl", "Zn(2)Cl(-1)2", 2}, {zinc, "Cl", "Zn(2)Cl(-1)", 1},  {zinc, "Cl", "Cl(-1)", 1},
    {zinc, "Cl", "Zn(2)", 1},        {zinc, "Zn", "Zn(2)Cl(-1)2", 1}, {zinc, "Zn", "Zn(2)", 1},
    {mixed, "A", "N(3)A(-1)B(-1)", 1}, {mixed, "B", "N(3)A(-1)B(-1)", 1},
  };
  for (const auto &row : table) {
    int xfrMult = -7;
    EXPECT_EQ(getTransferMultiplier(&row.cmp.constituent(row.constituent), formOf(row.cmp, row.form), xfrMult), OK)
      << row.constituent << " in " << row.form;
    EXPECT_EQ(xfrMult, row.multiplier) << row.constituent << " in " << row.form;
  }
}

TEST(TransferMultiplier, InconsistentInputIsBadInput)
{
  Composition cmp({ulmara_tests::zinc(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  // The changes below pile up on this complex and on chloride, so the steps depend on their order.
  IonicForm *complex = cmp.system.ionicForms->at(cmp.form("Zn(2)Cl(-1)2"));
  Constituent *chloride = cmp.system.constituents->at(1);

  int xfrMult = -7;
  complex->ligandCount = 0;
  EXPECT_EQ(getTransferMultiplier(chloride, complex, xfrMult), E_BAD_INPUT);
  // With this error the output is overwritten with 0, not left at -7.
  EXPECT_EQ(xfrMult, 0);

  xfrMult = -7;
  complex->ancestor = nullptr; // a chain that never reaches a plain form
  // The complex now names Zn as its ligand, and no ancestor is left in which to find Cl.
  complex->ligand = &cmp.constituent("Zn");
  EXPECT_EQ(getTransferMultiplier(chloride, complex, xfrMult), E_BAD_INPUT);
  EXPECT_EQ(xfrMult, 0);

  xfrMult = -7;
  chloride->ctype = INVALID;
  EXPECT_EQ(getTransferMultiplier(chloride, complex, xfrMult), E_BAD_INPUT);
  // An unknown kind is refused with the output left as it was, unlike in the two cases above.
  EXPECT_EQ(xfrMult, -7);
}
