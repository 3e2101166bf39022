/*
 * Builds packs from small composed chemical systems with makeSystemPack and checks their
 * structure: the order of forms, which forms constituents share, the analyte flags and who owns
 * the forms. A later step, bindSystemPack, copies concentrations and mobilities from the
 * calculated properties into the pack, finding them through the names and indices of the ionic
 * forms. The tests therefore build a pack first, fill the properties with recognisable numbers,
 * and bind last. Two failure paths are covered as well: a predicate that throws while a pack is
 * being built, and a form whose name has no index at binding.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "calculator/calculationexception.h"
#include "calculator/calculatorsystempack.h"
#include "calculatorsystems.h"

using namespace QORVET::DRIMO;
using namespace QORVET::DRIMO::Calculator;
using namespace calculator_testing;
using QORVET::Owned;
using QORVET::RealVec;

namespace {

using Ligands = std::vector<std::pair<uint32_t, int32_t>>;

// Flattens the ligand records into plain pairs of constituent position and count. The sequence is
// kept, so comparing with a literal list checks the order as well as the content.
Ligands ligandsOf(const CalculatorIonicForm &form)
{
  Ligands ligands;
  for (const auto &ligand : form.ligands)
    ligands.emplace_back(ligand.constituentPosition, ligand.count);
  return ligands;
}

std::vector<std::string> formNames(const std::vector<CalculatorIonicForm *> &forms)
{
  std::vector<std::string> names;
  for (const auto *form : forms)
    names.push_back(form->name);
  return names;
}

/*! Checks the invariants every pack keeps, whatever its system. */
void expectPackInvariants(const CalculatorSystemPack &pack)
{
  // This has to be an ASSERT: with fewer than two forms, count - 2 below would wrap around as an
  // unsigned value. It leaves only this helper, and the calling test carries on.
  ASSERT_GE(pack.ionicForms.size(), 2u);
  for (size_t idx = 0; idx < pack.ionicForms.size(); idx++)
    EXPECT_EQ(pack.ionicForms[idx]->globalIFIdx, idx);
  const size_t count = pack.ionicForms.size();
  EXPECT_EQ(pack.ionicForms[count - 2]->name, "H3O+");
  EXPECT_EQ(pack.ionicForms[count - 1]->name, "OH-");

  for (const CalculatorConstituent &constituent : pack.constituents) {
    for (const CalculatorIonicForm *form : constituent.ionicForms) {
      // Compares addresses, not names: a constituent must refer to the very object held in the
      // pack's list. An index past the end makes at() throw, which also fails the test.
      EXPECT_EQ(pack.ionicForms.at(form->globalIFIdx), form) << form->name << " is not one of the pack's forms";
      EXPECT_NE(form->name, "H3O+");
      EXPECT_NE(form->name, "OH-");
    }
  }
  for (const CalculatorIonicForm *form : pack.ionicForms) {
    for (const auto &ligand : form->ligands)
      EXPECT_LT(ligand.constituentPosition, pack.constituents.size());
  }
}

/*! Concentration 10 + i and mobility 100 + i at every ionic index i: each bound value tells where it came from. */
void fillSolution(QORVET::Tarvex::CalculatedProperties &calcProps)
{
  // The size of the concentration vector bounds both writes, so the mobilities need at least as
  // many elements. Index 2, for example, gets 12.0 and 102.0, values that doubles hold exactly,
  // which is why the tests can compare with EXPECT_EQ.
  for (size_t idx = 0; idx < calcProps.ionicConcentrations->size(); idx++) {
    (*calcProps.ionicConcentrations)[idx] = 10.0 + idx;
    (*calcProps.ionicMobilities)[idx] = 100.0 + idx;
  }
}

} // namespace

