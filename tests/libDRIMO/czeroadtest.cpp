// A whole calculation through the exported functions of the model library: the inputs, the
// CZE system and its maps, evaluate, the results tree, the electrophoregram and the envelopes.
// Reference values come from an independent high-precision calculation of the same physics,
// modelreference.py beside this file: the equilibria solved by charge balance, the mobility matrix
// as kappa * d(s_i / kappa)/dc_k of each constituent's signed mobility flux s_i, the diffusion
// matrix from Nernst-Einstein coefficients with the field that keeps the diffusion current at
// zero, and the envelope of a zone without dispersion from its diffusion alone.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include <libDRIMO/efgplot.h>
#include <libQORVETShared/owned.h>

#include "czerun.h"

using namespace QORVET::DRIMO;
using namespace cze_testing;
using QORVET::Owned;
using QORVET::SKMap;
using QORVET::SKMapIterator;
using QORVET::Vec;

namespace {

/*! Calls \p visit with every key and value of \p map, in key order. */
template <typename T, typename Visit>
void forEachEntry(const SKMap<T> *map, Visit &&visit)
{
  ASSERT_NE(map, nullptr);
  const Owned<SKMapIterator<T>> it(map->begin());
  ASSERT_NE(it, nullptr);
  for (; it->hasNext(); it->next())
    visit(std::string(it->key()), it->value());
}

const RConstituent &constituentOf(const RSolutionProperties &solution, const char *name)
{
  return (*solution.composition)[name];
}

/*!
 * c(H+) (mmol/L) that makes the solution's reported forms electroneutral with c(OH-) = Kw / c(H+),
 * Kw = 1e-8 (mmol/L)^2; a complex listed by its nucleus and by its ligand counts once.
 */
double electroneutralCH(const RSolutionProperties &solution)
{
  std::map<std::string, std::pair<int, double>> forms;
  forEachEntry(solution.composition, [&forms](const std::string &, const RConstituent &constituent) {
    forEachEntry(constituent.forms, [&forms](const std::string &name, const RForm &form) {
      forms[name] = {form.totalCharge, form.concentration};
    });
  });
  double charge = 0.0;
  for (const auto &form : forms)
    charge += form.second.first * form.second.second;
  // c(H+) - Kw / c(H+) + charge = 0
  return (-charge + std::sqrt(charge * charge + 4.0e-8)) / 2.0;
}

/*! Without Debye-Hueckel every reported pH is that of the H+ concentration of its own solution. */
void expectPlainpHEverywhere(const Results &results)
{
  EXPECT_NEAR(results.BGEProperties.pH, 3.0 - std::log10(electroneutralCH(results.BGEProperties)), 1e-8);
  for (size_t k = 0; k < results.eigenzones->size(); k++) {
    const REigenzone &zone = results.eigenzones->at(k);
    if (zone.valid) {
      EXPECT_NEAR(zone.solution.pH, 3.0 - std::log10(electroneutralCH(zone.solution)), 1e-8) << "zone " << k;
    }
  }
}

const RDissociatedConstituent &dissociationOf(const Results &results, const std::string &name)
{
  for (size_t idx = 0; idx < results.analytesDissociation->size(); idx++) {
    if (name == results.analytesDissociation->at(idx).name->c_str())
      return results.analytesDissociation->at(idx);
  }
  ADD_FAILURE() << "no dissociation entry for " << name;
  return results.analytesDissociation->at(0);
}

std::map<std::string, double> fractionsOf(const RDissociatedConstituent &analyte)
{
  std::map<std::string, double> fractions;
  for (size_t idx = 0; idx < analyte.ratios->size(); idx++)
    fractions[analyte.ratios->at(idx).name->c_str()] = analyte.ratios->at(idx).fraction;
  return fractions;
}

const REigenzone &zoneMovingWith(const Results &results, const double mobility)
{
  const Vec<REigenzone> &zones = *results.eigenzones;
  size_t nearest = 0;
  for (size_t k = 1; k < zones.size(); k++) {
    if (std::abs(zones.at(k).mobility - mobility) < std::abs(zones.at(nearest).mobility - mobility))
      nearest = k;
  }
  return zones.at(nearest);
}

/*! The run of the desktop program's default setup: 20 kV over 0.5 m, detector at 0.4 m, 1 mm zone. */
struct RunSetup {
  double voltage = 20000.0;
  double totalLength = 0.5;
  double effectiveLength = 0.4;
  double EOFmobility = 50.0;
  double injectionZoneLength = 1.0e-3;
};

std::vector<EFGPair> plot(const Results &results, const RunSetup &run, const EFGResponseType response,
                          const char *constituent = nullptr)
{
  Vec<EFGPair> *efg = nullptr;
  EXPECT_EQ(plotElectrophoregram(efg, results, run.voltage, run.totalLength, run.effectiveLength, run.EOFmobility,
                                 run.injectionZoneLength, response, constituent, 0.0),
            OK);
  if (efg == nullptr)
    return {};
  std::vector<EFGPair> samples(efg->cdata(), efg->cdata() + efg->size());
  efg->destroy();
  return samples;
}

std::vector<REigenzoneEnvelope> envelopes(const Results &results, const RunSetup &run)
{
  Vec<REigenzoneEnvelope> *found = nullptr;
  EXPECT_EQ(findEigenzoneEnvelopes(found, results, run.voltage, run.totalLength, run.effectiveLength,
                                   run.EOFmobility, run.injectionZoneLength, 0.0),
            OK);
  if (found == nullptr)
    return {};
  std::vector<REigenzoneEnvelope> records(found->cdata(), found->cdata() + found->size());
  found->destroy();
  return records;
}

} // namespace

