#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

#include "calculatorsystems.h"
#include "results/resultsmaker.h"

using namespace QORVET::DRIMO;
using namespace calculator_testing;
using QORVET::SKMap;
using QORVET::SKMapImpl;
using QORVET::Vec;

namespace {

/*! (name, charge, count) of one ion of a form. */
using Ion = std::tuple<std::string, int32_t, int32_t>;

std::vector<Ion> ionsOf(const RForm &form)
{
  std::vector<Ion> ions;
  for (size_t idx = 0; idx < form.ions->size(); idx++) {
    const RIon &ion = form.ions->at(idx);
    ions.emplace_back(ion.name->c_str(), ion.charge, ion.count);
  }
  return ions;
}

template <typename T>
std::vector<std::string> keysOf(const SKMap<T> *map)
{
  std::vector<std::string> keys;
  for (const auto &entry : dynamic_cast<const SKMapImpl<T> *>(map)->cSTL())
    keys.push_back(entry.first);
  return keys;
}

const RForm &formOf(const SKMap<RConstituent> &composition, const char *constituent, const char *form)
{
  return (*composition[constituent].forms)[form];
}

/*! N(3) binding A(-1) and B(-1) in one group, so that one complex holds both. */
ConstituentValues mixedNucleus()
{
  return {Tarvex::NUCLEUS, "N", 3, 3, {}, {40.0}, {{3, {{{"A", -1, {1.0}, {20.0}}, {"B", -1, {1.5}, {15.0}}}}}}};
}

ConstituentValues ligand(const char *name)
{
  return {Tarvex::LIGAND, name, -1, -1, {}, {50.0}};
}

} // namespace

// Free forms list their nucleus; a complex lists the nucleus with the complex's total charge, then
// the ligands of its building steps, outermost first, a run of one ligand at one charge once.
TEST(ResultsMaker, FormsListTheirIons)
{
  const TestSystem system =
    makeTestSystem({aceticAcidRounded(), zinc(), chlorideWithAcidForm(), mixedNucleus(), ligand("A"), ligand("B")});
  const RConstituentMapPtr composition = prepareComposition(*system.chemSystem);

  EXPECT_EQ(ionsOf(formOf(*composition, "acetic acid", "acetic acid(-1)")),
            (std::vector<Ion>{{"acetic acid", -1, 1}}));
  EXPECT_EQ(ionsOf(formOf(*composition, "Zn", "Zn(2)Cl(-1)")), (std::vector<Ion>{{"Zn", 1, 1}, {"Cl", -1, 1}}));
  EXPECT_EQ(ionsOf(formOf(*composition, "Zn", "Zn(2)Cl(-1)2")), (std::vector<Ion>{{"Zn", 0, 1}, {"Cl", -1, 2}}));
  // A ligand's own map holds the complexes its binding step made, listed from their nucleus.
  EXPECT_EQ(ionsOf(formOf(*composition, "Cl", "Zn(2)Cl(-1)2")), (std::vector<Ion>{{"Zn", 0, 1}, {"Cl", -1, 2}}));

  const std::vector<std::string> mixed = keysOf((*composition)["N"].forms);
  ASSERT_EQ(mixed, (std::vector<std::string>{"N(3)", "N(3)A(-1)", "N(3)A(-1)B(-1)", "N(3)B(-1)"}));
  const std::vector<Ion> both = ionsOf(formOf(*composition, "N", "N(3)A(-1)B(-1)"));
  ASSERT_EQ(both.size(), 3u);
  EXPECT_EQ(both[0], (Ion{"N", 1, 1}));
  // Outermost step first: the ligand the complex's own step added, then its ancestor's.
  const Tarvex::IonicForm *complex = nullptr;
  for (size_t idx = 0; idx < system.chemSystem->ionicForms->size(); idx++) {
    const Tarvex::IonicForm *form = system.chemSystem->ionicForms->at(idx);
    if (form->name != nullptr && std::string(form->name->c_str()) == "N(3)A(-1)B(-1)")
      complex = form;
  }
  ASSERT_NE(complex, nullptr);
  const std::string outer = complex->ligand->name->c_str();
  EXPECT_EQ(both[1], (Ion{outer, -1, 1}));
  EXPECT_EQ(both[2], (Ion{outer == "A" ? "B" : "A", -1, 1}));
}

