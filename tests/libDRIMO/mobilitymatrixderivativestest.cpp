/*
 * Runs the batch calculation of the derivatives of M1 and of the product M1 * M2 on a hand-made
 * pack and compares each entry with the same matrix computed on its own. The pack is bound to
 * fixed concentrations and mobilities first, then deltas, M1 and M2 are made from it, so no
 * equilibrium is solved.
 */
#include <gtest/gtest.h>

#include <vector>

#include <Eigen/Core>

#include "calculator/mobilitymatrices.h"
#include "calculator/mobilitymatrixderivatives.h"
#include "handmadepacks.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;

// Each wave runs its tasks concurrently; entry n must still belong to constituent n.
TEST(MobilityMatrixDerivatives, WavesKeepConstituentOrder)
{
  HandmadePack made = makeHandmadePack({zinc(), chlorideWithAcidForm(), aceticAcidRounded()}, {"acetic acid"}, false);
  bindHandmadePack(made, {{"Zn(2)", {1.5, 54.0}}, {"Zn(2)Cl(-1)", {0.5, 30.0}}, {"Cl(-1)", {3.5, 79.1}}},
                   {{"Zn", {2.0, 2.0}}, {"Cl", {4.0, 4.0}}, {"acetic acid", {0.0, 0.1}}}, 0.0);
  // Needs the bound concentrations and mobilities, so it follows bindHandmadePack and precedes the
  // deltas and matrices made from the pack.
  made.pack.baseConductivity = conductivityOf(made.pack);
  const std::vector<DeltaPack> deltas = {
    makeDelta(made.pack, "Zn", {{"Zn(2)", 0.6}, {"Zn(2)Cl(-1)", 0.4}, {"Cl(-1)", -0.4}}, 1e-3),
    makeDelta(made.pack, "acetic acid", {{"acetic acid(-1)", 0.9}}, 4e-3),
    makeDelta(made.pack, "Cl", {{"Zn(2)", -0.1}, {"Zn(2)Cl(-1)", 0.1}, {"Cl(-1)", 0.9}}, 7e-3)};
  const Eigen::MatrixXd M1 = makeMatrixM1(made.pack);
  const Eigen::MatrixXd M2 = makeMatrixM2(made.pack, deltas);
  std::vector<Eigen::MatrixXd> dM2s;
  // Constant matrices of 0.01, 0.02 and 0.03 stand in for the M2 derivatives, so two swapped
  // entries would give different products.
  for (size_t n = 0; n < deltas.size(); n++)
    dM2s.push_back(Eigen::MatrixXd::Constant(M2.rows(), M2.cols(), 0.01 * (n + 1)));

  const std::vector<Eigen::MatrixXd> dM1s = calculateM1Derivatives(made.pack, deltas);
  const std::vector<Eigen::MatrixXd> dMs = calculateMDerivatives(M1, M2, dM1s, dM2s);

  ASSERT_EQ(dM1s.size(), deltas.size());
  ASSERT_EQ(dMs.size(), deltas.size());
  for (size_t n = 0; n < deltas.size(); n++) {
    EXPECT_EQ(dM1s[n], makeM1Derivative(made.pack, deltas[n])) << "constituent " << n;
    // The derivative of the product M1 * M2.
    const Eigen::MatrixXd expected = dM1s[n] * M2 + M1 * dM2s[n];
    EXPECT_EQ(dMs[n], expected) << "constituent " << n;
  }
}
