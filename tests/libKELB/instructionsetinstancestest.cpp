#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kelbsolvers.h"
#include "kelbsystems.h"
#include "vectorinstructionsets.h"

using namespace QORVET;
using namespace QORVET::KELB;
using namespace kelb_tests;

namespace {

struct SystemCase {
  const char *what;
  std::vector<Dose> doses;
  bool debyeHuckel;
  double fastStart; /*!< c(H+) the fast estimator starts from, mmol/L */
};

// Without complexes, with a ligand that forms none, and with consecutive complexes.
std::vector<SystemCase> systemCases()
{
  return {
      {"acetic acid 10", {{aceticAcid(), 10}}, false, 1e-2},
      {"Na 15, phosphoric acid 10, DH", {{sodium(), 15}, {phosphoricAcid(), 10}}, true, 1e-4},
      {"Tris 20, Cl 10, DH", {{tris(), 20}, {chloride(), 10}}, true, 1e-5},
      {"Zn 1, Cl 2, DH", {{zincChloride(), 1}, {chloride(), 2}}, true, 1e-4},
  };
}

void expectSameComposition(const Composition &actual, const Composition &reference, const double relative,
                           const std::string &what)
{
  const RealVec &a = *actual.props.ionicConcentrations;
  const RealVec &b = *reference.props.ionicConcentrations;
  ASSERT_EQ(a.size(), b.size()) << what;
  for (size_t i = 0; i < a.size(); ++i)
    EXPECT_NEAR(a.at(i), b.at(i), relative * b.at(i)) << what << ", variable " << i;
  EXPECT_NEAR(actual.props.ionicStrength, reference.props.ionicStrength, relative * reference.props.ionicStrength)
      << what;
}

} // namespace

template <typename Tag>
class InstructionSetInstancesTest : public VectorInstructionSetTest<Tag> {};
TYPED_TEST_SUITE(InstructionSetInstancesTest, VectorInstructionSets, InstructionSetNames);

// Both estimators and the solve run on the instruction set's summer, distribution and
// delogifier, and land where the generic instance does: the estimates within their stop
// thresholds, the solutions to rounding.
TYPED_TEST(InstructionSetInstancesTest, AgreeWithTheGenericInstance)
{
  for (const SystemCase &row : systemCases()) {
    const auto generic = makeSolution(row.doses);
    const auto vector = makeSolution(row.doses);
    const SolverOf<double> genericSolver(*generic, row.debyeHuckel);
    const SolverOf<double> vectorSolver(*vector, row.debyeHuckel, Solver::DISABLE_THREAD_SAFETY, TestFixture::ISET);

    ASSERT_EQ(genericSolver->estimateDistributionFast(row.fastStart, generic->analytical, generic->props), OK)
        << row.what;
    ASSERT_EQ(vectorSolver->estimateDistributionFast(row.fastStart, vector->analytical, vector->props), OK) << row.what;
    expectSameComposition(*vector, *generic, 1e-10, std::string(row.what) + ", fast estimate");

    ASSERT_EQ(genericSolver->estimateDistributionSafe(generic->analytical, generic->props), OK) << row.what;
    ASSERT_EQ(vectorSolver->estimateDistributionSafe(vector->analytical, vector->props), OK) << row.what;
    expectSameComposition(*vector, *generic, 1e-10, std::string(row.what) + ", safe estimate");

    ASSERT_EQ(genericSolver->solve(generic->analytical, generic->props, 1000, nullptr), OK) << row.what;
    ASSERT_EQ(vectorSolver->solve(vector->analytical, vector->props, 1000, nullptr), OK) << row.what;
    expectSameComposition(*vector, *generic, 1e-12, std::string(row.what) + ", solve");
    expectBalances(*vector);
  }
}

// A start concentration of 1e-310 mmol/L puts its variable beyond the vector kernel's range:
// the vector instance's first evaluation yields +inf and fails, while the generic exponential
// gives the subnormal value and the solve goes on.
TYPED_TEST(InstructionSetInstancesTest, StartBeyondTheKernelRange)
{
  const std::vector<Dose> doses = {{sodium(), 5}, {aceticAcid(), 10}};
  const auto generic = makeSolution(doses);
  const auto vector = makeSolution(doses);
  const SolverOf<double> genericSolver(*generic, false);
  const SolverOf<double> vectorSolver(*vector, false, Solver::DISABLE_THREAD_SAFETY, TestFixture::ISET);
  ASSERT_EQ(genericSolver->estimateDistributionSafe(generic->analytical, generic->props), OK);
  ASSERT_EQ(vectorSolver->estimateDistributionSafe(vector->analytical, vector->props), OK);
  generic->setIonicConcentration(1, 1e-310);
  vector->setIonicConcentration(1, 1e-310);

  EXPECT_EQ(genericSolver->solve(generic->analytical, generic->props, 1000, nullptr), OK);
  EXPECT_EQ(vectorSolver->solve(vector->analytical, vector->props, 1000, nullptr), E_NRS_FAILURE);
}
