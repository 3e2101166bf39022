/*
 * Converts a composition into the records and vectors that the libraries take. The input tree is
 * built from the top down: constituent, complex form, ligand group, ligand form. New objects sit
 * in handles until push_back has stored the record that points to them; then the handles let go,
 * as the tree owns them. A null from a factory or a failing code becomes an exception, and the
 * handles and the root handle free what was built so far. The concentration vector is made
 * separately, from the constituents of a finished chemical system, because these give the index of
 * each value.
 */
#include "libraryinput.h"

#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/retcode.h>

#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>

#include "gdmconstituentcomplexations.h"

using namespace QORVET;
using namespace QORVET::Tarvex;

namespace {

using FixedStringHandle = Owned<FixedString>;

/*! \p object, which a library factory returns null when it cannot allocate it. */
template <typename T> T *made(T *object)
{
  // Turning null into an exception here lets callers dereference the result without a check of
  // their own.
  if (object == nullptr)
    throw std::bad_alloc();
  return object;
}

/*! Checks the code of a library vector's push_back or resize. */
void stored(const RetCode code)
{
  if (code == OK)
    return;
  // Running out of memory keeps its own exception type; the other failure codes become a
  // logic_error with the library's text.
  if (code == E_NO_MEMORY)
    throw std::bad_alloc();
  throw std::logic_error(errorToString(code));
}

/*! The record that just entered a vector owns what the handles held. */
template <typename... Handles> void handOver(Handles &...handles) noexcept { (handles.release(), ...); }

FixedStringHandle toFixedString(const std::string &text)
{
  return FixedStringHandle(made(createFixedString(text.c_str())));
}

// Any type other than NUCLEUS maps to LIGAND.
Tarvex::ConstituentType toLibraryType(const gdm::ConstituentType type) noexcept
{
  return type == gdm::ConstituentType::NUCLEUS ? Tarvex::NUCLEUS : Tarvex::LIGAND;
}

// Every record enters its vector with all its members made, and a vector enters the tree before
// it is filled, so releaseInputData can free whatever part of the tree exists when memory runs out.

void appendComplexForm(InCFVec &complexForms, const int32_t nucleusCharge)
{
  Owned<InLGVec> ligandGroups(made(createInLGVec(1)));
  // If push_back fails, stored throws while the handle still owns the group vector, so the vector
  // is freed. Releasing it before this line would leak it on failure.
  stored(complexForms.push_back(InComplexForm{nucleusCharge, ligandGroups.get()}));
  handOver(ligandGroups);
}

// Returns the new group's still empty ligand vector. The tree owns it already, so the caller fills
// it without taking ownership.
InLFVec &appendLigandGroup(InLGVec &ligandGroups)
{
  Owned<InLFVec> ligands(made(createInLFVec(1)));
  stored(ligandGroups.push_back(InLigandGroup{ligands.get()}));
  return *ligands.release();
}

void appendLigandForm(InLFVec &ligands, const std::string &ligandName, const int32_t charge,
                      const gdm::ComplexForm &form)
{
  FixedStringHandle name = toFixedString(ligandName);
  RealVecHandle pBs = toRealVec(form.pBs());
  RealVecHandle mobilities = toRealVec(form.mobilities());
  // The count is taken from the pBs, so it agrees with the vector passed beside it.
  const auto maxCount = static_cast<uint32_t>(form.pBs().size());
  stored(ligands.push_back(InLigandForm{name.get(), charge, maxCount, pBs.get(), mobilities.get()}));
  handOver(name, pBs, mobilities);
}

/*! Charges run in 64 bits, since both extreme 32-bit charges are legal bounds. */
void appendComplexForms(InCFVec &complexForms, const gdm::GDM &composition, const gdm::GDM::const_iterator nucleus)
{
  const gdm::FoundComplexations ligands = gdm::findComplexations(composition, nucleus);
  const gdm::ChargeInterval &nucleusCharges = nucleus->physicalProperties().charges();
  // With a 32-bit counter and a high bound of 2147483647, the increment after the last charge
  // would overflow.
  for (int64_t i = nucleusCharges.low(); i <= nucleusCharges.high(); ++i) {
    const auto nucleusCharge = static_cast<int32_t>(i);
    for (const auto &[ligand, complexation] : ligands) {
      const gdm::ChargeInterval &ligandCharges = ligand->physicalProperties().charges();
      for (int64_t j = ligandCharges.low(); j <= ligandCharges.high(); ++j) {
        const auto ligandCharge = static_cast<int32_t>(j);
        const auto form = complexation.find(gdm::ChargeCombination{nucleusCharge, ligandCharge});
        if (form == complexation.end())
          continue;
        // Nucleus charges ascend, so a lower charge in the last record means that this one has no
        // record yet. With charges 0 to 2 and forms at 0 and 2, records are made for 0 and 2 and
        // none for 1. Further ligands at charge 2 find that record at the back and add their
        // groups to it.
        if (complexForms.size() == 0 || complexForms.back().nucleusCharge < nucleusCharge)
          appendComplexForm(complexForms, nucleusCharge);
        InLFVec &group = appendLigandGroup(*complexForms.back().ligandGroups);
        appendLigandForm(group, ligand->name(), ligandCharge, form->second);
      }
    }
  }
}

void appendConstituent(InConstituentVec &input, const gdm::GDM &composition, const gdm::GDM::const_iterator constituent)
{
  const gdm::PhysicalProperties &properties = constituent->physicalProperties();
  const bool isNucleus = constituent->type() == gdm::ConstituentType::NUCLEUS;

  FixedStringHandle name = toFixedString(constituent->name());
  RealVecHandle pKas = toRealVec(properties.pKas());
  RealVecHandle mobilities = toRealVec(properties.mobilities());
  // A nucleus without complexations still gets its (empty) vector, a ligand none.
  Owned<InCFVec> complexForms(isNucleus ? made(createInCFVec(0)) : nullptr);
  stored(input.push_back(InConstituent{toLibraryType(constituent->type()), name.get(), properties.charges().low(),
                                       properties.charges().high(), pKas.get(), mobilities.get(), complexForms.get(),
                                       properties.viscosityCoefficient()}));
  handOver(name, pKas, mobilities);

  // The input record owns this vector since the push_back above, so the handle must let go before
  // filling starts, which can throw. Otherwise both the handle and the tree would free it. For a
  // ligand the pointer is null and is not used.
  InCFVec *const held = complexForms.release();
  if (isNucleus)
    appendComplexForms(*held, composition, constituent);
}

} // namespace

