// The calculations instantiated over a 665-bit real, as a caller that computes in multiple
// precision uses them: its context holds the concentrations it solved.

#include <unsupported/Eigen/MPRealSupport>

#include <gtest/gtest.h>

#include <vector>

#include <mpreal.h>

#include <libQORVETShared/owned.h>
#include <libUlmara/templates/ulmaratemplates.h>
#include <libUlmara/ulmara.h>

#include "systems.h"

using namespace QORVET;
using namespace QORVET::Ulmara;
using mpfr::mpreal;
using testing_support::Composition;

namespace {

using HighPrecisionContext = ComputationContextImpl<mpreal>;

class HighPrecision : public ::testing::Test {
protected:
  void SetUp() override { mpreal::set_default_prec(665); }
  void TearDown() override { mpreal::set_default_prec(m_previousPrecision); }

  /*! |value / expected - 1| */
  static mpreal relativeError(const mpreal &value, const char *expected)
  {
    const mpreal reference(expected);
    return mpfr::abs(value / reference - 1);
  }

private:
  const mpfr_prec_t m_previousPrecision = mpreal::get_default_prec();
};

/*! Concentrations of NaCl at 10 mmol/L each in the order of the system's forms; H+ and OH- at 0. */
std::vector<mpreal> sodiumChlorideConcentrations(const Composition &cmp)
{
  std::vector<mpreal> concentrations(cmp.system.ionicForms->size(), mpreal(0));
  concentrations[cmp.form("Na(1)")] = mpreal("10");
  concentrations[cmp.form("Cl(-1)")] = mpreal("10");
  return concentrations;
}

} // namespace

// References evaluated with 80 significant decimal digits from the same constants.
TEST_F(HighPrecision, ConstantsAtWorkingPrecision)
{
  EXPECT_LT(relativeError(OnsagerFuossConstants<mpreal>::b1(), "0.0175588906916005142176436305445239838077302739683"),
            1e-45);
  EXPECT_LT(relativeError(OnsagerFuossConstants<mpreal>::b2(), "6.97912594353534810993333848717329476410290803663e-10"),
            1e-45);
  // The double literals carry 16 significant digits.
  EXPECT_LT(relativeError(OnsagerFuossConstants<double>::b1(), "0.0175588906916005142176436305445"), 1e-15);
  EXPECT_LT(relativeError(OnsagerFuossConstants<double>::b2(), "6.97912594353534810993333848717e-10"), 1e-15);
  EXPECT_EQ(cxpow(mpreal("1.5"), 0), 1);
  EXPECT_EQ(cxpow(mpreal("1.5"), 3), mpreal("3.375"));
}

// pH = 7 - (0.1 I - 0.50925 sqrt(I) / (1 + 1.5 sqrt(I))) for c(H+) = 1e-4 mmol/L at I = 0.01 mol/L,
// evaluated to 70 digits with the activity constants as the binary doubles they are written as
// (with exact decimal constants it would be 7.043282608695652173913...).
TEST_F(HighPrecision, pHKeepsAllDigits)
{
  EXPECT_LT(relativeError(computepH(mpreal("1e-4"), mpreal("0.01"), true),
                          "7.04328260869565217215840839369024172850439082021298615828804347826087"),
            1e-60);
}

// The series computed throughout in multiple precision, compared with an evaluation to 80 digits
// in which the double constants (limit mobilities, series weights) enter with their binary values.
TEST_F(HighPrecision, OnsagerFuossSeriesKeepsAllDigits)
{
  const Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  const Owned<HighPrecisionContext> ctx(
    new HighPrecisionContext(cmp.system, ComputationContext::NONE, sodiumChlorideConcentrations(cmp)));
  OnsagerFuossPack<mpreal> pack(ctx->ions.size(), false);

  const std::vector<mpreal> mobilities =
    internal::onsagerFuossMobilities<mpreal>(ctx->ions, ctx->concentrations(cmp.props), mpreal("0.01"), pack);
  ASSERT_EQ(mobilities.size(), 4u);
  EXPECT_LT(relativeError(mobilities[0], "344.181576808797249440725752294454821703584758646257"), 1e-40);
  EXPECT_LT(relativeError(mobilities[1], "196.077717437147433377777824328278957491303995082287"), 1e-40);
  EXPECT_LT(relativeError(mobilities[2], "48.1478962234222935220972840469632065222302004049334"), 1e-40);
  EXPECT_LT(relativeError(mobilities[3], "74.8038854726830218900675443144288631087816181366419"), 1e-40);
}

