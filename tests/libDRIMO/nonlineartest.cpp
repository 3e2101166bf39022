/*
 * Checks the diffusion coefficient and the electromigration dispersion (uEMD) that the nonlinear
 * model gives each eigenzone. Each test solves a system, runs the linear model on its charged
 * pack, and passes the resulting M1, M2 and eigenvectors on to the nonlinear step. Besides fixed
 * reference values, the tests use properties that need none: the trace of the diffusion matrix,
 * zero uEMD when sample and BGE are equal, and a slope found by re-solving shifted BGEs.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <vector>

#include <Eigen/Core>

#include "calculator/diffusionmatrix.h"
#include "calculator/linear.h"
#include "calculator/nonlinear.h"
#include "handmadepacks.h"
#include "solvedmodel.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;

// Reference values were derived independently by modelreference.py beside this file, as for the
// linear model's tests: the diffusion matrix from Nernst-Einstein coefficients (T = 298.15 K) in
// the field that keeps the diffusion current at zero, the uEMD terms as kappa * d(lambda_k / kappa)
// along each zone's own deviation from the BGE, with lambda_k and kappa of re-solved, perturbed
// BGEs.

namespace {

std::vector<EigenzoneDispersion> dispersionsOf(const SolvedModel &model, const LinearResults &linear)
{
  // The linear results must come from the same model, because M1, M2 and the eigenvectors are
  // combined with that model's packs and deltas. The final 0 means no nonideality corrections, as
  // in the calls of calculateLinear.
  return calculateNonlinear(model.charged, model.all, *model.concentrationsBGE, model.deltasCharged,
                            model.deltasAll, linear.M1, linear.M2, linear.qlqr, 0);
}

} // namespace

TEST(NonlinearModel, LoneWeakAcidDiffusesAsItsForms)
{
  const auto model = solveModel({aceticAcidRounded()}, {}, {{"acetic acid", {10.0, 10.0}}});
  const LinearResults linear = calculateLinear(model->charged, model->deltasCharged, 0);
  const std::vector<EigenzoneDispersion> dispersions = dispersionsOf(*model, linear);

  ASSERT_EQ(dispersions.size(), 1u);
  EXPECT_NEAR(dispersions[0].diffusionCoefficient, 1.1073117828222, 1e-10);
  // Sample and BGE are both 10 mmol/L, so there is no deviation to disperse and the result is
  // exactly zero.
  EXPECT_EQ(dispersions[0].uEMD, 0.0);
}

TEST(NonlinearModel, ZoneDiffusionCoefficientsShareTheTraceOfD)
{
  const auto model = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate());
  const LinearResults linear = calculateLinear(model->charged, model->deltasCharged, 0);
  const std::vector<EigenzoneDispersion> dispersions = dispersionsOf(*model, linear);

  ASSERT_EQ(dispersions.size(), 2u);
  EXPECT_NEAR(dispersions[0].diffusionCoefficient, 0.81541536376679, 1e-10);
  EXPECT_NEAR(dispersions[1].diffusionCoefficient, 0.83772245728122, 1e-10);
  const Eigen::MatrixXd D = makeDiffusionMatrix(model->all, model->deltasAll);
  // Moving a matrix into the eigenvector basis keeps its trace, so the coefficients of all zones
  // must add up to that of D: 0.815415 + 0.837722 = 1.653138. This catches errors that a single
  // reference value might miss.
  EXPECT_NEAR(dispersions[0].diffusionCoefficient + dispersions[1].diffusionCoefficient, D.trace(), 1e-12);
}

TEST(NonlinearModel, SampleEqualToTheBackgroundHasNoElectromigrationDispersion)
{
  const auto same = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate());
  // The arguments are what the sample has more than the BGE: Tris 21.0 against 20.0 and acetic
  // acid 10.5 against 10.0. The BGE is the same in both models.
  const auto other = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate(1.0, 0.5));
  const std::vector<EigenzoneDispersion> sameDispersions =
    dispersionsOf(*same, calculateLinear(same->charged, same->deltasCharged, 0));
  const std::vector<EigenzoneDispersion> otherDispersions =
    dispersionsOf(*other, calculateLinear(other->charged, other->deltasCharged, 0));

  ASSERT_EQ(sameDispersions.size(), 2u);
  ASSERT_EQ(otherDispersions.size(), 2u);
  for (size_t k = 0; k < 2; k++) {
    // A zero deviation makes each product zero, so no tolerance is needed.
    EXPECT_EQ(sameDispersions[k].uEMD, 0.0) << "zone " << k;
    EXPECT_NE(otherDispersions[k].uEMD, 0.0) << "zone " << k;
    // Diffusion depends on the BGE alone.
    EXPECT_EQ(sameDispersions[k].diffusionCoefficient, otherDispersions[k].diffusionCoefficient) << "zone " << k;
  }
}

TEST(NonlinearModel, ElectromigrationDispersionOfTrisAcetate)
{
  const auto model = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate(1.0, 0.5));
  const LinearResults linear = calculateLinear(model->charged, model->deltasCharged, 0);
  const std::vector<EigenzoneDispersion> dispersions = dispersionsOf(*model, linear);

  ASSERT_EQ(dispersions.size(), 2u);
  // The tolerances are relative, as the two values lie almost three orders of magnitude apart and
  // one absolute limit could not suit both.
  EXPECT_NEAR(dispersions[0].uEMD, -4.425726402e-6, 1e-6 * 4.425726402e-6);
  EXPECT_NEAR(dispersions[1].uEMD, 0.00288285858, 1e-6 * 0.00288285858);
}

// Independent of the derivative matrices: move the BGE along zone k's own deviation
// y = QR(:, k) * a_k, re-solve it, and take kappa_BGE * d(lambda_k / kappa)/d(eps). The derivative
// matrices are kappa * d(M / kappa)/dc, hence the scaling; the mobilities stay fixed without
// corrections.
TEST(NonlinearModel, ElectromigrationDispersionIsTheSlopeOfTheScaledEigenmobility)
{
  const auto model = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate(1.0, 0.5));
  const LinearResults linear = calculateLinear(model->charged, model->deltasCharged, 0);
  const std::vector<EigenzoneDispersion> dispersions = dispersionsOf(*model, linear);
  const double kappa = model->fullProperties.conductivity;

  Eigen::Vector2d step;
  // The step from BGE to sample, here (1.0, 0.5) for Tris and acetic acid.
  for (Eigen::Index i = 0; i < 2; i++) {
    const CalculatorConstituent &constituent = model->charged.constituents[i];
    step(i) = constituent.concentrationSample - constituent.concentrationBGE;
  }
  // Splits the step into the amounts that go into each zone. The vector is complex because the
  // eigenvectors are stored as complex numbers.
  const Eigen::VectorXcd a = linear.qlqr.QL() * step;

  for (Eigen::Index k = 0; k < 2; k++) {
    // The deviation does not depend on how an eigenvector is scaled: a factor in a column of QR is
    // undone by its inverse in the matching row of QL.
    const Eigen::VectorXd deviation = (linear.qlqr.QR().col(k) * a(k)).real();
    const double eps = 1e-4;
    // Only the BGE concentrations move with the shift; the sample stays at 21.0 and 10.5.
    auto scaledEigenmobility = [&deviation, k](const double shift) {
      const auto perturbed = solveModel({tris(), aceticAcidRounded()}, {},
                                        {{"Tris", {20.0 + shift * deviation(0), 21.0}},
                                         {"acetic acid", {10.0 + shift * deviation(1), 10.5}}});
      const LinearResults moved = calculateLinear(perturbed->charged, perturbed->deltasCharged, 0);
      // Taking the zone by its index k relies on the shifted BGEs giving their zones in the same
      // order as the original one, which the small shift is meant to ensure.
      return moved.eigenzones[static_cast<size_t>(k)].mobility / perturbed->fullProperties.conductivity;
    };
    // A central difference: the errors of even order cancel, leaving one that shrinks with the
    // square of eps. The factor kappa is that of the unshifted BGE.
    const double slope = kappa * (scaledEigenmobility(eps) - scaledEigenmobility(-eps)) / (2.0 * eps);
    EXPECT_NEAR(dispersions[static_cast<size_t>(k)].uEMD, slope, 1e-4 * std::abs(slope)) << "zone " << k;
  }
}

TEST(NonlinearModel, NoConstituentsNoDispersions)
{
  HandmadePack charged = makeHandmadePack({}, {}, false);
  HandmadePack all = makeHandmadePack({}, {}, true);
  // Nothing is solved here, so the conductivity is set by hand. It is not left at zero, since the
  // derivative matrices are scaled by its inverse.
  charged.pack.baseConductivity = all.pack.baseConductivity = 1e-5;
  const QORVET::Owned<QORVET::RealVec> concentrations = makeAnalyticalConcentrationsVec(charged.system.chemSystem);
  const LinearResults linear = calculateLinear(charged.pack, {}, 0);

  // Matrices without rows and empty delta vectors must pass through every step and give an empty
  // result.
  EXPECT_TRUE(calculateNonlinear(charged.pack, all.pack, *concentrations, {}, {}, linear.M1, linear.M2, linear.qlqr, 0)
                .empty());
}
