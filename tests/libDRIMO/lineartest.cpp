#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "calculator/linear.h"
#include "handmadepacks.h"
#include "solvedmodel.h"
#include "tracepointscope.h"
#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;
using tracing_testing::TracepointScope;

// Reference values were derived independently by modelreference.py beside this file, without
// corrections, from the mass, charge and water balances (pKw 14) in 50-digit arithmetic: the
// mobility matrix kappa d(s_i / kappa)/dc_k by central differences of re-solved equilibria, its
// eigenvalues ordered by modulus.

namespace {

double pHOf(const SolutionProperties &solution)
{
  return 3.0 - std::log10(solution.ionicConcentrations.at(0));
}

} // namespace

TEST(LinearModel, LoneWeakAcidHasOneStandingZone)
{
  const auto model = solveModel({aceticAcidRounded()}, {}, {{"acetic acid", {10.0, 10.0}}});
  const LinearResults linear = calculateLinear(model->charged, model->deltasCharged, 0);

  ASSERT_EQ(linear.eigenzones.size(), 1u);
  const Eigenzone &zone = linear.eigenzones[0];
  // Nothing but the water ions makes it differ from 0.
  EXPECT_NEAR(zone.mobility, -1.4872197437896e-7, 1e-12);
  EXPECT_TRUE(zone.valid);
  EXPECT_FALSE(zone.tainted);
  EXPECT_FALSE(zone.isAnalyteZone);
  EXPECT_EQ(zone.concentrations, std::vector<double>{10.0});
  EXPECT_TRUE(linear.allValid);
  EXPECT_EQ(linear.M1.rows(), 1);
  EXPECT_EQ(linear.M2.cols(), 1);
}

TEST(LinearModel, TrisAcetateHasTwoSystemZones)
{
  const auto model = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate());
  EXPECT_NEAR(pHOf(model->fullProperties), 8.07631625511, 1e-9);

  const LinearResults linear = calculateLinear(model->charged, model->deltasCharged, 0);
  ASSERT_EQ(linear.eigenzones.size(), 2u);
  EXPECT_NEAR(linear.eigenzones[0].mobility, 3.4506368573034e-5, 1e-12);
  EXPECT_NEAR(linear.eigenzones[1].mobility, -0.05715920473459, 1e-11);
  for (const Eigenzone &zone : linear.eigenzones) {
    EXPECT_FALSE(zone.isAnalyteZone);
    EXPECT_TRUE(zone.valid);
  }
  // QL inverts QR.
  const Eigen::MatrixXcd identity = Eigen::MatrixXcd::Identity(2, 2);
  EXPECT_LT((linear.qlqr.QL() * linear.qlqr.QR() - identity).norm(), 1e-12);
}

// Two analytes that form no complex in a BGE of two constituents: an analyte zone for each,
// travelling with the analyte's effective mobility and carrying all of it, and two system zones,
// one of them standing.
TEST(LinearModel, AnalytesAddTheirOwnZones)
{
  const auto model = solveModel({tris(), aceticAcidRounded(), potassium(), formicAcid()}, {"K", "formic acid"},
                                {{"Tris", {20.0, 20.0}},
                                 {"acetic acid", {10.0, 10.0}},
                                 {"K", {0.0, 0.1}},
                                 {"formic acid", {0.0, 0.2}}});
  const LinearResults linear = calculateLinear(model->charged, model->deltasCharged, 0);
  ASSERT_EQ(linear.eigenzones.size(), 4u);
  EXPECT_TRUE(linear.allValid);

  size_t analyteZones = 0;
  size_t standingSystemZones = 0;
  for (const Eigenzone &zone : linear.eigenzones) {
    EXPECT_FALSE(zone.tainted);
    analyteZones += zone.isAnalyteZone ? 1 : 0;
    standingSystemZones += !zone.isAnalyteZone && std::abs(zone.mobility) < 1e-3 ? 1 : 0;
  }
  EXPECT_EQ(analyteZones, 2u);
  EXPECT_EQ(standingSystemZones, 1u);

  // Reference effective mobilities: K is strong; formic acid is ionised by Ka / (Ka + [H+]).
  struct Analyte {
    std::string name;
    double effectiveMobility;
  };
  for (const Analyte &analyte : {Analyte{"K", 73.5}, Analyte{"formic acid", -56.5973301940903}}) {
    const Eigen::Index position = constituentIndex(model->charged, analyte.name);
    const double sample = model->charged.constituents[position].concentrationSample;
    const Eigenzone *own = nullptr;
    for (const Eigenzone &zone : linear.eigenzones) {
      if (zone.isAnalyteZone && zone.concentrations[position] > 0.5 * sample)
        own = &zone;
    }
    ASSERT_NE(own, nullptr) << analyte.name;
    EXPECT_NEAR(own->mobility, analyte.effectiveMobility, 1e-8 * std::abs(analyte.effectiveMobility))
      << analyte.name;
    EXPECT_NEAR(own->mobility, model->fullProperties.effectiveMobilities.at(model->indexOf(analyte.name)),
                1e-8 * std::abs(analyte.effectiveMobility))
      << analyte.name;
    EXPECT_NEAR(own->concentrations[position], sample, 1e-8 * sample) << analyte.name;
  }

  // The projectors sum to the identity: the zones' deviations from the BGE make up the sample
  // step, up to the raising of near-zero concentrations to 1e-13.
  const double n = static_cast<double>(linear.eigenzones.size());
  for (size_t i = 0; i < model->charged.constituents.size(); i++) {
    const CalculatorConstituent &constituent = model->charged.constituents[i];
    double deviations = 0.0;
    for (const Eigenzone &zone : linear.eigenzones)
      deviations += zone.concentrations[i] - constituent.concentrationBGE;
    EXPECT_NEAR(deviations, constituent.concentrationSample - constituent.concentrationBGE, n * 1e-13)
      << constituent.name;
  }
}

TEST(LinearModel, SampleEqualToTheBackgroundLeavesEveryZoneAtTheBackground)
{
  const auto model = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate());
  const LinearResults linear = calculateLinear(model->charged, model->deltasCharged, 0);

  ASSERT_EQ(linear.eigenzones.size(), 2u);
  for (const Eigenzone &zone : linear.eigenzones) {
    EXPECT_EQ(zone.concentrations, (std::vector<double>{20.0, 10.0}));
    ASSERT_TRUE(zone.valid);
    EXPECT_NEAR(pHOf(zone.solution), pHOf(model->fullProperties), 1e-12);
  }
}

TEST(LinearModel, NoConstituentsNoZones)
{
  TracepointScope tracepoints;
  tracepoints.setAllEnabled(true);
  HandmadePack made = makeHandmadePack({}, {}, false);
  made.pack.baseConductivity = 1e-5;
  const LinearResults linear = calculateLinear(made.pack, {}, 0);
  tracepoints.setAllEnabled(false);

  EXPECT_TRUE(linear.eigenzones.empty());
  EXPECT_TRUE(linear.allValid);
  EXPECT_EQ(linear.M1.rows(), 0);
  EXPECT_EQ(linear.M2.cols(), 0);
  EXPECT_EQ(linear.qlqr.QL().size(), 0);
  EXPECT_EQ(linear.qlqr.QR().size(), 0);
  const std::string log = tracepoints.takeLog();
  EXPECT_NE(log.find("Linear calculations stage: Solving eigenzones' compositions\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Eigenmobilities"), std::string::npos) << log;
  EXPECT_EQ(log.find("Done"), std::string::npos) << log;
}