// Entries come out in byte order of their names, whatever the order of the system.
TEST(ResultsMaker, CompositionIsKeyedInByteOrder)
{
  const TestSystem system = makeTestSystem({zinc(), aceticAcidRounded(), sodium(), chlorideWithAcidForm()});
  const RConstituentMapPtr composition = prepareComposition(*system.chemSystem);
  EXPECT_EQ(keysOf<RConstituent>(composition.get()), (std::vector<std::string>{"Cl", "Na", "Zn", "acetic acid"}));
  EXPECT_EQ(keysOf((*composition)["Zn"].forms),
            (std::vector<std::string>{"Zn(0)", "Zn(1)", "Zn(2)", "Zn(2)Cl(-1)", "Zn(2)Cl(-1)2"}));
  for (const auto &entry : composition->cSTL()) {
    EXPECT_STREQ(entry.second.name->c_str(), entry.first.c_str());
    EXPECT_EQ(entry.second.concentration, 0.0);
    EXPECT_EQ(entry.second.effectiveMobility, 0.0);
    for (const auto &form : dynamic_cast<const SKMapImpl<RForm> *>(entry.second.forms)->cSTL())
      EXPECT_EQ(form.second.concentration, 0.0);
  }
}

// One eigenzone entry per constituent of the full system, everything zero, and dissociation
// entries for the analytes alone, each with one ratio per form of its own list.
TEST(ResultsMaker, PreparedRecordHoldsZeroedEntries)
{
  const TestSystem bge = makeTestSystem({aceticAcidRounded(), sodium(), chlorideWithAcidForm()});
  const TestSystem full = makeTestSystem({aceticAcidRounded(), sodium(), zinc(), chlorideWithAcidForm()});
  Results results = prepareResults(*bge.chemSystem, *full.chemSystem, analytes({"Zn"}));

  EXPECT_FALSE(results.isBGEValid);
  EXPECT_EQ(results.BGEProperties.pH, 0.0);
  EXPECT_EQ(keysOf(results.BGEProperties.composition), (std::vector<std::string>{"Cl", "Na", "acetic acid"}));

  ASSERT_EQ(results.eigenzones->size(), 4u);
  for (size_t k = 0; k < 4; k++) {
    const REigenzone &zone = results.eigenzones->at(k);
    EXPECT_EQ(static_cast<int32_t>(zone.ztype), 0);
    EXPECT_EQ(zone.mobility, 0.0);
    EXPECT_EQ(zone.diffusionCoefficient, 0.0);
    EXPECT_EQ(zone.uEMD, 0.0);
    EXPECT_EQ(zone.solution.conductivity, 0.0);
    EXPECT_EQ(zone.solution.bufferCapacity, 0.0);
    EXPECT_FALSE(zone.tainted);
    EXPECT_FALSE(zone.valid);
    EXPECT_EQ(keysOf(zone.solution.composition), (std::vector<std::string>{"Cl", "Na", "Zn", "acetic acid"}));
  }
  // Each zone has a composition of its own.
  EXPECT_NE(results.eigenzones->at(0).solution.composition, results.eigenzones->at(1).solution.composition);

  ASSERT_EQ(results.analytesDissociation->size(), 1u);
  const RDissociatedConstituent &zinc = results.analytesDissociation->at(0);
  EXPECT_STREQ(zinc.name->c_str(), "Zn");
  EXPECT_EQ(zinc.effectiveMobility, 0.0);
  const Tarvex::Constituent &source = *full.chemSystem->constituents->at(2);
  ASSERT_STREQ(source.name->c_str(), "Zn");
  ASSERT_EQ(zinc.ratios->size(), source.ionicForms->size());
  for (size_t idx = 0; idx < zinc.ratios->size(); idx++) {
    EXPECT_STREQ(zinc.ratios->at(idx).name->c_str(), source.ionicForms->at(idx)->name->c_str());
    EXPECT_EQ(zinc.ratios->at(idx).fraction, 0.0);
  }
  releaseResults(results);
}

// A failure halfway through leaves nothing behind (the leak checker of the sanitizer build).
TEST(ResultsMaker, FailureFreesWhatWasBuilt)
{
  const TestSystem system = makeTestSystem({aceticAcidRounded(), sodium(), zinc(), chlorideWithAcidForm()});
  int calls = 0;
  const auto failOnSecond = [&calls](const std::string &) {
    if (++calls == 2)
      throw std::runtime_error("no such constituent");
    return true;
  };
  EXPECT_THROW(prepareResults(*system.chemSystem, *system.chemSystem, failOnSecond), std::runtime_error);
  EXPECT_EQ(calls, 2);
}