// Tris 20 mmol/L with acetic acid 10 mmol/L and its sample equal to it: the BGE's two system zones.
TEST(CZERoad, TrisAcetateBGEHasItsTwoSystemZones)
{
  CZERun run({tris(), aceticAcidRounded()}, {});
  ASSERT_EQ(run.madeCode, OK);
  ASSERT_EQ(run.evaluate({{"Tris", 20.0}, {"acetic acid", 10.0}}, {}), OK);

  const Results &results = run.results;
  ASSERT_TRUE(results.isBGEValid);
  EXPECT_NEAR(results.BGEProperties.pH, 8.07631625511, 1e-9);
  EXPECT_NEAR(results.BGEProperties.conductivity, 0.0693667876986, 1e-12);
  EXPECT_EQ(results.analytesDissociation->size(), 0u);

  ASSERT_EQ(results.eigenzones->size(), 2u);
  const REigenzone &standing = results.eigenzones->at(0);
  const REigenzone &moving = results.eigenzones->at(1);
  EXPECT_NEAR(standing.mobility, 3.4506368573034e-5, 1e-10);
  EXPECT_NEAR(standing.diffusionCoefficient, 0.81541536376679, 1e-9);
  EXPECT_NEAR(moving.mobility, -0.05715920473459, 1e-10);
  EXPECT_NEAR(moving.diffusionCoefficient, 0.83772245728122, 1e-9);
  for (size_t k = 0; k < 2; k++) {
    const REigenzone &zone = results.eigenzones->at(k);
    EXPECT_EQ(zone.ztype, EigenzoneType::SYSTEM);
    EXPECT_TRUE(zone.valid);
    EXPECT_FALSE(zone.tainted);
    // A sample equal to the BGE disperses nothing, and each zone is the BGE itself.
    EXPECT_EQ(zone.uEMD, 0.0);
    EXPECT_DOUBLE_EQ(zone.solution.conductivity, results.BGEProperties.conductivity);
    EXPECT_EQ(zone.solution.bufferCapacity, -1.0);
  }
  expectPlainpHEverywhere(results);
}

