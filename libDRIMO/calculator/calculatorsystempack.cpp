/*
 * Builds the ordered constituents and ionic forms that number the model's rows and columns, then
 * fills them with concentrations and mobilities. makeSystemPack sorts the constituents, turns
 * their forms into shared entries through packForm and puts the two water forms last.
 * bindSystemPack later finds the ordinary forms by name and the water forms by their place at the
 * end, so the form order must not change in between. The pack holds its forms as raw pointers, and
 * the move operations and deleteOwnForms together see to it that each is deleted once.
 */
#include "calculator/calculatorsystempack.h"

#include <cassert>
#include <memory>
#include <utility>

#include <libQORVETShared/retcode.h>

#include "calculator/calculationexception.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

using Tarvex::Constituent;
using Tarvex::IonicForm;

// An empty pack, useful as the target of a move assignment; it has no forms and no calculated
// properties, so it cannot be bound.
CalculatorSystemPack::CalculatorSystemPack() noexcept
    : chemSystem(nullptr), calcProps(nullptr), baseConductivity(-1.0), ionicFormsMoved(false)
{
}

// Ownership of the forms starts here: they must have been created with new and belong to no other
// pack, because the destructor deletes them.
CalculatorSystemPack::CalculatorSystemPack(std::vector<CalculatorConstituent> constituents,
                                           std::vector<CalculatorIonicForm *> ionicForms,
                                           const Tarvex::ChemicalSystem *chemSystem,
                                           Tarvex::CalculatedProperties *calcProps) noexcept
    : constituents(std::move(constituents)),
      ionicForms(std::move(ionicForms)),
      chemSystem(chemSystem),
      calcProps(calcProps),
      baseConductivity(-1.0),
      ionicFormsMoved(false)
{
}

CalculatorSystemPack::CalculatorSystemPack(CalculatorSystemPack &&other) noexcept
    : constituents(std::move(other.constituents)),
      ionicForms(std::move(other.ionicForms)),
      chemSystem(other.chemSystem),
      calcProps(other.calcProps),
      baseConductivity(other.baseConductivity),
      ionicFormsMoved(false)
{
  // The source ends up with no constituents and no forms. That is also why the target can set its
  // own flag to false without looking at the source's: a pack that was moved from has nothing left
  // to hand over.
  other.constituents.clear();
  other.ionicForms.clear();
  other.ionicFormsMoved = true;
}

CalculatorSystemPack &CalculatorSystemPack::operator=(CalculatorSystemPack &&other) noexcept
{
  // Without this check a self-move would delete the forms and then go on with an emptied list.
  if (this == &other)
    return *this;

  // The old forms have to be deleted before the vector is overwritten, since it holds the pointers
  // that own them.
  deleteOwnForms();
  constituents = std::move(other.constituents);
  ionicForms = std::move(other.ionicForms);
  chemSystem = other.chemSystem;
  calcProps = other.calcProps;
  baseConductivity = other.baseConductivity;
  ionicFormsMoved = false;

  other.constituents.clear();
  other.ionicForms.clear();
  other.ionicFormsMoved = true;
  return *this;
}

CalculatorSystemPack::~CalculatorSystemPack() noexcept
{
  deleteOwnForms();
}

// The constituents' form lists still hold the deleted pointers afterwards, so a caller must
// replace or destroy the constituents next, as the move assignment and the destructor do.
void CalculatorSystemPack::deleteOwnForms() noexcept
{
  if (!ionicFormsMoved) {
    for (const CalculatorIonicForm *form : ionicForms)
      delete form;
  }
  ionicForms.clear();
}