TEST(CalculatorSystemPack, WeakAcidGivesTheChargedAndTheAllFormsPack)
{
  const TestSystem system = makeTestSystem({aceticAcidRounded()});
  const auto *systemForms = system.chemSystem->ionicForms;

  // The last argument chooses the forms: false leaves out those with zero total charge, here
  // acetic acid(0), while true keeps them.
  const CalculatorSystemPack charged = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), false);
  expectPackInvariants(charged);
  EXPECT_EQ(formNames(charged.ionicForms), (std::vector<std::string>{"acetic acid(-1)", "H3O+", "OH-"}));
  ASSERT_EQ(charged.constituents.size(), 1u);
  EXPECT_EQ(formNames(charged.constituents[0].ionicForms), (std::vector<std::string>{"acetic acid(-1)"}));

  const CalculatorSystemPack all = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), true);
  expectPackInvariants(all);
  EXPECT_EQ(formNames(all.ionicForms),
            (std::vector<std::string>{"acetic acid(-1)", "acetic acid(0)", "H3O+", "OH-"}));
  EXPECT_EQ(formNames(all.constituents[0].ionicForms),
            (std::vector<std::string>{"acetic acid(-1)", "acetic acid(0)"}));

  // Each form stands for its own form of the system; the water forms for H+ and OH-.
  const CalculatorIonicForm &anion = *all.ionicForms[0];
  // Indices 0 and 1 of the system belong to H+ and OH-, so the acid's anion is found at 2 and its
  // neutral form at 3.
  EXPECT_EQ(anion.ionicForm, systemForms->at(2));
  EXPECT_EQ(anion.ionicConcentrationIndex, 2u);
  EXPECT_EQ(anion.totalCharge, -1);
  // A form without any bound ligand still has one entry, its own constituent: position 0 with
  // count 1.
  EXPECT_EQ(ligandsOf(anion), (Ligands{{0, 1}}));
  EXPECT_EQ(all.ionicForms[1]->ionicConcentrationIndex, 3u);
  // The water forms come first in the system but last in the pack, so the two positions differ by
  // the number of acid forms. OH- is at 1 in the system and at 2 + 1 = 3 in the pack.
  for (const auto &[idx, charge] : std::vector<std::pair<size_t, int32_t>>{{0, 1}, {1, -1}}) {
    const CalculatorIonicForm &water = *all.ionicForms[2 + idx];
    EXPECT_EQ(water.ionicForm, systemForms->at(idx));
    EXPECT_EQ(water.ionicConcentrationIndex, idx);
    EXPECT_EQ(water.totalCharge, charge);
    EXPECT_TRUE(water.ligands.empty());
    EXPECT_FALSE(water.containsAnalyte);
  }

  // Nothing is bound yet.
  for (const auto *form : all.ionicForms) {
    // -1.0 marks a value that has not been bound; 0.0 could not serve, because binding itself
    // writes it for analytes.
    EXPECT_EQ(form->concentration, -1.0);
    EXPECT_EQ(form->mobility, -1.0);
  }
  const CalculatorConstituent &acid = all.constituents[0];
  EXPECT_EQ(acid.name, "acetic acid");
  EXPECT_EQ(acid.constituent, system.chemSystem->constituents->at(0));
  EXPECT_FALSE(acid.isAnalyte);
  EXPECT_EQ(acid.concentrationBGE, -1.0);
  EXPECT_EQ(acid.concentrationSample, -1.0);
  EXPECT_EQ(all.baseConductivity, -1.0);
  EXPECT_FALSE(all.ionicFormsMoved);
  EXPECT_EQ(all.chemSystem, system.chemSystem.get());
  EXPECT_EQ(all.calcProps, system.calcProps.get());
}

TEST(CalculatorSystemPack, OrderingPutsLigandsLast)
{
  // Chloride is listed first on purpose, so the expected order cannot result from merely keeping
  // the input order.
  const TestSystem system = makeTestSystem({chlorideWithAcidForm(), zinc(), sodium()});

  std::vector<std::string> names;
  for (const auto *constituent : tarvexToDRIMOOrdering(system.chemSystem))
    names.emplace_back(constituent->name->c_str());
  EXPECT_EQ(names, (std::vector<std::string>{"Zn", "Na", "Cl"}));
}