// A BGE with two analytes: formic acid and sodium in the Tris-acetate buffer.
TEST(CZERoad, TwoAnalytesMigrateWithTheirEffectiveMobilities)
{
  CZERun run({tris(), aceticAcidRounded()}, {formicAcid(), sodium()});
  ASSERT_EQ(run.madeCode, OK);
  ASSERT_EQ(run.evaluate({{"Tris", 20.0}, {"acetic acid", 10.0}}, {{"formic acid", 0.5}, {"Na", 0.2}}), OK);
  const Results &results = run.results;

  // The BGE alone: the analytes do not touch it.
  EXPECT_NEAR(results.BGEProperties.pH, 8.07631625511, 1e-9);
  EXPECT_EQ(results.BGEProperties.composition->contains("formic acid"), false);

  // Analytes in the order of the full system, each at a trace level in the BGE.
  ASSERT_EQ(results.analytesDissociation->size(), 2u);
  EXPECT_STREQ(results.analytesDissociation->at(0).name->c_str(), "formic acid");
  EXPECT_STREQ(results.analytesDissociation->at(1).name->c_str(), "Na");
  const RDissociatedConstituent &formic = dissociationOf(results, "formic acid");
  EXPECT_NEAR(formic.effectiveMobility, -56.5973301940903, 1e-9);
  std::map<std::string, double> fractions = fractionsOf(formic);
  EXPECT_NEAR(fractions["formic acid(-1)"], 0.999952830284282, 1e-12);
  EXPECT_NEAR(fractions["formic acid(0)"], 1.0 - 0.999952830284282, 1e-12);
  EXPECT_NEAR(dissociationOf(results, "Na").effectiveMobility, 51.9, 1e-9);

  // Two analyte zones moving with the analytes' effective mobilities, two system zones of the BGE.
  ASSERT_EQ(results.eigenzones->size(), 4u);
  std::multiset<EigenzoneType> types;
  for (size_t k = 0; k < 4; k++)
    types.insert(results.eigenzones->at(k).ztype);
  EXPECT_EQ(types.count(EigenzoneType::ANALYTE), 2u);
  EXPECT_EQ(types.count(EigenzoneType::SYSTEM), 2u);
  const REigenzone &formicZone = zoneMovingWith(results, -56.5973301940903);
  EXPECT_NEAR(formicZone.mobility, -56.5973301940903, 56.6 * 1e-8);
  EXPECT_EQ(formicZone.ztype, EigenzoneType::ANALYTE);
  EXPECT_NEAR(constituentOf(formicZone.solution, "formic acid").concentration, 0.5, 1e-9);
  const REigenzone &sodiumZone = zoneMovingWith(results, 51.9);
  EXPECT_NEAR(sodiumZone.mobility, 51.9, 51.9 * 1e-8);
  EXPECT_NEAR(constituentOf(sodiumZone.solution, "Na").concentration, 0.2, 1e-9);
  EXPECT_NEAR(zoneMovingWith(results, 3.4506368573034e-5).mobility, 3.4506368573034e-5, 1e-9);
  EXPECT_NEAR(zoneMovingWith(results, -0.05715920473459).mobility, -0.05715920473459, 1e-9);
  expectPlainpHEverywhere(results);

  // Plotting reads the tree without changing it; one envelope per zone.
  const RunSetup setup{20000.0, 0.5, 0.4, 100.0, 1.0e-3};
  const std::vector<EFGPair> conductivity = plot(results, setup, EFGResponseType::Conductivity);
  const std::vector<EFGPair> formicTrace = plot(results, setup, EFGResponseType::Concentration, "formic acid");
  EXPECT_EQ(plot(results, setup, EFGResponseType::pH).size(), conductivity.size());
  ASSERT_EQ(formicTrace.size(), conductivity.size());
  const std::vector<REigenzoneEnvelope> found = envelopes(results, setup);
  ASSERT_EQ(found.size(), 4u);

  // The formic acid zone carries 0.5 mmol/L over the 1 mm injection zone past the detector at
  // (100 - 56.597) * 1e-9 * 40000 V/m: the time integral of its trace is 0.5 * 1e-3 / v.
  const double formicVelocity = (100.0 + formicZone.mobility) * 1e-9 * 40000.0;
  double area = 0.0;
  for (const EFGPair &sample : formicTrace)
    area += sample.value * 0.025;
  EXPECT_NEAR(area, 0.5 * 1.0e-3 / formicVelocity, 0.01 * area);
  EXPECT_EQ(formicTrace.front().value, 0.0);
}

