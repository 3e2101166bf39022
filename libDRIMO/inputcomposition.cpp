#include "inputcomposition.h"

#include "internal/czesystemexceptions.h"

namespace QORVET {
namespace DRIMO {

namespace {

using Tarvex::InComplexForm;
using Tarvex::InConstituent;
using Tarvex::InConstituentVec;
using Tarvex::InLigandForm;

/*! Whether \p predicate holds for some element of \p vec; a null vector has none. */
template <typename T, typename Predicate>
bool anyOf(const Vec<T> *vec, Predicate &&predicate)
{
  if (vec == nullptr)
    return false;
  for (size_t idx = 0; idx < vec->size(); idx++) {
    if (predicate(vec->at(idx)))
      return true;
  }
  return false;
}

template <typename T, typename Predicate>
bool allOf(const Vec<T> *vec, Predicate &&predicate)
{
  return !anyOf(vec, [&predicate](const T &element) { return !predicate(element); });
}

/*! Whether \p predicate holds for some ligand form of some ligand group of \p complexForm. */
template <typename Predicate>
bool anyLigandForm(const InComplexForm &complexForm, Predicate &&predicate)
{
  return anyOf(complexForm.ligandGroups,
               [&predicate](const Tarvex::InLigandGroup &group) { return anyOf(group.ligands, predicate); });
}

/*! Whether \p predicate holds for every ligand form of every ligand group of \p complexForm. */
template <typename Predicate>
bool allLigandForms(const InComplexForm &complexForm, Predicate &&predicate)
{
  return allOf(complexForm.ligandGroups,
               [&predicate](const Tarvex::InLigandGroup &group) { return allOf(group.ligands, predicate); });
}

const InConstituent *findByName(const InConstituentVec &input, const FixedString &name)
{
  for (size_t idx = 0; idx < input.size(); idx++) {
    if (*input.at(idx).name == name)
      return &input.at(idx);
  }
  return nullptr;
}

bool hasComplexForms(const InConstituent &constituent)
{
  return constituent.complexForms != nullptr && constituent.complexForms->size() > 0;
}

const InComplexForm *findByNucleusCharge(const Tarvex::InCFVec *complexForms, const int32_t nucleusCharge)
{
  if (complexForms == nullptr)
    return nullptr;
  for (size_t idx = 0; idx < complexForms->size(); idx++) {
    if (complexForms->at(idx).nucleusCharge == nucleusCharge)
      return &complexForms->at(idx);
  }
  return nullptr;
}

/*! Every ligand form of the BGE's complex forms is among those of the same nucleus charge in the full entry. */
bool fullEntryHoldsComplexForms(const InConstituent &bge, const InConstituent &full)
{
  return allOf(bge.complexForms, [&full](const InComplexForm &bgeForm) {
    const InComplexForm *fullForm = findByNucleusCharge(full.complexForms, bgeForm.nucleusCharge);
    if (fullForm == nullptr)
      return false;
    return allLigandForms(bgeForm, [fullForm](const InLigandForm &bgeLigand) {
      return anyLigandForm(*fullForm, [&bgeLigand](const InLigandForm &fullLigand) {
        return Tarvex::compareInLigandForms(bgeLigand, fullLigand);
      });
    });
  });
}

/*! A BGE nucleus that complexes nothing in the BGE may complex only analytes in the full input. */
bool complexesOnlyAnalytes(const InConstituent &full, const IsAnalyteMap &isAnalyte)
{
  return allOf(full.complexForms, [&isAnalyte](const InComplexForm &form) {
    return allLigandForms(form, [&isAnalyte](const InLigandForm &ligand) {
      const auto it = isAnalyte.find(ligand.ligandName->c_str());
      return it != isAnalyte.cend() && it->second;
    });
  });
}

bool sameDefinition(const InConstituent &bge, const InConstituent &full, const IsAnalyteMap &isAnalyte)
{
  // A complexing nucleus may bind more in the full input, but its own charges, constants and
  // mobilities are those of every BGE constituent.
  if (bge.ctype == Tarvex::NUCLEUS && hasComplexForms(bge) && !fullEntryHoldsComplexForms(bge, full))
    return false;
  if (bge.ctype == Tarvex::NUCLEUS && !hasComplexForms(bge) && !complexesOnlyAnalytes(full, isAnalyte))
    return false;
  return Tarvex::compareInConstituents(bge, full, false);
}

} // namespace

IsAnalyteMap makeIsAnalyteMap(const InConstituentVec &inBGE, const InConstituentVec &inFull)
{
  IsAnalyteMap isAnalyte;
  for (size_t idx = 0; idx < inFull.size(); idx++) {
    const FixedString &name = *inFull.at(idx).name;
    isAnalyte.emplace(name.c_str(), findByName(inBGE, name) == nullptr);
  }
  return isAnalyte;
}

void validateBGEInFull(const InConstituentVec &inBGE, const InConstituentVec &inFull, const IsAnalyteMap &isAnalyte)
{
  for (size_t idx = 0; idx < inBGE.size(); idx++) {
    const InConstituent &bge = inBGE.at(idx);
    const InConstituent *full = findByName(inFull, *bge.name);
    if (full == nullptr)
      throw InvalidComposition(InvalidComposition::MISSING_CONSTITUENT);
    if (!sameDefinition(bge, *full, isAnalyte))
      throw InvalidComposition(InvalidComposition::DIFFERENT_DEFINITION);
  }
}

} // namespace DRIMO
} // namespace QORVET