TEST(CalculatorSystemPack, ComplexIsOneFormSharedByNucleusAndLigand)
{
  const TestSystem system = makeTestSystem({chlorideWithAcidForm(), zinc(), sodium()});
  // Positions: Zn 0, Na 1, Cl 2.

  const CalculatorSystemPack charged = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), false);
  expectPackInvariants(charged);
  // Total charge decides here: Zn(2)Cl(-1) has 2 - 1 = 1 and stays, whereas Zn(2)Cl(-1)2 has 2 - 2
  // = 0 and is dropped together with Zn(0) and Cl(0).
  EXPECT_EQ(formNames(charged.ionicForms),
            (std::vector<std::string>{"Zn(1)", "Zn(2)", "Zn(2)Cl(-1)", "Na(1)", "Cl(-1)", "H3O+", "OH-"}));
  EXPECT_EQ(formNames(charged.constituents[0].ionicForms),
            (std::vector<std::string>{"Zn(1)", "Zn(2)", "Zn(2)Cl(-1)"}));
  EXPECT_EQ(formNames(charged.constituents[2].ionicForms), (std::vector<std::string>{"Cl(-1)", "Zn(2)Cl(-1)"}));
  // The same object appears in the lists of zinc and chloride. Deleting forms by walking the
  // constituents would free it twice, so ownership has to follow the pack's own list.
  EXPECT_EQ(charged.constituents[0].ionicForms[2], charged.constituents[2].ionicForms[1]);

  const CalculatorSystemPack all = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), true);
  expectPackInvariants(all);
  EXPECT_EQ(formNames(all.ionicForms),
            (std::vector<std::string>{"Zn(0)", "Zn(1)", "Zn(2)", "Zn(2)Cl(-1)", "Zn(2)Cl(-1)2", "Na(1)", "Cl(-1)",
                                      "Cl(0)", "H3O+", "OH-"}));
  EXPECT_EQ(formNames(all.constituents[2].ionicForms),
            (std::vector<std::string>{"Cl(-1)", "Cl(0)", "Zn(2)Cl(-1)", "Zn(2)Cl(-1)2"}));

  // From the outermost building step inwards, then the nucleus that created the form.
  EXPECT_EQ(ligandsOf(*findForm(all, "Zn(2)")), (Ligands{{0, 1}}));
  EXPECT_EQ(ligandsOf(*findForm(all, "Zn(2)Cl(-1)")), (Ligands{{2, 1}, {0, 1}}));
  // The counts are those reached at successive building steps and must not be added up: {2, 2} is
  // the step to two chlorides, {2, 1} the step to one, and {0, 1} the zinc nucleus.
  EXPECT_EQ(ligandsOf(*findForm(all, "Zn(2)Cl(-1)2")), (Ligands{{2, 2}, {2, 1}, {0, 1}}));
  EXPECT_EQ(ligandsOf(*findForm(all, "Cl(0)")), (Ligands{{2, 1}}));
  EXPECT_EQ(ligandsOf(*findForm(all, "Na(1)")), (Ligands{{1, 1}}));
}