namespace {

using Ordering = std::vector<const Constituent *>;

// Returns the position in model order, not the system's own index, by a linear search on the name.
uint32_t ligandPosition(const Ordering &ordering, const FixedString &ligandName)
{
  for (size_t pos = 0; pos < ordering.size(); pos++) {
    if (*ordering[pos]->name == ligandName)
      return static_cast<uint32_t>(pos);
  }
  throw CalculationException("Ligand index not found", E_INTERNAL_ERROR);
}

// The name is the identity of a form: two forms with equal names become one entry in the pack.
CalculatorIonicForm *findForm(const CalculatorSystemPack &pack, const std::string &name) noexcept
{
  for (CalculatorIonicForm *form : pack.ionicForms) {
    if (form->name == name)
      return form;
  }
  return nullptr;
}

/*! Appends a new form to the pack, which owns it from then on. */
CalculatorIonicForm *appendForm(CalculatorSystemPack &pack, std::unique_ptr<CalculatorIonicForm> form)
{
  // The pointer is stored before release(), so if push_back throws, the unique_ptr still frees the
  // form.
  pack.ionicForms.push_back(form.get());
  return form.release();
}

/*!
 * The pack's form for \p form of the constituent at position \p creator: made on first sight,
 * shared when another constituent's list already brought it in.
 */
CalculatorIonicForm *packForm(CalculatorSystemPack &pack, const IonicForm &form, const uint32_t creator,
                              const bool creatorIsAnalyte, const Ordering &ordering,
                              const IsAnalytePredicate &isAnalyte)
{
  bool containsAnalyte = creatorIsAnalyte;
  std::vector<CalculatorIonicForm::Ligand> ligands;
  // Walks from the outermost step through the ancestors and stops at a form without a ligand. If
  // the form adds ligand 4 once, its ancestor adds ligand 3 twice and the creator is at 0, the
  // list becomes {4, 1}, {3, 2}, {0, 1}.
  for (const IonicForm *step = &form; step != nullptr && step->ligand != nullptr; step = step->ancestor) {
    const uint32_t position = ligandPosition(ordering, *step->ligand->name);
    if (isAnalyte(step->ligand->name->c_str()))
      containsAnalyte = true;
    ligands.push_back({position, step->ligandCount});
  }
  ligands.push_back({creator, 1});

  std::string name = form.name->c_str();
  // An existing form keeps the ligand list of its first creator, and the one just built is
  // dropped. Nuclei precede ligands in the ordering, so a complex is first met through its
  // nucleus, which the walk over the ligands does not add.
  if (CalculatorIonicForm *existing = findForm(pack, name))
    return existing;

  // The size before appending is the index the form will get, which keeps globalIFIdx equal to its
  // position.
  const auto position = static_cast<uint32_t>(pack.ionicForms.size());
  return appendForm(pack, std::make_unique<CalculatorIonicForm>(std::move(name), form.totalCharge, &form,
                                                                static_cast<uint32_t>(form.ionicConcentrationIndex),
                                                                position, std::move(ligands), containsAnalyte));
}

void appendWaterForm(CalculatorSystemPack &pack, const char *name, const int32_t totalCharge,
                     const IonicForm *systemForm, const uint32_t ionicConcentrationIndex)
{
  const auto position = static_cast<uint32_t>(pack.ionicForms.size());
  appendForm(pack, std::make_unique<CalculatorIonicForm>(name, totalCharge, systemForm, ionicConcentrationIndex,
                                                         position, std::vector<CalculatorIonicForm::Ligand>{},
                                                         false));
}

/*! A water form is bound from the system's H+ (0) or OH- (1), which have no names to look up. */
void bindWaterForm(CalculatorIonicForm &form, const Tarvex::CalculatedProperties &calcProps,
                   const size_t systemIndex) noexcept
{
  form.mobility = calcProps.ionicMobilities->at(systemIndex);
  form.concentration = calcProps.ionicConcentrations->at(systemIndex);
}

// The lookup writes the index through its reference argument, and the value is used only after the
// call has returned OK; the failure text becomes the exception's message.
uint32_t formIndex(const Tarvex::ConcentrationSKMap &indices, const std::string &name, const char *failure)
{
  uint32_t index = 0;
  if (indices.at(index, name.c_str()) != ::QORVET::OK)
    throw CalculationException(failure, E_INTERNAL_ERROR);
  return index;
}

} // namespace

// Two lists filled in one pass keep the system order within each group: ligand A, nucleus B,
// ligand C, nucleus D becomes B, D, A, C.
std::vector<const Constituent *> tarvexToDRIMOOrdering(const ChemicalSystemPtr &chemSystem)
{
  const Tarvex::ConstituentVec &constituents = *chemSystem->constituents;
  Ordering ordering;
  Ordering ligands;
  ordering.reserve(constituents.size());
  for (size_t idx = 0; idx < constituents.size(); idx++) {
    const Constituent *constituent = constituents.at(idx);
    if (constituent->ctype == Tarvex::LIGAND)
      ligands.push_back(constituent);
    else
      ordering.push_back(constituent);
  }
  ordering.insert(ordering.end(), ligands.cbegin(), ligands.cend());
  return ordering;
}

