#include "complexforms.h"

#include <cmath>
#include <limits>
#include <string>

#include <libQORVETShared/containers/vecimpl.h>
#include <libQORVETShared/owned.h>

#include "chargelimit.h"
#include "failure.h"
#include "ionicform.h"

namespace QORVET {
namespace Tarvex {

namespace {

bool sameLigandForm(const InLigandForm &first, const InLigandForm &second) noexcept
{
  return first.charge == second.charge && *first.ligandName == *second.ligandName;
}

/*! Each of the first \p count elements of \p reals satisfies \p predicate. */
template <typename Predicate> bool firstSatisfy(const RealVec &reals, const uint32_t count, Predicate &&predicate)
{
  for (uint32_t k = 0; k < count; ++k) {
    if (!predicate(reals.elem(k)))
      return false;
  }
  return true;
}

/*!
 * Generation reads maxCount constants and mobilities of every form and relies on distinct forms
 * to stop; refuse a group that would make it read past its vectors. The constants are finite,
 * the mobilities finite magnitudes.
 */
void ensureWellFormedGroup(const InLFVec &ligandForms)
{
  const auto isFinite = [](const QORVETReal v) { return std::isfinite(v); };
  const auto isMagnitude = [](const QORVETReal v) { return std::isfinite(v) && v >= 0.0; };
  for (size_t j = 0; j < ligandForms.size(); ++j) {
    const InLigandForm &form = ligandForms.elem(j);
    ensure(form.pBs->size() >= form.maxCount && form.mobilities->size() >= form.maxCount, E_INVALID_COMPLEXATION);
    ensure(firstSatisfy(*form.pBs, form.maxCount, isFinite) &&
               firstSatisfy(*form.mobilities, form.maxCount, isMagnitude),
           E_INVALID_COMPLEXATION);
    for (size_t k = j + 1; k < ligandForms.size(); ++k)
      ensure(!sameLigandForm(form, ligandForms.elem(k)), E_INVALID_COMPLEXATION);
  }
}

/*! One past the last ligand form of the group that \p base already contains; 0 when it contains none. */
size_t firstAddableLigandForm(const IonicForm &base, const InLFVec &ligandForms)
{
  size_t first = 0;
  if (base.containedLigandIFs == nullptr)
    return first;
  for (size_t j = 0; j < ligandForms.size(); ++j) {
    const InLigandForm &form = ligandForms.elem(j);
    for (size_t k = 0; k < base.containedLigandIFs->size(); ++k) {
      const ContainedLigandIonicForm &contained = base.containedLigandIFs->elem(k);
      if (contained.charge == form.charge && *contained.ligand->name == *form.ligandName)
        first = j + 1;
    }
  }
  return first;
}

Constituent &findLigand(const InLigandForm &form, const std::vector<OwnedConstituent> &ligands)
{
  for (const OwnedConstituent &ligand : ligands) {
    if (*ligand->name == *form.ligandName) {
      ensure(form.charge >= ligand->chargeLow && form.charge <= ligand->chargeHigh, E_INVALID_COMPLEXATION);
      return *ligand;
    }
  }
  throw Failure(E_INVALID_COMPLEXATION);
}

bool hasFormNamed(const Constituent &constituent, const std::string &name)
{
  const IonicFormVec &forms = *constituent.ionicForms;
  for (size_t idx = 0; idx < forms.size(); ++idx) {
    if (name == forms.elem(idx)->name->c_str())
      return true;
  }
  return false;
}

/*! The base's contained ligand forms followed by the one added now. */
ContainedLigandIonicFormVec *containedLigandsOf(const IonicForm &base, const Constituent &ligand, const int32_t charge)
{
  const size_t inherited = base.containedLigandIFs == nullptr ? 0 : base.containedLigandIFs->size();
  Owned<ContainedLigandIonicFormVec> contained(allocated(createQORVETVec<ContainedLigandIonicForm>(inherited + 1)));
  for (size_t k = 0; k < inherited; ++k)
    ensureOK(contained->push_back(base.containedLigandIFs->elem(k)));
  ensureOK(contained->push_back({&ligand, charge}));
  return contained.release();
}

/*! Charge of a base form with \p count ligands of charge \p ligandCharge added. */
int32_t complexCharge(const int32_t baseCharge, const uint32_t count, const int32_t ligandCharge)
{
  const int64_t charge = baseCharge + static_cast<int64_t>(count) * ligandCharge;
  ensure(isTabulatedCharge(charge), E_INVALID_COMPLEXATION);
  return static_cast<int32_t>(charge);
}

/*! Complexes of \p count ligands of \p form on \p base, for \p count from 1 to maxCount. */
void addComplexesOfLigandForm(IonicForm &base, const InLigandForm &form, const ComplexationTarget &target,
                              std::vector<IonicForm *> &group)
{
  Constituent &ligand = findLigand(form, target.ligands);
  // The input gives constants and mobilities for the complexes on a plain form only; a complex
  // on a complex has neither.
  const bool onPlainForm = base.ligand == nullptr;
  IonicForm *ancestor = &base;

  for (uint32_t count = 1; count <= form.maxCount; ++count) {
    const std::string name = std::string(base.name->c_str()) + form.ligandName->c_str() + chargeTag(form.charge) +
                             (count > 1 ? std::to_string(count) : std::string());
    ensure(!hasFormNamed(*base.nucleus, name), E_INVALID_COMPLEXATION);

    const QORVETReal unknown = std::numeric_limits<QORVETReal>::quiet_NaN();
    const QORVETReal pB = onPlainForm ? form.pBs->elem(count - 1) : unknown;
    const QORVETReal limitMobility = onPlainForm ? form.mobilities->elem(count - 1) : unknown;
    const int32_t totalCharge = complexCharge(base.totalCharge, count, form.charge);
    // Only a neutral complex stands still in the field, and a neutral one always does.
    ensure((limitMobility == 0.0) == (totalCharge == 0), E_INVALID_COMPLEXATION);

    OwnedIonicForm complex =
        newIonicForm({base.nucleus, nullptr, base.nucleusCharge, limitMobility, totalCharge, &ligand, form.charge,
                      static_cast<int32_t>(count), ancestor, pB, nullptr, 0, 0, CONSTITUENT});
    complex->name = allocated(createFixedString(name.c_str()));
    complex->containedLigandIFs = containedLigandsOf(base, ligand, form.charge);

    target.systemForms.push_back(std::move(complex));
    ancestor = target.systemForms.back().get();
    group.push_back(ancestor);
    ensureOK(ligand.ionicForms->push_back(ancestor));
  }
}

} // namespace

uint64_t calculateMaximumVariants(const InLFVec &ligandForms)
{
  uint64_t combinations = 1;
  for (size_t j = 0; j < ligandForms.size(); ++j)
    combinations *= 1 + static_cast<uint64_t>(ligandForms.elem(j).maxCount);
  return combinations - 1;
}

std::vector<IonicForm *> generateComplexForms(IonicForm &plainForm, const InLFVec &ligandForms,
                                              const ComplexationTarget &target)
{
  ensureWellFormedGroup(ligandForms);

  std::vector<IonicForm *> group;
  uint64_t remaining = calculateMaximumVariants(ligandForms);
  IonicForm *base = &plainForm;
  size_t nextBase = 0;
  for (;;) {
    for (size_t j = firstAddableLigandForm(*base, ligandForms); j < ligandForms.size(); ++j) {
      const InLigandForm &form = ligandForms.elem(j);
      addComplexesOfLigandForm(*base, form, target, group);
      remaining -= form.maxCount;
    }
    if (remaining == 0 || nextBase == group.size())
      return group;
    base = group[nextBase++];
  }
}

} // namespace Tarvex
} // namespace QORVET
