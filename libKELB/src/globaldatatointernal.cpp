/*
 * Turns the constituents and ionic forms of a chemical system into linked ligand, nucleus and form
 * records. Control runs from globalDataToInternal() through fillRecords() to addLigand() and
 * addNucleus(), which append to one shared ContextRecords. Ligands go in first, because a complex
 * finds its ligand form by searching the records made so far. Records are held by unique_ptr and
 * point at one another with raw pointers, so moving an owner into its container leaves those links
 * valid. NO_INDEX marks a link that is absent or was not found.
 */
#include "globaldatatointernal.h"

#include <cmath>
#include <cstring>
#include <limits>

#include "kelbreal.h"

namespace QORVET {
namespace KELB {

namespace {

using Tarvex::Constituent;
using Tarvex::IonicForm;

// A null name matches nothing, not even another null; \p text must not be null.
bool sameName(const FixedString *name, const char *text) noexcept
{
  return name != nullptr && std::strcmp(name->c_str(), text) == 0;
}

template <typename KELBReal>
std::vector<KELBReal> pKasOf(const Constituent &constituent)
{
  // One pKa lies between each two neighbouring charges, so a range of -2 to 0 gives 0 - (-2) = 2
  // values and a single charge gives none. The subtraction is done in 64 bits so that a wide range
  // cannot overflow.
  const auto count = static_cast<size_t>(static_cast<int64_t>(constituent.chargeHigh) - constituent.chargeLow);
  std::vector<KELBReal> pKas;
  pKas.reserve(count);
  for (size_t k = 0; k < count; ++k)
    pKas.emplace_back(constituent.pKas->elem(k));
  return pKas;
}

/*! A ligand or nucleus record with the name, charge range, analytical index and pKas of \p constituent. */
template <template <typename> class Record, typename KELBReal>
std::unique_ptr<Record<KELBReal>> constituentRecord(const Constituent &constituent)
{
  auto record = std::make_unique<Record<KELBReal>>();
  record->name = constituent.name->c_str();
  record->chargeLow = constituent.chargeLow;
  record->chargeHigh = constituent.chargeHigh;
  record->analyticalConcentrationIndex = constituent.analyticalConcentrationIndex;
  record->pKas = pKasOf<KELBReal>(constituent);
  return record;
}

template <typename KELBReal>
void addLigand(ContextRecords<KELBReal> &records, const Constituent &constituent)
{
  auto ligand = constituentRecord<Ligand, KELBReal>(constituent);

  // The 64-bit counter can step past chargeHigh even when that is the largest 32-bit value, so the
  // loop ends.
  for (int64_t charge = constituent.chargeLow; charge <= constituent.chargeHigh; ++charge) {
    auto lIF = std::make_unique<LigandIonicForm<KELBReal>>();
    lIF->name = ligand->name + "(" + std::to_string(charge) + ")";
    lIF->base = ligand.get();
    // Taken before the push below, so it is the position this form gets in allLigandIFs;
    // makeComplexForm() indexes that array with it.
    lIF->index = records.allLigandIFs.size();
    lIF->charge = static_cast<int32_t>(charge);
    // The raw pointer has to be taken before the next line moves the ownership away and empties
    // lIF.
    ligand->ionicForms.push_back(lIF.get());
    records.allLigandIFs.push_back(std::move(lIF));
  }
  records.allLigands.push_back(std::move(ligand));
}

template <typename KELBReal>
std::unique_ptr<Form<KELBReal>> makePlainForm(const IonicForm &ionicForm)
{
  auto form = std::make_unique<Form<KELBReal>>();
  form->name = ionicForm.name->c_str();
  form->totalCharge = ionicForm.totalCharge;
  form->ligandIFIdx = NO_INDEX;
  form->myIdx = 0;
  form->ancestorIdx = NO_INDEX;
  form->ancestorGlobalIdx = NO_INDEX;
  // A plain form has no complexation constant; NaN is also what makeComplexForm() tests for to
  // detect a missing one.
  form->pB = std::numeric_limits<double>::quiet_NaN();
  return form;
}

template <typename KELBReal>
size_t findLigandIF(const ContextRecords<KELBReal> &records, const IonicForm &complex)
{
  if (complex.ligand == nullptr)
    return NO_INDEX;
  for (const auto &lIF : records.allLigandIFs) {
    // Both charge and ligand name must agree, since all charge forms of one ligand share the same
    // base record.
    if (lIF->charge == complex.ligandCharge && sameName(complex.ligand->name, lIF->base->name.c_str()))
      return lIF->index;
  }
  return NO_INDEX;
}

// Looks only among forms already built for the same nucleus charge, so an ancestor must come
// before its complexes. The result is a position within that charge group, not within allForms.
template <typename KELBReal>
size_t findAncestorInCharge(const std::vector<const Form<KELBReal> *> &chargeForms, const IonicForm &complex)
{
  if (complex.ancestor == nullptr)
    return NO_INDEX;
  for (size_t idx = 0; idx < chargeForms.size(); ++idx) {
    if (sameName(complex.ancestor->name, chargeForms[idx]->name.c_str()))
      return idx;
  }
  return NO_INDEX;
}

// Position among the system's forms after H+ and OH-; for a nucleus form this is also its
// position in allForms.
size_t findAncestorGlobally(const Tarvex::IonicFormVec &ionicForms, const IonicForm &complex)
{
  if (complex.ancestor == nullptr || complex.ancestor->name == nullptr)
    return NO_INDEX;
  // Elements 0 and 1 are H+ and OH-, so an ancestor at element 5 gives 3.
  for (size_t idx = 2; idx < ionicForms.size(); ++idx) {
    if (sameName(ionicForms.elem(idx)->name, complex.ancestor->name->c_str()))
      return idx - 2;
  }
  return NO_INDEX;
}

template <typename KELBReal>
RetCode makeComplexForm(std::unique_ptr<Form<KELBReal>> &form, const ContextRecords<KELBReal> &records,
                        const std::vector<const Form<KELBReal> *> &chargeForms,
                        const Tarvex::IonicFormVec &ionicForms, const IonicForm &complex)
{
  const size_t ligandIFIdx = findLigandIF(records, complex);
  const size_t ancestorIdx = findAncestorInCharge(chargeForms, complex);
  const size_t ancestorGlobalIdx = findAncestorGlobally(ionicForms, complex);

  // Tested ahead of the failed lookups, so a complex lacking both its constant and a link reports
  // E_MISSING_PB. On either error \p form stays null.
  if (std::isnan(complex.pB))
    return E_MISSING_PB;
  if (ligandIFIdx == NO_INDEX || ancestorIdx == NO_INDEX || ancestorGlobalIdx == NO_INDEX)
    return E_INVALID_COMPOSITION;

  const LigandIonicForm<KELBReal> *lIF = records.allLigandIFs[ligandIFIdx].get();
  const uint32_t count = static_cast<uint32_t>(complex.ligandCount);

  form = std::make_unique<Form<KELBReal>>();
  // Starts from the ancestor's ligand list, copied so that the ancestor's own stays unchanged.
  form->ligandsContained = chargeForms[ancestorIdx]->ligandsContained;
  bool counted = false;
  for (auto &contained : form->ligandsContained) {
    if (contained.lIF == lIF) {
      // The count is replaced, not added to: with an ancestor holding 1 of this ligand form and a
      // ligandCount of 2, the entry becomes 2, not 3. A ligand form new to the list gets its own
      // entry after the loop.
      contained.count = count;
      counted = true;
    }
  }
  if (!counted)
    form->ligandsContained.push_back({count, lIF});

  form->name = complex.name->c_str();
  form->totalCharge = complex.totalCharge;
  form->ligandIFIdx = ligandIFIdx;
  // Holds as the position in allForms only because addNucleus() appends this form before it builds
  // another.
  form->myIdx = records.allForms.size();
  form->ancestorIdx = ancestorIdx;
  form->ancestorGlobalIdx = ancestorGlobalIdx;
  form->pB = complex.pB;
  return OK;
}

template <typename KELBReal>
RetCode addNucleus(ContextRecords<KELBReal> &records, const Constituent &constituent,
                   const Tarvex::IonicFormVec &ionicForms)
{
  auto nucleus = constituentRecord<ComplexNucleus, KELBReal>(constituent);

  // The constituent lists its forms grouped by nucleus charge, ascending, each group led by
  // its plain form and every complex after its ancestor.
  const Tarvex::IonicFormVec &ownForms = *constituent.ionicForms;
  // Shared by all charges and never moved back, so each charge continues where the previous group
  // ended.
  size_t cursor = 0;
  for (int64_t charge = constituent.chargeLow; charge <= constituent.chargeHigh; ++charge) {
    std::vector<const Form<KELBReal> *> chargeForms;
    for (; cursor < ownForms.size() && ownForms.elem(cursor)->nucleusCharge == charge; ++cursor) {
      const IonicForm &ionicForm = *ownForms.elem(cursor);
      std::unique_ptr<Form<KELBReal>> form;
      // A form without a list of contained ligand forms is the bare nucleus at this charge.
      if (ionicForm.containedLigandIFs == nullptr) {
        form = makePlainForm<KELBReal>(ionicForm);
      } else {
        const RetCode tRet = makeComplexForm(form, records, chargeForms, ionicForms, ionicForm);
        // Leaving here drops the unfinished nucleus record, while its forms already moved into
        // allForms remain there.
        if (tRet != OK)
          return tRet;
      }
      chargeForms.push_back(form.get());
      records.allForms.push_back(std::move(form));
    }
    // Pushed even when the charge has no forms, so element k always belongs to charge chargeLow +
    // k.
    nucleus->forms.push_back(std::move(chargeForms));
  }
  records.complexNuclei.push_back(std::move(nucleus));
  return OK;
}

template <typename KELBReal>
RetCode fillRecords(ContextRecords<KELBReal> &records, const Tarvex::IonicFormVec &ionicForms,
                    const Tarvex::ConstituentVec &constituents)
{
  records.allLigands.reserve(constituents.size());
  // A separate pass over the ligands lets the constituents come in any order.
  for (size_t idx = 0; idx < constituents.size(); ++idx) {
    const Constituent &constituent = *constituents.elem(idx);
    if (constituent.ctype == Tarvex::LIGAND)
      addLigand(records, constituent);
  }

  records.complexNuclei.reserve(constituents.size());
  for (size_t idx = 0; idx < constituents.size(); ++idx) {
    const Constituent &constituent = *constituents.elem(idx);
    if (constituent.ctype != Tarvex::NUCLEUS)
      continue;
    const RetCode tRet = addNucleus(records, constituent, ionicForms);
    if (tRet != OK)
      return tRet;
  }
  return OK;
}

} // namespace

template <typename KELBReal>
RetCode globalDataToInternal(ContextRecords<KELBReal> &records, const Tarvex::IonicFormVec &ionicForms,
                             const Tarvex::ConstituentVec &constituents)
{
  // Returns before the constituents are looked at, leaving \p records as they were.
  if (ionicForms.size() <= 2)
    return OK; // only H+ and OH-
  return fillRecords(records, ionicForms, constituents);
}

// The template body is visible only in this source file, so other files can link against just the
// real types instantiated here.
template RetCode globalDataToInternal<double>(ContextRecords<double> &, const Tarvex::IonicFormVec &,
                                              const Tarvex::ConstituentVec &);
template RetCode globalDataToInternal<MPReal>(ContextRecords<MPReal> &, const Tarvex::IonicFormVec &,
                                              const Tarvex::ConstituentVec &);

} // namespace KELB
} // namespace QORVET