InConstituentVecHandle makeInConstituentVec(const gdm::GDM &composition)
{
  InConstituentVecHandle input(made(createInConstituentVec(composition.size())));
  for (auto it = composition.begin(); it != composition.end(); ++it)
    appendConstituent(*input, composition, it);
  return input;
}

RealVecHandle makeConcentrationsRealVec(const gdm::GDM &composition, const ConstituentVec &constituents)
{
  RealVecHandle concentrations(made(createRealVec(constituents.size())));
  // The loop assigns by index and not in sequence, so the elements must exist beforehand.
  stored(concentrations->resize(constituents.size()));
  for (size_t i = 0; i < constituents.size(); ++i) {
    const Tarvex::Constituent &constituent = *constituents.at(i);
    // The two sides are matched by name; the position in the chemical system's vector says nothing
    // about the position in the composition.
    const auto it = composition.find(constituent.name->c_str());
    if (it == composition.end())
      throw std::logic_error("Chemical system holds a constituent that the composition does not");
    (*concentrations)[constituent.analyticalConcentrationIndex] = composition.concentrations(it).at(0);
  }
  return concentrations;
}

// Copies the values in order; an empty input gives an empty vector, not null.
RealVecHandle toRealVec(const std::vector<double> &values)
{
  RealVecHandle vec(made(createRealVec(values.size())));
  for (const double value : values)
    stored(vec->push_back(value));
  return vec;
}