// The context's own concentrations are read, not those of the record (left at 0 here), and the
// results agree with the double instance.
TEST_F(HighPrecision, CorrectionReadsTheContextConcentrations)
{
  for (const auto options : {ComputationContext::NONE, ComputationContext::DISABLE_THREAD_SAFETY}) {
    Composition cmp({testing_support::sodium(), testing_support::chloride()});
    ASSERT_EQ(cmp.buildResult, OK);
    cmp.setAnalyticalConcentration("Na", 10.0);
    cmp.setAnalyticalConcentration("Cl", 10.0);
    cmp.props.ionicStrength = 0.01;
    const Owned<HighPrecisionContext> ctx(
      new HighPrecisionContext(cmp.system, options, sodiumChlorideConcentrations(cmp)));

    ASSERT_EQ(applyMobilityCorrections(*ctx, CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), OK);
    EXPECT_NEAR(cmp.ionicMobility(Composition::H_PLUS), 344.181576808797, 1e-10) << options;
    EXPECT_NEAR(cmp.ionicMobility(Composition::OH_MINUS), 196.077717437147, 1e-10) << options;
    EXPECT_NEAR(cmp.ionicMobility("Na(1)"), 48.1478962234223, 1e-10) << options;
    EXPECT_NEAR(cmp.ionicMobility("Cl(-1)"), 74.8038854726830, 1e-10) << options;

    const mpreal kappa = computeConductivity(*ctx, cmp.props);
    const double kappaOfCorrected = (cmp.ionicMobility("Na(1)") + cmp.ionicMobility("Cl(-1)")) * 10.0e-9 * 96485.3392;
    EXPECT_NEAR(kappa.toDouble(), kappaOfCorrected, 1e-14) << options;

    ASSERT_EQ(computeEffectiveMobilities(*ctx, *cmp.analytical, cmp.props), OK);
    EXPECT_EQ(cmp.effectiveMobility("Na"), cmp.ionicMobility("Na(1)")) << options;
    EXPECT_EQ(cmp.effectiveMobility("Cl"), -cmp.ionicMobility("Cl(-1)")) << options;
  }
}

TEST_F(HighPrecision, ViscosityCorrection)
{
  Composition cmp({testing_support::sodium(0.01), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setAnalyticalConcentration("Na", 10.0);
  const Owned<HighPrecisionContext> ctx(new HighPrecisionContext(cmp.system, ComputationContext::NONE));

  ASSERT_EQ(applyMobilityCorrections(*ctx, CORR_VISCOSITY, cmp.analytical, cmp.props), OK);
  EXPECT_NEAR(cmp.ionicMobility("Na(1)"), 51.9 / 1.1, 1e-12);
  EXPECT_EQ(cmp.ionicMobility("Cl(-1)"), 79.1);
  EXPECT_EQ(applyMobilityCorrections(*ctx, CORR_VISCOSITY, nullptr, cmp.props), E_INVALID_ARGUMENT);
}

// A multiple-precision context is not the library's own: the exported functions refuse it.
TEST_F(HighPrecision, ExportedFunctionsRefuseTheContext)
{
  Composition cmp({testing_support::sodium(), testing_support::chloride()});
  ASSERT_EQ(cmp.buildResult, OK);
  cmp.setIonicConcentration(Composition::H_PLUS, 1.0);
  const Owned<HighPrecisionContext> ctx(new HighPrecisionContext(cmp.system, ComputationContext::NONE));

  EXPECT_EQ(calculatepH(ctx.get(), 0, cmp.props), 0.0);
  EXPECT_EQ(correctMobilities(ctx.get(), CORR_ONSAGER_FUOSS, cmp.analytical, cmp.props), E_INVALID_ARGUMENT);
}