TEST(CalculatorSystemPack, AnalyteFlagsReachTheComplexesOfAnAnalyteLigand)
{
  const TestSystem system = makeTestSystem({chlorideWithAcidForm(), zinc(), sodium()});

  const CalculatorSystemPack all = makeSystemPack(system.chemSystem, system.calcProps, analytes({"Cl"}), true);

  // Zinc itself stays a non-analyte although some of its complexes are flagged: the form's flag
  // depends on everything it is built from, the constituent's flag only on its own name.
  EXPECT_FALSE(all.constituents[0].isAnalyte);
  EXPECT_TRUE(all.constituents[2].isAnalyte);
  for (const auto &[name, containsAnalyte] : std::vector<std::pair<std::string, bool>>{{"Zn(2)", false},
                                                                                       {"Zn(2)Cl(-1)", true},
                                                                                       {"Zn(2)Cl(-1)2", true},
                                                                                       {"Na(1)", false},
                                                                                       {"Cl(-1)", true},
                                                                                       {"H3O+", false}})
    EXPECT_EQ(findForm(all, name)->containsAnalyte, containsAnalyte) << name;
}

TEST(CalculatorSystemPack, FailingPredicateLeavesNothingBehind)
{
  const TestSystem system = makeTestSystem({chlorideWithAcidForm(), zinc()});
  // Throws a standard library exception so that the test can also see that makeSystemPack lets the
  // predicate's exception through with its type unchanged.
  const IsAnalytePredicate unknownLigand = [](const std::string &name) {
    if (name == "Cl")
      throw std::out_of_range(name);
    return false;
  };

  // Zn's forms exist when the predicate fails on the ligand of its first complex; the leak checker
  // of the sanitizer build sees any that is not freed.
  EXPECT_THROW(makeSystemPack(system.chemSystem, system.calcProps, unknownLigand, true), std::out_of_range);
}

TEST(CalculatorSystemPack, MovedFromPackNoLongerOwnsTheForms)
{
  const TestSystem system = makeTestSystem({chlorideWithAcidForm(), zinc()});
  CalculatorSystemPack source = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), true);
  // Any value other than the unbound -1.0 will do; it shows that the move carries the plain fields
  // along with the forms.
  source.baseConductivity = 0.5;
  // Keeps a copy of the addresses, since after the move they show that the forms were handed over
  // and not created again.
  const std::vector<CalculatorIonicForm *> forms = source.ionicForms;

  // Starting from an empty pack exercises move assignment; the construction further down covers
  // the move constructor.
  CalculatorSystemPack target;
  target = std::move(source);

  // Reading the source after the move is intended: the flag tells its destructor to leave the
  // forms alone, and the target's flag must stay false or nobody would delete them.
  EXPECT_TRUE(source.ionicFormsMoved);
  EXPECT_TRUE(source.constituents.empty());
  EXPECT_FALSE(target.ionicFormsMoved);
  EXPECT_EQ(target.ionicForms, forms);
  EXPECT_EQ(target.constituents.size(), 2u);
  EXPECT_EQ(target.chemSystem, system.chemSystem.get());
  EXPECT_EQ(target.calcProps, system.calcProps.get());
  EXPECT_EQ(target.baseConductivity, 0.5);

  // Locals are destroyed in reverse order, so this owner goes first and frees the forms; target
  // and source follow and must not touch them again.
  const CalculatorSystemPack constructed(std::move(target));
  EXPECT_TRUE(target.ionicFormsMoved);
  EXPECT_EQ(constructed.ionicForms, forms);
  // Each form is deleted once, by the last pack; the sanitizer build sees a second deletion.
}

