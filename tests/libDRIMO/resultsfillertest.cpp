/*
 * Checks how solved properties and eigenzones are copied into the result structures handed to the
 * caller. The result tree is first laid out by prepareResults and then filled, and the fillers
 * write into maps and vectors that must already exist. The inputs are made-up numbers that reveal
 * their own index, so a value taken from the wrong place shows up at once. No equilibrium is
 * solved, and the numbers are not chemically consistent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include <Eigen/Core>

#include <libQORVETShared/nonidealitycorrections.h>

#include "calculatorsystems.h"
#include "results/resultsfiller.h"
#include "results/resultsmaker.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;

namespace {

/*! Properties whose every value tells which index it was read from. */
SolutionProperties indexedProperties(const Tarvex::ChemicalSystem &system, const double ionicStrength)
{
  // Each kind of value has its own offset: a constituent with index 2 gets the concentration 12
  // and the mobility -22, and a form with index 3 gets 3.5. The first two numbers passed to the
  // constructor below are the buffer capacity 1.5 and the conductivity 0.25.
  const size_t constituents = system.constituents->size();
  const size_t forms = system.ionicForms->size();
  std::vector<double> analytical, ionic, mobilities;
  for (size_t idx = 0; idx < constituents; idx++) {
    analytical.push_back(10.0 + idx);
    mobilities.push_back(-20.0 - idx);
  }
  for (size_t idx = 0; idx < forms; idx++)
    ionic.push_back(0.5 + idx);
  return SolutionProperties(1.5, 0.25, ionicStrength, analytical, ionic, mobilities);
}

/*! pH of an H+ concentration (mmol/L): Debye-Hueckel activity at the ionic strength I (mol/L). */
double referencepH(const double cH, const double I)
{
  // For I = 0 the logarithm of the activity coefficient is 0, and 0.5 mmol/L of H+ gives pH
  // 3.3010. For I = 0.04 it is 0.004 - 0.10185 / 1.3 = -0.0743, which raises the pH to 3.3754.
  const double log10Gamma = 0.1 * I - 0.50925 * std::sqrt(I) / (1.0 + 1.5 * std::sqrt(I));
  return 3.0 - log10Gamma - std::log10(cH);
}

// Releases the results when a test ends, also when an ASSERT leaves it early. The destructor body
// runs before the members are destroyed, so the system is still alive at that point.
struct Filled {
  TestSystem system;
  Results results;
  ~Filled() { releaseResults(results); }
};

} // namespace

// Every number of a solution comes from its own index; without Debye-Hueckel the pH is that of
// the H+ concentration alone, although the ionic strength is reported.
TEST(ResultsFiller, SolutionTakesEveryValueFromItsIndex)
{
  Filled filled{makeTestSystem({aceticAcidRounded(), zinc(), chlorideWithAcidForm()}), {}};
  const Tarvex::ChemicalSystem &system = *filled.system.chemSystem;
  // Builds the maps and vectors that the fill calls below write into.
  filled.results = prepareResults(system, system, analytes({}));
  const SolutionProperties properties = indexedProperties(system, 0.04);

  // Both passes fill the same target, so the second also shows that earlier values are
  // overwritten.
  for (const QORVET::NonidealityCorrections corrections :
       {QORVET::NonidealityCorrections(0), QORVET::NonidealityCorrections(QORVET::CORR_DEBYE_HUCKEL)}) {
    RSolutionProperties &target = filled.results.BGEProperties;
    fillSolutionProperties(system, properties, corrections, target);
    EXPECT_EQ(target.conductivity, 0.25);
    EXPECT_EQ(target.bufferCapacity, 1.5);
    EXPECT_EQ(target.ionicStrength, 0.04);
    // The expected pH uses the ionic strength only when the correction is on, while the reported
    // ionic strength is 0.04 in both passes.
    const double I = corrections == 0 ? 0.0 : 0.04;
    EXPECT_NEAR(target.pH, referencepH(0.5, I), 1e-14) << corrections;
  }

  // The expected values use the indices stored in each constituent and form, not the position in
  // the list, because the two need not be equal.
  for (size_t idx = 0; idx < system.constituents->size(); idx++) {
    const Tarvex::Constituent &constituent = *system.constituents->at(idx);
    const RConstituent &entry = (*filled.results.BGEProperties.composition)[constituent.name->c_str()];
    EXPECT_EQ(entry.concentration, 10.0 + constituent.analyticalConcentrationIndex);
    EXPECT_EQ(entry.effectiveMobility, -20.0 - constituent.effectiveMobilityIndex);
    for (size_t f = 0; f < constituent.ionicForms->size(); f++) {
      const Tarvex::IonicForm &form = *constituent.ionicForms->at(f);
      EXPECT_EQ((*entry.forms)[form.name->c_str()].concentration, 0.5 + form.ionicConcentrationIndex)
        << form.name->c_str();
    }
  }
}

