/*
 * Checks how the step from the BGE to the sample is divided among the eigenzones. Each test binds
 * a hand-made pack to pairs of concentrations and passes it on with a simple eigenvector basis, so
 * that the zones can be worked out by hand. Besides the concentrations, the tests cover the lower
 * limit, the taint flag with its tracepoint, and the marking of analyte zones.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <Eigen/Core>

#include "calculator/eigenzonecompositions.h"
#include "handmadepacks.h"
#include "tracepointscope.h"
#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;
using tracing_testing::TracepointScope;

namespace {

/*!
 * Eigenvectors (1, 0) and (1, 1), so QL = [[1, -1], [0, 1]] and the projectors are
 * P_0 = [[1, -1], [0, 0]] and P_1 = [[0, 1], [0, 1]]: for a step d the zones deviate from the BGE
 * by (d_0 - d_1, 0) and (d_1, d_1).
 */
QLQRPack shearedBasis()
{
  Eigen::MatrixXcd QR(2, 2);
  QR << 1.0, 1.0,
        0.0, 1.0;
  Eigen::MatrixXcd QL(2, 2);
  QL << 1.0, -1.0,
        0.0, 1.0;
  return QLQRPack(QL, QR);
}

// With one constituent the projector is 1, so the whole step goes into the single zone.
QLQRPack unitBasis()
{
  return QLQRPack(Eigen::MatrixXcd::Identity(1, 1), Eigen::MatrixXcd::Identity(1, 1));
}

} // namespace

TEST(EigenzoneCompositions, ZonesShareTheSampleStep)
{
  HandmadePack made = makeHandmadePack({sodium(), chlorideNucleus()}, {}, false);
  // The pairs are the concentrations in the BGE and in the sample. Sodium has to be constituent 0,
  // because the deviations of shearedBasis() depend on the position.
  bindHandmadePack(made, {}, {{"Na", {10.0, 12.0}}, {"Cl", {5.0, 8.0}}}, 1.0);

  const std::vector<EigenzoneComposition> zones = calculateEigenzoneCompositions(made.pack, shearedBasis());
  ASSERT_EQ(zones.size(), 2u);
  // Step (2, 3): zone 0 = (10 + 2 - 3, 5), zone 1 = (10 + 3, 5 + 3); together 2 * BGE + step.
  EXPECT_EQ(zones[0].concentrations, (std::vector<double>{9.0, 5.0}));
  // Small whole numbers are exact in binary, so the vectors can be compared without a tolerance.
  EXPECT_EQ(zones[1].concentrations, (std::vector<double>{13.0, 8.0}));
  for (const EigenzoneComposition &zone : zones) {
    EXPECT_FALSE(zone.tainted);
    EXPECT_FALSE(zone.isAnalyteZone);
  }
}

TEST(EigenzoneCompositions, NegativeConcentrationTaintsOnlyItsZone)
{
  TracepointScope tracepoints({DRIMOTracing::EIGENZONE_TAINTED});

  HandmadePack made = makeHandmadePack({sodium(), chlorideNucleus()}, {}, false);
  bindHandmadePack(made, {}, {{"Na", {10.0, 10.0}}, {"Cl", {5.0, 20.0}}}, 1.0);
  const std::vector<EigenzoneComposition> zones = calculateEigenzoneCompositions(made.pack, shearedBasis());
  tracepoints.setAllEnabled(false);

  ASSERT_EQ(zones.size(), 2u);
  // Step (0, 15): zone 0 would hold -5 mmol/L of Na.
  EXPECT_EQ(zones[0].concentrations, (std::vector<double>{1e-13, 5.0}));
  EXPECT_TRUE(zones[0].tainted);
  // Zone 1 is (10 + 15, 5 + 15), computed from the full step; raising the sodium of zone 0 to the
  // floor does not shift anything into it.
  EXPECT_EQ(zones[1].concentrations, (std::vector<double>{25.0, 20.0}));
  EXPECT_FALSE(zones[1].tainted);
  // The log gives the computed -5, not the value stored afterwards. The text is compared letter by
  // letter.
  EXPECT_EQ(tracepoints.takeLog(),
            "Zone 0 is tainted, concentration of Na was computed as -5 (mmol/dm3), clapming to zero\n");
}

TEST(EigenzoneCompositions, ConcentrationsNearZeroAreRaisedToTheFloor)
{
  struct Case {
    double sample;
    double expected;
    bool tainted;
  };
  // The floor is 1e-13, and what lies below it is raised. The taint flag has its own limit: -1e-13
  // still counts as rounding noise, and only a value below that taints the zone.
  const std::vector<Case> cases = {{2e-13, 2e-13, false},   {1e-13, 1e-13, false},
                                   {5e-14, 1e-13, false},   {0.0, 1e-13, false},
                                   {-1e-13, 1e-13, false},  {-1.0000001e-13, 1e-13, true},
                                   {-3.0, 1e-13, true}};
  for (const Case &c : cases) {
    // A lone analyte: its single zone holds exactly the sample concentration.
    HandmadePack made = makeHandmadePack({aceticAcidRounded()}, {"acetic acid"}, false);
    bindHandmadePack(made, {}, {{"acetic acid", {0.0, c.sample}}}, 1.0);

    const std::vector<EigenzoneComposition> zones = calculateEigenzoneCompositions(made.pack, unitBasis());
    ASSERT_EQ(zones.size(), 1u);
    EXPECT_EQ(zones[0].concentrations, std::vector<double>{c.expected}) << "sample " << c.sample;
    EXPECT_EQ(zones[0].tainted, c.tainted) << "sample " << c.sample;
  }
}

TEST(EigenzoneCompositions, AnalyteZoneNeedsNineTenthsOfTheSample)
{
  struct Case {
    double sodiumSample;
    bool analyteZone;
  };
  // Zone 0 holds 10 - (sodium step) of the analyte: 9 is exactly 0.9 * 10, 8.5 is less.
  for (const Case &c : {Case{6.0, true}, Case{6.5, false}}) {
    HandmadePack made = makeHandmadePack({aceticAcidRounded(), sodium()}, {"acetic acid"}, false);
    bindHandmadePack(made, {}, {{"acetic acid", {0.0, 10.0}}, {"Na", {5.0, c.sodiumSample}}}, 1.0);
    // Zone 0 loses the sodium step only if the analyte is constituent 0, so the position is
    // checked before the numbers are relied on.
    ASSERT_EQ(constituentIndex(made.pack, "acetic acid"), 0);

    const std::vector<EigenzoneComposition> zones = calculateEigenzoneCompositions(made.pack, shearedBasis());
    ASSERT_EQ(zones.size(), 2u);
    // The limit itself counts: with sodium at 6 the zone holds 0 + 10 - (6 - 5) = 9, which is
    // enough, and with 6.5 it holds 8.5.
    EXPECT_EQ(zones[0].isAnalyteZone, c.analyteZone) << "sodium " << c.sodiumSample;
    // Zone 1 holds only the sodium step of the analyte, 1 or 1.5, far below 9.
    EXPECT_FALSE(zones[1].isAnalyteZone);
  }
}