// A complexing analyte: Zn binds the BGE's chloride in an acetate buffer with sodium.
TEST(CZERoad, ComplexingAnalyteDissociatesIntoItsFreeAndComplexForms)
{
  CZERun run({aceticAcidRounded(), sodium(), chlorideWithAcidForm()}, {zinc()});
  ASSERT_EQ(run.madeCode, OK);
  ASSERT_EQ(run.evaluate({{"acetic acid", 20.0}, {"Na", 10.0}, {"Cl", 5.0}}, {{"Zn", 0.1}}), OK);
  const Results &results = run.results;

  EXPECT_NEAR(results.BGEProperties.pH, 4.28881453995, 1e-9);
  EXPECT_NEAR(results.BGEProperties.conductivity, 0.110699796233, 1e-11);

  ASSERT_EQ(results.analytesDissociation->size(), 1u);
  const RDissociatedConstituent &zincEntry = dissociationOf(results, "Zn");
  EXPECT_NEAR(zincEntry.effectiveMobility, 52.8040306889486, 1e-8);
  const std::map<std::string, double> expected{{"Zn(0)", 1.13725760097308e-8},
                                               {"Zn(1)", 0.000584849749470569},
                                               {"Zn(2)", 0.951107854597186},
                                               {"Zn(2)Cl(-1)", 0.0475553682738827},
                                               {"Zn(2)Cl(-1)2", 0.000751916006885155}};
  const std::map<std::string, double> fractions = fractionsOf(zincEntry);
  ASSERT_EQ(fractions.size(), expected.size());
  double sum = 0.0;
  for (const auto &form : expected) {
    EXPECT_NEAR(fractions.at(form.first), form.second, 1e-10) << form.first;
    sum += fractions.at(form.first);
  }
  EXPECT_NEAR(sum, 1.0, 1e-12);

  // The zinc zone and the three system zones of the buffer.
  ASSERT_EQ(results.eigenzones->size(), 4u);
  const REigenzone &zincZone = zoneMovingWith(results, 52.8040306889486);
  EXPECT_NEAR(zincZone.mobility, 52.8040306889486, 52.8 * 1e-8);
  EXPECT_EQ(zincZone.ztype, EigenzoneType::ANALYTE);
  for (const double systemMobility : {-5.24074674044e-7, 3.83512498682, -56.5918793784})
    EXPECT_NEAR(zoneMovingWith(results, systemMobility).mobility, systemMobility, 1e-9) << systemMobility;
  expectPlainpHEverywhere(results);

  const RunSetup setup;
  EXPECT_FALSE(plot(results, setup, EFGResponseType::Concentration, "Zn").empty());
  EXPECT_EQ(envelopes(results, setup).size(), 4u);
}

// Acetic acid 10 mmol/L with a sample equal to the BGE: a single system zone that migrates only
// with the electroosmotic flow and carries no signal.
TEST(CZERoad, SampleEqualToTheBGEGivesAFlatTraceAndOneEnvelope)
{
  CZERun run({aceticAcidRounded()}, {});
  ASSERT_EQ(run.madeCode, OK);
  ASSERT_EQ(run.evaluate({{"acetic acid", 10.0}}, {}), OK);
  const Results &results = run.results;
  ASSERT_EQ(results.eigenzones->size(), 1u);
  EXPECT_NEAR(results.eigenzones->at(0).mobility, -1.4872197437896e-7, 1e-13);
  EXPECT_NEAR(results.eigenzones->at(0).diffusionCoefficient, 1.1073117828222, 1e-9);

  const RunSetup setup;
  // t_A = l / ((mu_zone + mu_EOF) 1e-9 E) = 200.0000006 s, so the range is 1.1 t_A: 8800 samples.
  for (const EFGResponseType response : {EFGResponseType::Conductivity, EFGResponseType::pH}) {
    const std::vector<EFGPair> trace = plot(results, setup, response);
    ASSERT_EQ(trace.size(), 8800u);
    const double baseline = response == EFGResponseType::pH ? results.BGEProperties.pH
                                                             : results.BGEProperties.conductivity;
    for (const EFGPair &sample : trace)
      ASSERT_NEAR(sample.value, baseline, 1e-12 * baseline) << sample.time;
  }

  const std::vector<REigenzoneEnvelope> found = envelopes(results, setup);
  ASSERT_EQ(found.size(), 1u);
  // No dispersion term: the maximum sits at the arrival, where the peak function is
  // erf(w / (4 sqrt(D t_A))) = 0.5475192, and the 5 % walks stop 0.925 s to either side.
  EXPECT_NEAR(found[0].tMax, 200.000000594888, 1e-8);
  EXPECT_NEAR(found[0].HVLRMax, 0.547519188402, 1e-9);
  EXPECT_NEAR(found[0].beginsAt, 199.0750005949, 1e-8);
  EXPECT_NEAR(found[0].endsAt, 200.9250005949, 1e-8);
}
