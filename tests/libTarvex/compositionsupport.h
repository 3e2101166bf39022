/*
 * Builds, flattens and checks chemical systems for the tests that include it. BuiltComposition
 * runs makeComposition on an input and releases the result, while the name functions and entries
 * turn library containers into standard ones that GoogleTest can compare and print.
 * fillWithGarbage and expectEmpty work as a pair around a refused call: the first spoils the
 * records and the second shows that they were reset. expectConsistent is the counterpart for a
 * successful build.
 */
#ifndef ZLX_TESTS_TARVEX_COMPOSITIONSUPPORT_H
#define ZLX_TESTS_TARVEX_COMPOSITIONSUPPORT_H

// Helpers for the tests of built chemical systems.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <libQORVETShared/owned.h>
#include <libTarvex/chemicalsystem.h>

namespace testing_support {

/*! A built system with its calculated properties, released when it goes out of scope. */
struct BuiltComposition {
  QORVET::Tarvex::ChemicalSystem system{};
  QORVET::Tarvex::CalculatedProperties properties{};
  // Must stay below the two records. Its initialiser calls makeComposition, which fills them, and
  // a record declared later would be cleared again afterwards, losing its pointers.
  QORVET::RetCode code;

  // A failure is only stored, so a test has to check code before it reads the system.
  explicit BuiltComposition(const QORVET::Tarvex::InConstituentVec *input)
      : code(QORVET::Tarvex::makeComposition(system, properties, input))
  {
  }
  ~BuiltComposition()
  {
    // Also runs after a failed build, when the records are empty and there is nothing to free.
    QORVET::Tarvex::releaseCalculatedProperties(properties);
    QORVET::Tarvex::releaseChemicalSystem(system);
  }
  // A copy would hold the same pointers, and both destructors would release them.
  BuiltComposition(const BuiltComposition &) = delete;
  BuiltComposition &operator=(const BuiltComposition &) = delete;
};

/*! Name of a form; H+ and OH- have none of their own. */
inline std::string formName(const QORVET::Tarvex::IonicForm &form)
{
  switch (form.ifType) {
  case QORVET::Tarvex::H:
    return "H+";
  case QORVET::Tarvex::OH:
    return "OH-";
  default:
    // Forms of constituents have a name. The cases above must catch the water ions first, since
    // their name is null.
    return form.name->c_str();
  }
}

// Keeps the order of the list, so comparing the result checks positions as well as names.
inline std::vector<std::string> formNames(const QORVET::Tarvex::IonicFormVec &forms)
{
  std::vector<std::string> names;
  for (size_t idx = 0; idx < forms.size(); ++idx)
    names.push_back(formName(*forms.elem(idx)));
  return names;
}

inline std::vector<std::string> constituentNames(const QORVET::Tarvex::ConstituentVec &constituents)
{
  std::vector<std::string> names;
  for (size_t idx = 0; idx < constituents.size(); ++idx)
    names.push_back(constituents.elem(idx)->name->c_str());
  return names;
}

// The sorted result makes the comparison independent of the order in which the library map is
// walked.
inline std::map<std::string, uint32_t> entries(const QORVET::Tarvex::ConcentrationSKMap &map)
{
  std::map<std::string, uint32_t> result;
  // The iterator belongs to the caller, and Owned releases it on return.
  const QORVET::Owned<QORVET::SKMapIterator<uint32_t>> it(map.begin());
  // Here hasNext() tells whether there is an entry at the current position, so key and value are
  // read before next() moves on.
  for (; it->hasNext(); it->next())
    result.emplace(it->key(), it->value());
  return result;
}

inline void expectEmpty(const QORVET::Tarvex::ChemicalSystem &system,
                        const QORVET::Tarvex::CalculatedProperties &properties)
{
  EXPECT_EQ(system.constituents, nullptr);
  EXPECT_EQ(system.ionicForms, nullptr);
  EXPECT_EQ(system.analyticalConcentrationsByName, nullptr);
  EXPECT_EQ(system.effectiveMobilitiesByName, nullptr);
  EXPECT_EQ(system.ionicConcentrationsByName, nullptr);
  EXPECT_EQ(system.ionicMobilitiesByName, nullptr);
  EXPECT_EQ(properties.ionicConcentrations, nullptr);
  EXPECT_EQ(properties.ionicMobilities, nullptr);
  EXPECT_EQ(properties.effectiveMobilities, nullptr);
  EXPECT_EQ(properties.ionicStrength, 0.0);
  EXPECT_EQ(properties.conductivity, 0.0);
}

/*! Records whose members point nowhere, to show that a call overwrites them without using them. */
inline void fillWithGarbage(QORVET::Tarvex::ChemicalSystem &system, QORVET::Tarvex::CalculatedProperties &properties)
{
  using namespace QORVET::Tarvex;
  // Not null, so code that checks for null before freeing would still try to use it and most
  // likely crash.
  const uintptr_t nowhere = 0x10;
  system = {reinterpret_cast<ConstituentVec *>(nowhere),     reinterpret_cast<IonicFormVec *>(nowhere),
            reinterpret_cast<ConcentrationSKMap *>(nowhere), reinterpret_cast<ConcentrationSKMap *>(nowhere),
            reinterpret_cast<ConcentrationSKMap *>(nowhere), reinterpret_cast<ConcentrationSKMap *>(nowhere)};
  // The two numbers differ from zero so that expectEmpty can tell a reset from a value left alone.
  properties = {reinterpret_cast<QORVET::RealVec *>(nowhere), reinterpret_cast<QORVET::RealVec *>(nowhere),
                reinterpret_cast<QORVET::RealVec *>(nowhere), 1.5, 2.5};
}

inline bool listsForm(const QORVET::Tarvex::IonicFormVec &forms, const QORVET::Tarvex::IonicForm *form)
{
  for (size_t idx = 0; idx < forms.size(); ++idx) {
    // Compares addresses, because a constituent's list must point to the system's own form and not
    // to an equal copy.
    if (forms.elem(idx) == form)
      return true;
  }
  return false;
}

/*!
 * What every built system must satisfy: indices are positions, the maps agree with them, every
 * form is listed by its constituent, and each complex carries one more ligand than its ancestor.
 */
inline void expectConsistent(const QORVET::Tarvex::ChemicalSystem &system)
{
  using namespace QORVET::Tarvex;
  const IonicFormVec &forms = *system.ionicForms;
  // A failed assertion leaves only this helper; the calling test goes on.
  ASSERT_GE(forms.size(), 2u);
  EXPECT_EQ(forms.elem(0)->ifType, H);
  EXPECT_EQ(forms.elem(1)->ifType, OH);

  for (size_t idx = 0; idx < forms.size(); ++idx) {
    const IonicForm &form = *forms.elem(idx);
    SCOPED_TRACE(formName(form));
    EXPECT_EQ(form.ionicConcentrationIndex, idx);
    EXPECT_EQ(form.ionicMobilityIndex, idx);
    // The water ions have no name, nucleus or map entry to check.
    if (form.ifType != CONSTITUENT)
      continue;
    EXPECT_EQ((*system.ionicConcentrationsByName)[form.name->c_str()], idx);
    EXPECT_EQ((*system.ionicMobilitiesByName)[form.name->c_str()], idx);
    EXPECT_TRUE(listsForm(*form.nucleus->ionicForms, &form));
    if (form.ancestor == nullptr)
      continue;
    // For Zn(2)Cl(-1)2 this is 1 + (-1) = 0.
    EXPECT_EQ(form.totalCharge, form.ancestor->totalCharge + form.ligandCharge);
    EXPECT_EQ(form.nucleus, form.ancestor->nucleus);
    EXPECT_EQ(form.nucleusCharge, form.ancestor->nucleusCharge);
    EXPECT_TRUE(listsForm(*form.ligand->ionicForms, &form));
    // The last entry describes the ligand added last, which is the one the form itself names.
    const ContainedLigandIonicForm &added = form.containedLigandIFs->back();
    EXPECT_EQ(added.ligand, form.ligand);
    EXPECT_EQ(added.charge, form.ligandCharge);
  }
  // Two forms of the same name would share one entry and make the map too small. Zinc with
  // chloride has 7 forms and therefore 5 entries.
  EXPECT_EQ(entries(*system.ionicConcentrationsByName).size(), forms.size() - 2);

  const ConstituentVec &constituents = *system.constituents;
  for (size_t idx = 0; idx < constituents.size(); ++idx) {
    const Constituent &constituent = *constituents.elem(idx);
    // Constituents count from 0 by themselves, without the shift of two that the water ions cause
    // among the forms.
    EXPECT_EQ(constituent.analyticalConcentrationIndex, idx);
    EXPECT_EQ(constituent.effectiveMobilityIndex, idx);
    EXPECT_EQ((*system.analyticalConcentrationsByName)[constituent.name->c_str()], idx);
    EXPECT_EQ((*system.effectiveMobilitiesByName)[constituent.name->c_str()], idx);
  }
}

} // namespace testing_support

#endif // ZLX_TESTS_TARVEX_COMPOSITIONSUPPORT_H
