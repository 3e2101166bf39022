#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <Eigen/Core>

#include "calculator/mobilitymatrices.h"
#include "handmadepacks.h"
#include "tracepointscope.h"
#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;
using tracing_testing::TracepointScope;

namespace {

constexpr double F = 96485.3392;

/*!
 * 10 mmol/L NaCl with the trace analyte acetic acid, 80 % dissociated. The water ions are left at
 * 0 so that the salt alone carries the current. Adding Na (or Cl) alone is balanced by the water
 * ions: at c(H+) = c(OH-) the balances d(c_OH - c_H) = dc_Na and c_H dc_OH + c_OH dc_H = 0 give
 * dc_OH = -dc_H = dc_Na / 2.
 */
class SaltWithTraceAnalyte : public ::testing::Test {
protected:
  void SetUp() override
  {
    bindHandmadePack(made, {{"Na(1)", {10.0, 51.9}}, {"Cl(-1)", {10.0, 79.1}}, {"acetic acid(-1)", {0.0, 42.4}}},
                     {{"Na", {10.0, 10.0}}, {"Cl", {10.0, 10.0}}, {"acetic acid", {0.0, 0.1}}}, 0.0);
    made.pack.baseConductivity = conductivityOf(made.pack);
    deltas = {makeDelta(made.pack, "Na", {{"Na(1)", 1.0}, {"H3O+", -0.5}, {"OH-", 0.5}}, 0.0),
              makeDelta(made.pack, "Cl", {{"Cl(-1)", 1.0}, {"H3O+", 0.5}, {"OH-", -0.5}}, 0.0),
              makeDelta(made.pack, "acetic acid", {{"acetic acid(-1)", 0.8}}, 0.0)};
  }

  HandmadePack made = makeHandmadePack({sodium(), chlorideNucleus(), aceticAcidRounded()}, {"acetic acid"}, false);
  std::vector<DeltaPack> deltas;
};

} // namespace

TEST_F(SaltWithTraceAnalyte, ScalingTheBackgroundElectrolyteDoesNotMigrate)
{
  const Eigen::MatrixXd M1 = makeMatrixM1(made.pack);
  const Eigen::MatrixXd M2 = makeMatrixM2(made.pack, deltas);
  ASSERT_EQ(M1.rows(), 3);
  ASSERT_EQ(M1.cols(), 5);
  ASSERT_EQ(M2.rows(), 5);
  ASSERT_EQ(M2.cols(), 3);

  // Kohlrausch: more of the same salt changes every flux in proportion to the conductivity, so
  // (1, 1, 0) is an eigenvector of zero mobility.
  const Eigen::Vector3d salt(1.0, 1.0, 0.0);
  const Eigen::VectorXd drift = M1 * M2 * salt;
  EXPECT_NEAR(drift(0), 0.0, 1e-12);
  EXPECT_NEAR(drift(1), 0.0, 1e-12);
  EXPECT_EQ(drift(2), 0.0);
}

TEST_F(SaltWithTraceAnalyte, TraceAnalyteMovesWithItsEffectiveMobility)
{
  const Eigen::MatrixXd M = makeMatrixM1(made.pack) * makeMatrixM2(made.pack, deltas);

  // A trace analyte carries no share of the current and the BGE does not create it: its row is
  // (0, 0, mu_eff) with mu_eff = -0.8 * 42.4.
  EXPECT_EQ(M(2, 0), 0.0);
  EXPECT_EQ(M(2, 1), 0.0);
  EXPECT_DOUBLE_EQ(M(2, 2), -0.8 * 42.4);
}

TEST_F(SaltWithTraceAnalyte, OutputTracesNameRowsAndColumns)
{
  TracepointScope tracepoints({DRIMOTracing::MATRIX_M1_OUTPUT, DRIMOTracing::MATRIX_M2_OUTPUT});
  const Eigen::MatrixXd M1 = makeMatrixM1(made.pack);
  const Eigen::MatrixXd M2 = makeMatrixM2(made.pack, deltas);
  tracepoints.setAllEnabled(false);

  std::ostringstream expected;
  expected << "-- Matrix M1 --\nColumns -> Na(1); Cl(-1); acetic acid(-1); H3O+; OH-; \n"
           << "Rows -> Na; Cl; acetic acid; \n---\n\n"
           << M1 << "\n\n---\n"
           << "-- Matrix M2 --\nRows -> Na(1); Cl(-1); acetic acid(-1); H3O+; OH-; \n"
           << "Columns ->Na; Cl; acetic acid; \n---\n\n"
           << M2 << "\n\n---\n";
  EXPECT_EQ(tracepoints.takeLog(), expected.str());
}