TEST(CalculatorSystemPack, BindingTakesTheSolutionOfTheFullSystem)
{
  const TestSystem system = makeTestSystem({chlorideWithAcidForm(), zinc(), sodium()});
  // The pack is built before the solution is filled in, so the values checked below can only have
  // been read by bindSystemPack.
  CalculatorSystemPack pack = makeSystemPack(system.chemSystem, system.calcProps, analytes({"Cl"}), true);
  fillSolution(*system.calcProps);
  // System order: Zn 0, Na 1, Cl 2; the analyte sits at a tiny concentration in the BGE.
  const Owned<RealVec> bge = concentrations(system, {1.0, 2.0, 1e-13});
  const Owned<RealVec> sample = concentrations(system, {1.5, 2.5, 0.1});

  bindSystemPack(pack, *bge, *sample);

  for (const CalculatorIonicForm *form : pack.ionicForms) {
    const size_t idx = form->ionicConcentrationIndex;
    EXPECT_EQ(form->mobility, 100.0 + idx) << form->name;
    // Any form containing the analyte is bound with zero concentration, whatever the solution
    // holds at its index, but it keeps its real mobility.
    EXPECT_EQ(form->concentration, form->containsAnalyte ? 0.0 : 10.0 + idx) << form->name;
  }
  EXPECT_EQ(findForm(pack, "H3O+")->concentration, 10.0);
  EXPECT_EQ(findForm(pack, "OH-")->mobility, 101.0);
  EXPECT_EQ(findForm(pack, "Zn(2)Cl(-1)")->concentration, 0.0);
  EXPECT_EQ(findForm(pack, "Zn(2)Cl(-1)")->mobility, 100.0 + findForm(pack, "Zn(2)Cl(-1)")->ionicConcentrationIndex);

  // Chloride's 1e-13 in the BGE becomes exactly 0.0, while its sample concentration of 0.1 is
  // kept. The other constituents pass through unchanged.
  const std::vector<std::pair<double, double>> expected = {{1.0, 1.5}, {2.0, 2.5}, {0.0, 0.1}};
  for (size_t pos = 0; pos < pack.constituents.size(); pos++) {
    EXPECT_EQ(pack.constituents[pos].concentrationBGE, expected[pos].first) << pack.constituents[pos].name;
    EXPECT_EQ(pack.constituents[pos].concentrationSample, expected[pos].second) << pack.constituents[pos].name;
  }
}

// Mobility is looked up before concentration. With both maps replaced the mobility message
// therefore appears, and reaching the concentration message needs a valid mobility map.
TEST(CalculatorSystemPack, BindingFailsForAFormWithoutIndex)
{
  const TestSystem system = makeTestSystem({aceticAcidRounded()});
  const TestSystem other = makeTestSystem({sodium()});
  const Owned<RealVec> bge = concentrations(system, {10.0});
  fillSolution(*system.calcProps);

  struct Case {
    bool concentrationMapOnly;
    const char *message;
  };
  for (const Case &c : {Case{false, "Cannot find ionic form mobility index"},
                        Case{true, "Cannot find ionic form concentration index"}}) {
    // A fresh pack for each case keeps a mobility bound in one from showing up in the other.
    CalculatorSystemPack pack = makeSystemPack(system.chemSystem, system.calcProps, analytes({}), false);
    // A system whose maps know none of the acid's forms.
    QORVET::Tarvex::ChemicalSystem broken = *system.chemSystem;
    broken.ionicConcentrationsByName = other.chemSystem->ionicConcentrationsByName;
    if (!c.concentrationMapOnly)
      broken.ionicMobilitiesByName = other.chemSystem->ionicMobilitiesByName;
    // Names are looked up through the pack's own system pointer, so redirecting it is enough; the
    // properties still come from the intact system.
    pack.chemSystem = &broken;

    // A try block replaces EXPECT_THROW because the error code and the message are both checked;
    // ADD_FAILURE reports the case where nothing is thrown.
    try {
      bindSystemPack(pack, *bge, *bge);
      ADD_FAILURE() << "binding succeeded";
    } catch (const CalculationException &ex) {
      EXPECT_EQ(ex.errorCode(), E_INTERNAL_ERROR);
      EXPECT_STREQ(ex.what(), c.message);
    }
    // The mobility of the failing form is bound when only its concentration has no index.
    EXPECT_EQ(pack.ionicForms[0]->mobility, c.concentrationMapOnly ? 102.0 : -1.0);
    // Neither case gets as far as writing a concentration, so the unbound marker remains. The
    // 102.0 expected above is 100 plus the anion's index 2.
    EXPECT_EQ(pack.ionicForms[0]->concentration, -1.0);
  }
}
