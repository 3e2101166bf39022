/*
 * Checks which ions a context derives from a built system, that contexts are made for both
 * options, and that unusable contexts are refused. The first test constructs
 * ComputationContextImpl directly to read its fields; the second goes through
 * makeComputationContext. The last passes a null and a foreign context to the public operations
 * and compares the record with values set beforehand.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <vector>

#include <libQORVETShared/owned.h>
#include <libUlmara/templates/computationcontextimpl.h>
#include <libUlmara/ulmara.h>

#include "systems.h"

using namespace QORVET;
using namespace QORVET::Tarvex;
using namespace QORVET::Ulmara;
using testing_support::Composition;

namespace {

/*! A context of an implementation the library does not know. */
class ForeignContext : public ComputationContext {
public:
  // Deletes itself, so an instance must be created with new.
  void destroy() const noexcept override { delete this; }
};

} // namespace

TEST(ComputationContext, IonsAreChargedFormsWithoutLigand)
{
  // Forms: H+, OH-, A(0), A(1), A(1)B(-1), B(-1), B(0); of these only four are ions.
  const Composition cmp({{NUCLEUS, "A", 0, 1, {5.0}, {0.0, 30.0}, {{1, {{{"B", -1, {1.0}, {0.0}}}}}}},
                         {LIGAND, "B", -1, 0, {4.0}, {40.0, 0.0}}});
  ASSERT_EQ(cmp.buildResult, OK);
  ASSERT_EQ(cmp.system.ionicForms->size(), 7u);

  const Owned<ComputationContextImpl<double>> ctx(
    new ComputationContextImpl<double>(cmp.system, ComputationContext::NONE));
  // Listed in the order of the ionic forms, because the loop compares by position. A mobility of
  // 30.0 in the description appears here as 30e-9.
  const struct {
    size_t form;
    int charge;
    double limitMobility;
  } expected[] = {
    {Composition::H_PLUS, 1, 362.5e-9},
    {Composition::OH_MINUS, -1, 205.5e-9},
    {cmp.form("A(1)"), 1, 30e-9},
    {cmp.form("B(-1)"), -1, 40e-9},
  };
  // Must hold before the loop, which indexes both sequences by the same number.
  ASSERT_EQ(ctx->ions.size(), std::size(expected));
  for (size_t idx = 0; idx < ctx->ions.size(); idx++) {
    const auto &ion = ctx->ions[idx];
    EXPECT_EQ(ion.ionicConcentrationIndex, expected[idx].form) << idx;
    EXPECT_EQ(ion.ionicMobilityIndex, expected[idx].form) << idx;
    EXPECT_EQ(ion.charge, expected[idx].charge) << idx;
    EXPECT_NEAR(ion.limitMobility, expected[idx].limitMobility, 1e-22) << idx;
  }
  EXPECT_TRUE(ctx->ionicConcentrations.empty());
}

TEST(ComputationContext, MadeForEitherOption)
{
  const Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  EXPECT_EQ(ComputationContext::defaultOptions(), ComputationContext::NONE);
  for (const auto options : {ComputationContext::NONE, ComputationContext::DISABLE_THREAD_SAFETY}) {
    const Owned<ComputationContext> ctx(makeComputationContext(cmp.system, options));
    // The cast gives null for a null context as well as for one of another type.
    EXPECT_NE(dynamic_cast<const ComputationContextImpl<double> *>(ctx.get()), nullptr) << options;
  }
}

// Every operation that takes a context refuses a null one and one of another implementation
// without touching the record.
TEST(ComputationContext, NullAndForeignContextsAreRefused)
{
  Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  // 1 mmol/L of H+ would give a pH of 3 without correction, so a returned 0.0 can be told from a
  // calculated value.
  cmp.setIonicConcentration(Composition::H_PLUS, 1.0);
  cmp.setIonicConcentration("Na(1)", 10.0);
  cmp.setIonicConcentration("Cl(-1)", 10.0);
  cmp.setAnalyticalConcentration("Na", 10.0);
  cmp.setAnalyticalConcentration("Cl", 10.0);
  cmp.props.ionicStrength = 0.01;
  // A calculated conductivity is not negative, so a write to the field would show.
  cmp.props.conductivity = -1.0;
  const std::vector<double> mobilities = cmp.ionicMobilities();

  const Owned<ComputationContext> foreign(new ForeignContext);
  const ComputationContext *const contexts[] = {nullptr, foreign.get()};
  for (const ComputationContext *ctx : contexts) {
    EXPECT_EQ(calculatepH(ctx, CORR_DEBYE_HUCKEL, cmp.props), 0.0);
    EXPECT_EQ(calculateConductivity(ctx, cmp.props), 0.0);
    EXPECT_EQ(cmp.props.conductivity, -1.0);
    EXPECT_EQ(calculateEffectiveMobilities(ctx, cmp.analytical, cmp.props), E_INVALID_ARGUMENT);
    // A calculation would have stored 51.9, the mobility of Na(1), since all sodium is in that
    // form.
    EXPECT_EQ(cmp.effectiveMobility("Na"), 0.0);
    EXPECT_EQ(correctMobilities(ctx, CORR_ONSAGER_FUOSS | CORR_VISCOSITY, cmp.analytical, cmp.props),
              E_INVALID_ARGUMENT);
    EXPECT_EQ(cmp.ionicMobilities(), mobilities);
  }
}
