#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "calculator/diffusionmatrix.h"
#include "handmadepacks.h"
#include "tracepointscope.h"
#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;
using tracing_testing::TracepointScope;

namespace {

// T * kB / e, V: the Nernst-Einstein factor from mobility (1e-9 m^2/(V.s)) to D (1e-9 m^2/s).
constexpr double THERMAL_VOLTAGE = 298.15 * 1.38064852e-23 / 1.60217662e-19;

/*!
 * The all-forms pack of 10 mmol/L NaCl with acetic acid as a trace analyte, 80 % dissociated,
 * and its deltas (see the mobility matrix tests for the water ions, here left at 0).
 */
class SaltDiffusion : public ::testing::Test {
protected:
  void SetUp() override
  {
    bindHandmadePack(made, {{"Na(1)", {10.0, 51.9}}, {"Cl(-1)", {10.0, 79.1}}},
                     {{"Na", {10.0, 10.0}}, {"Cl", {10.0, 10.0}}, {"acetic acid", {0.0, 0.1}}}, 0.0);
    made.pack.baseConductivity = conductivityOf(made.pack);
    deltas = {makeDelta(made.pack, "Na", {{"Na(1)", 1.0}, {"H3O+", -0.5}, {"OH-", 0.5}}, 0.0),
              makeDelta(made.pack, "Cl", {{"Cl(-1)", 1.0}, {"H3O+", 0.5}, {"OH-", -0.5}}, 0.0),
              makeDelta(made.pack, "acetic acid", {{"acetic acid(-1)", 0.8}, {"acetic acid(0)", 0.2}}, 0.0)};
  }

  HandmadePack made = makeHandmadePack({{Tarvex::NUCLEUS, "Na", 1, 1, {}, {51.9}},
                                        {Tarvex::NUCLEUS, "Cl", -1, -1, {}, {79.1}},
                                        aceticAcidRounded()},
                                       {"acetic acid"}, true);
  std::vector<DeltaPack> deltas;
};

} // namespace

TEST_F(SaltDiffusion, SaltDiffusesWithTheAmbipolarCoefficient)
{
  const Eigen::MatrixXd D = makeDiffusionMatrix(made.pack, deltas);
  ASSERT_EQ(D.rows(), 3);
  ASSERT_EQ(D.cols(), 3);

  // The diffusion potential slows the faster ion and speeds up the slower one until both move
  // together: D = 2 D+ D- / (D+ + D-).
  const double cation = 51.9 * THERMAL_VOLTAGE;
  const double anion = 79.1 * THERMAL_VOLTAGE;
  const double ambipolar = 2.0 * cation * anion / (cation + anion);
  const Eigen::VectorXd flux = D * Eigen::Vector3d(1.0, 1.0, 0.0);
  EXPECT_NEAR(flux(0), ambipolar, 1e-13);
  EXPECT_NEAR(flux(1), ambipolar, 1e-13);
  EXPECT_EQ(flux(2), 0.0);
}

TEST_F(SaltDiffusion, TraceAnalyteDiffusesAsTheMeanOfItsForms)
{
  const Eigen::MatrixXd D = makeDiffusionMatrix(made.pack, deltas);

  // 0.8 * D(acetate) + 0.2 * D(acetic acid), the neutral form borrowing the anion's value.
  EXPECT_DOUBLE_EQ(D(2, 2), 42.4 * THERMAL_VOLTAGE);
  EXPECT_EQ(D(2, 0), 0.0);
  EXPECT_EQ(D(2, 1), 0.0);
}

TEST_F(SaltDiffusion, D2TraceNamesConstituentsAsColumns)
{
  TracepointScope tracepoints({DRIMOTracing::MATRIX_D2_DIMENSIONS, DRIMOTracing::MATRIX_D2_OUTPUT});
  const Eigen::MatrixXd D2 = makeMatrixD2(made.pack, deltas);
  tracepoints.setAllEnabled(false);

  std::ostringstream expected;
  expected << "Calculating Matrix D2(6, 3)\n"
           << "-- Matrix D2 --\nColumns -> Na; Cl; acetic acid; \n"
           << "Rows -> Na(1); Cl(-1); acetic acid(-1); acetic acid(0); H3O+; OH-; \n---\n\n"
           << D2 << "\n\n---\n";
  EXPECT_EQ(tracepoints.takeLog(), expected.str());
}