CalculatorSystemPack makeSystemPack(const ChemicalSystemPtr &chemSystem, const CalculatedPropertiesPtr &calcProps,
                                    const IsAnalytePredicate &isAnalyte, const bool allForms)
{
  const Ordering ordering = tarvexToDRIMOOrdering(chemSystem);
  const Tarvex::IonicFormVec &systemForms = *chemSystem->ionicForms;

  // The forms belong to the pack from the moment they are made, so a failure frees them.
  CalculatorSystemPack pack({}, {}, chemSystem.get(), calcProps.get());
  pack.constituents.reserve(ordering.size());
  // The system's list includes H+ and OH- and so bounds the number of forms; reserving only avoids
  // reallocation.
  pack.ionicForms.reserve(systemForms.size());

  for (size_t position = 0; position < ordering.size(); position++) {
    const Constituent &constituent = *ordering[position];
    std::string name = constituent.name->c_str();
    const bool analyte = isAnalyte(name);

    std::vector<CalculatorIonicForm *> forms;
    const Tarvex::IonicFormVec &ownForms = *constituent.ionicForms;
    for (size_t idx = 0; idx < ownForms.size(); idx++) {
      const IonicForm &form = *ownForms.at(idx);
      // Only the form is skipped. The constituent is still added, perhaps with an empty list, so
      // constituent positions agree between both kinds of pack while form positions can differ.
      if (form.totalCharge == 0 && !allForms)
        continue;
      forms.push_back(packForm(pack, form, static_cast<uint32_t>(position), analyte, ordering, isAnalyte));
    }
    pack.constituents.emplace_back(std::move(name), std::move(forms), &constituent, analyte);
  }

  // The water forms must come last, H3O+ before OH-, because bindSystemPack finds them by
  // position; the system's list is expected to start with H+ and OH- in the same order.
  appendWaterForm(pack, "H3O+", 1, systemForms.at(0), 0);
  appendWaterForm(pack, "OH-", -1, systemForms.at(1), 1);

  return pack;
}

void bindSystemPack(CalculatorSystemPack &pack, const RealVec &concentrationsBGE, const RealVec &concentrationsSample)
{
  // With fewer than two forms the unsigned subtraction below would wrap around. With 12 forms, 0
  // to 9 are looked up by name, and 10 and 11 are the water forms.
  assert(pack.ionicForms.size() >= 2);
  const Tarvex::ChemicalSystem &chemSystem = *pack.chemSystem;
  const Tarvex::CalculatedProperties &calcProps = *pack.calcProps;
  const size_t regularFormCount = pack.ionicForms.size() - 2;

  for (size_t idx = 0; idx < regularFormCount; idx++) {
    CalculatorIonicForm &form = *pack.ionicForms[idx];
    // Mobilities and concentrations have separate name maps, so an index from one must not be used
    // in the other. An analyte's form needs a mobility entry too, but its concentration is never
    // looked up.
    form.mobility = calcProps.ionicMobilities->at(
      formIndex(*chemSystem.ionicMobilitiesByName, form.name, "Cannot find ionic form mobility index"));
    // An analyte is not part of the BGE the model perturbs.
    form.concentration = form.containsAnalyte
                           ? 0.0
                           : calcProps.ionicConcentrations->at(formIndex(*chemSystem.ionicConcentrationsByName,
                                                                         form.name,
                                                                         "Cannot find ionic form concentration index"));
  }
  bindWaterForm(*pack.ionicForms[regularFormCount], calcProps, 0);
  bindWaterForm(*pack.ionicForms[regularFormCount + 1], calcProps, 1);

  for (CalculatorConstituent &constituent : pack.constituents) {
    // The vectors follow the system's index, not the pack position, which changed when the ligands
    // were moved to the end.
    const size_t idx = constituent.constituent->analyticalConcentrationIndex;
    constituent.concentrationSample = concentrationsSample.at(idx);
    constituent.concentrationBGE = constituent.isAnalyte ? 0.0 : concentrationsBGE.at(idx);
  }
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
