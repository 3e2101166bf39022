#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include <Eigen/Core>

#include "calculator/calculationexception.h"
#include "calculator/derivator.h"
#include "calculator/m2derivatives.h"
#include "solvedmodel.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;

namespace {

double relativeDifference(const Eigen::MatrixXd &a, const Eigen::MatrixXd &b)
{
  return (a - b).cwiseAbs().maxCoeff() / b.cwiseAbs().maxCoeff();
}

} // namespace

// Column k of dM2/dC_X holds d2c / (dc_X dc_k): it must match the central difference of the first
// derivatives (the deltas of constituent k) along c_X, and the mixed derivatives must be symmetric.
TEST(M2Derivatives, AreTheSlopesOfTheFirstDerivatives)
{
  const auto model = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate());
  const std::vector<Eigen::MatrixXd> dM2s = calculateM2Derivatives(model->charged, *model->concentrationsBGE, 0);
  ASSERT_EQ(dM2s.size(), 2u);

  for (size_t X = 0; X < 2; X++) {
    const size_t idx = model->indexOf(model->charged.constituents[X].name);
    const double c = (*model->concentrationsBGE)[idx];
    const double h = 1e-6 * c;
    auto deltasAt = [&model, idx, c](const double shifted) {
      (*model->concentrationsBGE)[idx] = shifted;
      model->prepare(0);
      Eigen::MatrixXd columns(static_cast<Eigen::Index>(model->charged.ionicForms.size()), 2);
      for (Eigen::Index k = 0; k < 2; k++)
        columns.col(k) = model->deltasCharged[static_cast<size_t>(k)].deltas.transpose();
      (*model->concentrationsBGE)[idx] = c;
      return columns;
    };
    const Eigen::MatrixXd slope = (deltasAt(c + h) - deltasAt(c - h)) / (2.0 * h);
    EXPECT_LT(relativeDifference(dM2s[X], slope), 1e-6) << "constituent " << X << "\n"
                                                          << dM2s[X] << "\n\n"
                                                          << slope;
  }
  model->prepare(0);

  // d2c / (dc_Tris dc_acid) = d2c / (dc_acid dc_Tris)
  EXPECT_LT(relativeDifference(dM2s[0].col(1), dM2s[1].col(0)), 1e-10);
}

TEST(M2Derivatives, SolverFailureIsReportedWithItsCode)
{
  const auto model = solveModel({tris(), aceticAcidRounded()}, {}, trisAcetate());
  const Derivator derivator(*model->system.chemSystem, 0);
  // One element where the system has one per ionic form: the solver library refuses it.
  const QORVET::Owned<QORVET::RealVec> tooShort(QORVET::createRealVec(1));
  ASSERT_EQ(tooShort->resize(1), QORVET::OK);

  try {
    makeM2Derivative(model->charged, *model->concentrationsBGE, model->charged.constituents[0].constituent,
                     derivator.solver(), tooShort.get());
    FAIL() << "the failure was not reported";
  } catch (const CalculationException &ex) {
    EXPECT_STREQ(ex.what(), "Cannot calculate concentration derivatives for M2 derivative");
    EXPECT_EQ(ex.errorCode(), E_INVALID_ARGUMENT);
  }
}