// The share of each form in its analyte and the analyte's mobility, from the full system.
TEST(ResultsFiller, DissociationDividesEachFormByItsAnalyte)
{
  Filled filled{makeTestSystem({aceticAcidRounded(), zinc(), chlorideWithAcidForm()}), {}};
  const Tarvex::ChemicalSystem &system = *filled.system.chemSystem;
  filled.results = prepareResults(system, system, analytes({"Zn"}));
  const SolutionProperties properties = indexedProperties(system, 0.0);
  fillResultsAnalytesDissociation(system, properties, filled.results);

  const Tarvex::Constituent &zinc = *system.constituents->at(1);
  ASSERT_STREQ(zinc.name->c_str(), "Zn");
  // Zn is the only analyte, so it has the first entry.
  const RDissociatedConstituent &entry = filled.results.analytesDissociation->at(0);
  EXPECT_EQ(entry.effectiveMobility, -20.0 - zinc.effectiveMobilityIndex);
  // Each share is the form's concentration divided by the analyte's total: with index 1 the total
  // is 11, and a form with index 3 would have 3.5 / 11 = 0.318. The made-up shares need not add up
  // to 1.
  const double total = 10.0 + zinc.analyticalConcentrationIndex;
  for (size_t idx = 0; idx < entry.ratios->size(); idx++)
    EXPECT_DOUBLE_EQ(entry.ratios->at(idx).fraction,
                     (0.5 + zinc.ionicForms->at(idx)->ionicConcentrationIndex) / total);
  // Filling the dissociation alone must not mark the BGE as valid; a complete fill does that.
  EXPECT_FALSE(filled.results.isBGEValid);
}

// Every zone gets its mobility, dispersion and kind; only a valid zone gets its solution.
TEST(ResultsFiller, InvalidZoneKeepsItsPreparedSolution)
{
  Filled filled{makeTestSystem({aceticAcidRounded(), sodium()}), {}};
  const Tarvex::ChemicalSystem &system = *filled.system.chemSystem;
  filled.results = prepareResults(system, system, analytes({"Na"}));
  const SolutionProperties bge = indexedProperties(system, 0.01);

  std::vector<Eigenzone> zones;
  // The longer constructor gives a zone with a solution; the shorter one gives a zone without,
  // which the checks below expect as an invalid, tainted analyte zone. Their ionic strengths, 0.02
  // here and 0.01 for the BGE, tell the two solutions apart.
  zones.emplace_back(-30.0, std::vector<double>{1.0, 2.0}, indexedProperties(system, 0.02), false, false);
  zones.emplace_back(45.0, true, 2);
  // The matrices can stay empty, since the results are filled from the zones. The vector is moved
  // from and must not be used afterwards.
  const LinearResults linear(std::move(zones), QLQRPack(Eigen::MatrixXcd(), Eigen::MatrixXcd()), Eigen::MatrixXd(),
                             Eigen::MatrixXd(), false);
  // Entry n belongs to zone n, so both vectors need the same length and order.
  const std::vector<EigenzoneDispersion> dispersions{{0.9, 1e-3}, {1.1, -2e-3}};
  fillResults(system, system, bge, bge, linear, dispersions, 0, filled.results);

  EXPECT_TRUE(filled.results.isBGEValid);
  EXPECT_EQ(filled.results.BGEProperties.ionicStrength, 0.01);
  const REigenzone &valid = filled.results.eigenzones->at(0);
  EXPECT_EQ(valid.ztype, EigenzoneType::SYSTEM);
  EXPECT_EQ(valid.mobility, -30.0);
  EXPECT_EQ(valid.diffusionCoefficient, 0.9);
  EXPECT_EQ(valid.uEMD, 1e-3);
  EXPECT_TRUE(valid.valid);
  EXPECT_FALSE(valid.tainted);
  EXPECT_EQ(valid.solution.ionicStrength, 0.02);
  // The concentration comes from the zone's solved properties, which hold 10 plus the index, and
  // not from the vector {1.0, 2.0} given to the zone.
  EXPECT_EQ((*valid.solution.composition)["Na"].concentration, 10.0 + system.constituents->at(1)->analyticalConcentrationIndex);

  const REigenzone &invalid = filled.results.eigenzones->at(1);
  EXPECT_EQ(invalid.ztype, EigenzoneType::ANALYTE);
  EXPECT_EQ(invalid.mobility, 45.0);
  EXPECT_EQ(invalid.diffusionCoefficient, 1.1);
  EXPECT_EQ(invalid.uEMD, -2e-3);
  EXPECT_FALSE(invalid.valid);
  EXPECT_TRUE(invalid.tainted);
  // The solution of an invalid zone keeps the zeros from prepareResults. Its composition still has
  // an entry for every constituent, so a caller can look up Na and finds 0.0.
  EXPECT_EQ(invalid.solution.pH, 0.0);
  EXPECT_EQ(invalid.solution.conductivity, 0.0);
  EXPECT_EQ(invalid.solution.bufferCapacity, 0.0);
  EXPECT_EQ(invalid.solution.ionicStrength, 0.0);
  EXPECT_EQ((*invalid.solution.composition)["Na"].concentration, 0.0);
}
