// Buffer capacity of a solved solution. Reference values come from the closed form
// beta = ln10 (h + Kw'/h + C Ka' h / (Ka' + h)^2), h = c(H+) in mmol/L, for a strong base added to
// a weak acid of analytical concentration C; with Debye-Hueckel the solves keep the activity
// coefficients of the start ionic strength, so Ka' = Ka / gamma1^2 and Kw' = Kw / gamma1^2 at the
// solution's ionic strength (evaluated independently at 80 digits).

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "derivatives/phresponse.h"
#include "derivatortesting.h"

namespace kelb_tests {
namespace {

using QORVET::KELB::calculateBufferCapacity;

ConstituentValues glucose() { return {NUCLEUS, "Glucose", 0, 0, {}, {0.0}}; }

/*! A base whose conjugate acid has the pKa \p pKa: at pKa -250 and below practically never charged. */
ConstituentValues inertBase(const double pKa) { return {NUCLEUS, "Inert", 0, 1, {pKa}, {0.0, 20.0}}; }

constexpr double NOT_WRITTEN = -1.0;

class BufferCapacityTest : public CallerPrecisionTest {};

struct BufferCase {
  std::string name;
  std::vector<Dose> doses;
  QORVET::NonidealityCorrections corrections;
  double expected; /*!< mmol/L per pH */
};

TEST_F(BufferCapacityTest, MatchesTheClosedFormOfTheBuffer)
{
  const std::vector<BufferCase> cases = {
      // The first chargeable constituent, sodium, is the strong base of the closed form.
      {"sodium 5 + acetic acid 10", {{sodium(), 5.0}, {aceticAcid(), 10.0}}, 0, 5.79649843420253},
      {"the same with Debye-Hueckel", {{sodium(), 5.0}, {aceticAcid(), 10.0}}, QORVET::CORR_DEBYE_HUCKEL,
       5.80281537088780},
      // Water buffers by itself: ln10 (h + Kw/h) = 2 ln10 1e-4 at pH 7.
      {"a trace of acid above the threshold", {{aceticAcid(), 2e-29}}, 0, 4.605170185988091e-4},
  };
  for (const BufferCase &c : cases) {
    const auto solution = solvedSolution(c.doses, c.corrections != 0);
    double beta = NOT_WRITTEN;
    EXPECT_EQ(calculateBufferCapacity(beta, c.corrections, solution->system, solution->props, solution->analytical),
              QORVET::OK)
        << c.name;
    EXPECT_NEAR(beta, c.expected, 1e-9 * c.expected) << c.name;
  }
}

TEST_F(BufferCapacityTest, UnsolvableWithoutAChargeThatMovesThepH)
{
  const std::vector<std::pair<std::string, std::vector<Dose>>> cases = {
      {"only neutral constituents", {{glucose(), 10.0}}},
      // The threshold is exclusive.
      {"the only chargeable constituent at 1e-29 mmol/L", {{aceticAcid(), 1e-29}, {glucose(), 10.0}}},
      // The step changes the charge by some 1e-286 mmol/L, far below what 665 bits resolve next to
      // c(H+); the quotient would be infinite.
      {"a charge too small to move the pH", {{inertBase(-250.0), 10.0}}},
      // Here even the charge change underflows: 0 / 0.
      {"a charge change that underflows", {{inertBase(-300.0), 10.0}}},
  };
  for (const auto &[name, doses] : cases) {
    const auto solution = solvedSolution(doses, false);
    double beta = NOT_WRITTEN;
    EXPECT_EQ(calculateBufferCapacity(beta, 0, solution->system, solution->props, solution->analytical),
              QORVET::E_BUFFER_CAPACITY_UNSOLVABLE)
        << name;
    EXPECT_EQ(beta, NOT_WRITTEN) << name;
  }
}

TEST_F(BufferCapacityTest, FailuresLeaveTheResultUnwritten)
{
  const auto solution = solvedSolution({{sodium(), 5.0}, {aceticAcid(), 10.0}}, true);
  double beta = NOT_WRITTEN;

  EXPECT_EQ(calculateBufferCapacity(beta, 0, solution->system, solution->props, nullptr), QORVET::E_INVALID_ARGUMENT);
  const auto tooShort = filledVec(1, 5.0);
  EXPECT_EQ(calculateBufferCapacity(beta, 0, solution->system, solution->props, tooShort.get()),
            QORVET::E_INVALID_ARGUMENT);

  // With Debye-Hueckel the perturbed solves need a positive start ionic strength; the solve's
  // refusal is the result.
  solution->props.ionicStrength = 0.0;
  EXPECT_EQ(calculateBufferCapacity(beta, QORVET::CORR_DEBYE_HUCKEL, solution->system, solution->props,
                                    solution->analytical),
            QORVET::E_INVALID_ARGUMENT);
  EXPECT_EQ(beta, NOT_WRITTEN);
}

TEST(ContributingForms, ComplexesCountWithTheChargeOfTheirPlainForm)
{
  auto solution = makeSolution({{zincChloride(), 1.0}, {chloride(), 4.0}});
  const std::map<std::string, double> concentrations = {
      {"Zn(2)", 0.5}, {"Zn(2)Cl(-1)", 0.3}, {"Zn(2)Cl(-1)2", 0.2}, {"Cl(-1)", 3.3}};
  for (const auto &[form, c] : concentrations)
    solution->setIonicConcentration(form, c);

  // The ligand's list holds its own form and the complexes it completes; those count with the
  // +2 of zinc, not with their own charge.
  const std::vector<std::tuple<std::string, double, std::map<std::string, int32_t>>> cases = {
      {"Zn", 1.0, {{"Zn(2)", 2}, {"Zn(2)Cl(-1)", 2}, {"Zn(2)Cl(-1)2", 2}}},
      {"Cl", 4.0, {{"Cl(-1)", -1}, {"Zn(2)Cl(-1)", 2}, {"Zn(2)Cl(-1)2", 2}}},
  };
  for (const auto &[name, cA, charges] : cases) {
    const Constituent &constituent = solution->constituent(name);
    const auto forms = QORVET::KELB::contributingForms(constituent, solution->props, cA);
    ASSERT_EQ(forms.size(), charges.size()) << name;
    for (size_t i = 0; i < forms.size(); ++i) {
      const std::string form = constituent.ionicForms->at(i)->name->c_str();
      EXPECT_EQ(forms[i].z, charges.at(form)) << name << " " << form;
      EXPECT_DOUBLE_EQ(forms[i].x, concentrations.at(form) / cA) << name << " " << form;
    }
  }
}

} // namespace
} // namespace kelb_tests
