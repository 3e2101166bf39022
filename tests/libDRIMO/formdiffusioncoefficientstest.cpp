#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "calculator/formdiffusioncoefficients.h"
#include "handmadepacks.h"
#include "tracepointscope.h"
#include "tracing/drimotracing.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;
using tracing_testing::TracepointScope;

// Reference values: D = u * T * kB / (|z| * e) with T = 298.15 K, kB = 1.38064852e-23 J/K and
// e = 1.60217662e-19 C, evaluated in double precision in that order (1e-9 m^2/s).

namespace {

struct Expectation {
  std::string form;
  double diffusionCoefficient;
};

/*! The all-forms pack of \p constituents with every form at its limit mobility. */
void expectCoefficients(const std::vector<ConstituentValues> &constituents, const std::vector<Expectation> &expectations)
{
  const HandmadePack made = makeHandmadePack(constituents, {}, true);
  const std::vector<double> coefficients = calculateFormDiffusionCoefficients(made.pack);
  ASSERT_EQ(coefficients.size(), made.pack.ionicForms.size());
  for (const Expectation &expectation : expectations)
    EXPECT_DOUBLE_EQ(coefficients.at(formIndex(made.pack, expectation.form)), expectation.diffusionCoefficient)
      << expectation.form;
}

} // namespace

TEST(FormDiffusionCoefficients, ChargedFormsFollowNernstEinstein)
{
  const ConstituentValues cation{Tarvex::NUCLEUS, "K", 1, 1, {}, {50.0}};
  const ConstituentValues dianion{Tarvex::NUCLEUS, "S", -2, -2, {}, {50.0}};
  const ConstituentValues neutral{Tarvex::NUCLEUS, "U", 0, 0, {}, {0.0}};
  expectCoefficients({cation, dianion, neutral}, {{"K(1)", 1.2846285206620973},
                                                  {"S(-2)", 0.6423142603310487},
                                                  // no charged form to borrow from: that of mobility 20
                                                  {"U(0)", 0.513851408264839},
                                                  {"H3O+", 9.313556774800206},
                                                  {"OH-", 5.27982321992122}});
}

TEST(FormDiffusionCoefficients, NeutralFormsBorrowFromTheirChargedNeighbours)
{
  const ConstituentValues ampholyte{Tarvex::NUCLEUS, "G", -1, 1, {2.3, 9.6}, {40.0, 0.0, 30.0}};
  expectCoefficients({ampholyte, aceticAcidRounded(), zinc(), chlorideWithAcidForm()},
                     {// both neighbours: the mean of 40 and 30
                      {"G(0)", 0.8992399644634683},
                      {"acetic acid(0)", 1.0893649855214587},
                      // Zn(2) has the wrong charge and Zn(2)Cl(-1) is another species
                      {"Zn(0)", 0.7707771123972585},
                      // a ligand's neutral form borrows from the ligand's anion
                      {"Cl(0)", 2.032282319687438},
                      // Zn(2)Cl(-1) is not the same complex as Zn(2)Cl(-1)2: no neighbour
                      {"Zn(2)Cl(-1)2", 0.513851408264839}});
}

TEST(FormDiffusionCoefficients, NeutralComplexBorrowsOnlyFromTheSameComplex)
{
  // B(0)L(-1) (mobility 22) and B(1)L(-1) (neutral) are two charge states of one complex.
  const ConstituentValues nucleus{Tarvex::NUCLEUS, "B", 0, 1, {8.0}, {0.0, 25.0},
                                {{0, {{{"L", -1, {3.0}, {22.0}}}}}, {1, {{{"L", -1, {4.0}, {0.0}}}}}}};
  const ConstituentValues ligand{Tarvex::LIGAND, "L", -1, -1, {}, {40.0}};
  expectCoefficients({nucleus, ligand}, {// not the free B(1), which has no ligand
                                         {"B(1)L(-1)", 0.5652365490913228},
                                         // not B(0)L(-1), which has one
                                         {"B(0)", 0.6423142603310487}});
}

TEST(FormDiffusionCoefficients, LookupLogsEveryCandidate)
{
  TracepointScope tracepoints({DRIMOTracing::NERNST_EINSTEIN_NEIGHBOURS});
  const ConstituentValues ampholyte{Tarvex::NUCLEUS, "G", -1, 1, {2.3, 9.6}, {40.0, 0.0, 30.0}};
  const HandmadePack made = makeHandmadePack({ampholyte}, {}, true);
  calculateFormDiffusionCoefficients(made.pack);
  tracepoints.setAllEnabled(false);

  // Every form of the nucleus is a candidate, the target itself included.
  EXPECT_EQ(tracepoints.takeLog(), "Testing IF G(-1) for target G(0)\n"
                                   "Testing IF G(0) for target G(0)\n"
                                   "Testing IF G(1) for target G(0)\n");
}