// A nucleus M binding up to two L(-1) on its neutral form: ML (-1) and ML2 (-2). M's row weighs
// every form it lists by the count of the outermost building step, so ML2 counts twice in s_M
// although it holds one M; the element itself uses the true count of M in the form (1).
TEST(MobilityMatrixM1, ComplexFormsWeighTheirOutermostLigandCount)
{
  const ConstituentValues nucleus{Tarvex::NUCLEUS, "M", 0, 0, {}, {0.0}, {{0, {{{"L", -1, {1.0, 2.0}, {20.0, 15.0}}}}}}};
  const ConstituentValues ligand{Tarvex::LIGAND, "L", -1, -1, {}, {40.0}};
  HandmadePack made = makeHandmadePack({nucleus, ligand}, {}, false);
  // kappa / (F * 1e-9) = 1 * 2 * 20 + 2 * 3 * 15 + 1 * 4 * 40 = 290
  bindHandmadePack(made, {{"M(0)L(-1)", {2.0, 20.0}}, {"M(0)L(-1)2", {3.0, 15.0}}, {"L(-1)", {4.0, 40.0}}},
                   {{"M", {5.0, 5.0}}, {"L", {10.0, 10.0}}}, 290.0 * F * 1e-9);

  const Eigen::MatrixXd M1 = makeMatrixM1(made.pack);
  const Eigen::Index ML = formIndex(made.pack, "M(0)L(-1)");
  const Eigen::Index ML2 = formIndex(made.pack, "M(0)L(-1)2");
  const Eigen::Index L = formIndex(made.pack, "L(-1)");
  const Eigen::Index h3o = formIndex(made.pack, "H3O+");
  const Eigen::Index oh = formIndex(made.pack, "OH-");
  const Eigen::Index rowM = constituentIndex(made.pack, "M");
  const Eigen::Index rowL = constituentIndex(made.pack, "L");

  // s_M = -1 * 2 * 20 - 2 * 3 * 15 = -130, r_M = -130 / 290
  const double rM = -130.0 / 290.0;
  // s_L = -4 * 40 - 1 * 2 * 20 - 2 * 3 * 15 = -290, r_L = -1
  const double rL = -1.0;
  struct Element {
    Eigen::Index row;
    Eigen::Index col;
    double expected;
  };
  const std::vector<Element> elements = {
    {rowM, ML, 20.0 * (-1.0 - rM)},      {rowM, ML2, 15.0 * (-1.0 - 2.0 * rM)}, {rowM, L, 40.0 * -rM},
    {rowM, h3o, -rM * 362.5},            {rowM, oh, -rM * 205.5},
    {rowL, ML, 20.0 * (-1.0 - rL)},      {rowL, ML2, 15.0 * (-2.0 - 2.0 * rL)}, {rowL, L, 40.0 * (-1.0 - rL)},
    {rowL, h3o, -rL * 362.5},            {rowL, oh, -rL * 205.5}};
  for (const Element &element : elements)
    EXPECT_NEAR(M1(element.row, element.col), element.expected, 1e-12)
      << "row " << element.row << ", column " << element.col;
}

// The derivative must be kappa * d(M1 / kappa)/dc_X with the mobilities fixed, whatever the
// arrangement of its arithmetic: compare with a central difference of M1 / kappa along the deltas.
TEST(MobilityMatrixM1Derivative, EqualsTheConductivityScaledDerivativeOfM1)
{
  HandmadePack made = makeHandmadePack({zinc(), chlorideWithAcidForm(), aceticAcidRounded()}, {"acetic acid"}, false);
  bindHandmadePack(made,
                   {{"Zn(1)", {0.7, 30.0}},
                    {"Zn(2)", {1.5, 54.0}},
                    {"Zn(2)Cl(-1)", {0.9, 30.0}},
                    {"Cl(-1)", {6.0, 79.1}},
                    {"acetic acid(-1)", {0.0, 42.4}},
                    {"H+", {0.02, 362.5}},
                    {"OH-", {1e-6, 205.5}}},
                   {{"Zn", {3.0, 3.0}}, {"Cl", {6.0, 6.0}}, {"acetic acid", {0.0, 0.5}}}, 0.0);
  made.pack.baseConductivity = conductivityOf(made.pack);
  const DeltaPack delta = makeDelta(made.pack, "Zn",
                                    {{"Zn(1)", 0.21},
                                     {"Zn(2)", 0.55},
                                     {"Zn(2)Cl(-1)", 0.31},
                                     {"Cl(-1)", -0.29},
                                     {"acetic acid(-1)", 0.4},
                                     {"H3O+", -0.003},
                                     {"OH-", 2e-7}},
                                    2.7e-3);

  const Eigen::MatrixXd dM1 = makeM1Derivative(made.pack, delta);

  const double kappa = made.pack.baseConductivity;
  const double h = 1e-5;
  auto scaledM1At = [&made, &delta, kappa](const double step) {
    for (auto *form : made.pack.ionicForms)
      form->concentration += step * delta.deltas(form->globalIFIdx);
    made.pack.baseConductivity = kappa + step * delta.conductivityDelta;
    const Eigen::MatrixXd scaled = makeMatrixM1(made.pack) / made.pack.baseConductivity;
    for (auto *form : made.pack.ionicForms)
      form->concentration -= step * delta.deltas(form->globalIFIdx);
    made.pack.baseConductivity = kappa;
    return scaled;
  };
  const Eigen::MatrixXd expected = kappa * (scaledM1At(h) - scaledM1At(-h)) / (2.0 * h);

  ASSERT_EQ(dM1.rows(), expected.rows());
  ASSERT_EQ(dM1.cols(), expected.cols());
  EXPECT_LT((dM1 - expected).cwiseAbs().maxCoeff(), 1e-8 * expected.cwiseAbs().maxCoeff()) << dM1 << "\n\n"
                                                                                             << expected;
  // The analyte carries no current, yet its flux changes with its own forms' concentrations.
  EXPECT_NE(dM1.row(constituentIndex(made.pack, "acetic acid")).cwiseAbs().maxCoeff(), 0.0);
}

TEST(MobilityMatrixM1Derivative, NoChangeGivesZero)
{
  HandmadePack made = makeHandmadePack({zinc(), chlorideWithAcidForm()}, {}, false);
  bindHandmadePack(made, {{"Zn(2)", {1.5, 54.0}}, {"Cl(-1)", {3.0, 79.1}}},
                   {{"Zn", {1.5, 1.5}}, {"Cl", {3.0, 3.0}}}, 1e-3);

  const Eigen::MatrixXd dM1 = makeM1Derivative(made.pack, makeDelta(made.pack, "Cl", {}, 0.0));
  EXPECT_EQ(dM1.cwiseAbs().maxCoeff(), 0.0);
}
