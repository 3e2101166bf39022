#include "compositionbuilder.h"

#include <algorithm>
#include <cmath>

#include <libQORVETShared/containers/vecimpl.h>
#include <libQORVETShared/owned.h>

#include "chargelimit.h"
#include "complexforms.h"
#include "failure.h"
#include "ionicform.h"

namespace QORVET {
namespace Tarvex {

namespace {

// H+ and OH- limit mobilities at infinite dilution, 1e-9 m^2/(V.s).
constexpr QORVETReal H_LIMIT_MOBILITY = 362.5;
constexpr QORVETReal OH_LIMIT_MOBILITY = 205.5;

/*! Calls \p perCharge for every charge of \p input; 64 bits keep the loop finite at the end of the int32 range. */
template <typename PerCharge> void forEachCharge(const InConstituent &input, PerCharge perCharge)
{
  for (int64_t charge = input.chargeLow; charge <= input.chargeHigh; ++charge)
    perCharge(static_cast<int32_t>(charge), static_cast<size_t>(charge - input.chargeLow));
}

/*! A growable copy of \p reals, which the input provides as a growable vector. */
RealVec *copyReals(const RealVec &reals)
{
  Owned<RealVec> copy(allocated(createRealVec(reals.size())));
  ensureOK(copy->resize(reals.size()));
  std::copy(reals.cdata(), reals.cdata() + reals.size(), copy->data());
  return copy.release();
}

bool allFinite(const RealVec &reals)
{
  return std::all_of(reals.cdata(), reals.cdata() + reals.size(), [](const QORVETReal v) { return std::isfinite(v); });
}

void ensureValidConstituent(const InConstituent &input)
{
  ensure(isTabulatedCharge(input.chargeLow) && isTabulatedCharge(input.chargeHigh), E_INVALID_CONSTITUENT);
  const int64_t pKaCount = static_cast<int64_t>(input.chargeHigh) - input.chargeLow;
  ensure(pKaCount >= 0 && input.pKas->size() == static_cast<uint64_t>(pKaCount), E_INVALID_CONSTITUENT);
  ensure(input.mobilities->size() == static_cast<uint64_t>(pKaCount) + 1, E_INVALID_CONSTITUENT);
  ensure(input.name->length() > 0, E_INVALID_CONSTITUENT);
  ensure(allFinite(*input.pKas), E_INVALID_CONSTITUENT);
  // Mobilities are magnitudes, and only the neutral form does not migrate.
  forEachCharge(input, [&](const int32_t charge, const size_t idx) {
    const QORVETReal mobility = input.mobilities->elem(idx);
    ensure(std::isfinite(mobility) && mobility >= 0.0, E_INVALID_CONSTITUENT);
    ensure((mobility == 0.0) == (charge == 0), E_INVALID_CONSTITUENT);
  });
  ensure(std::isfinite(input.viscosityCoefficient) && input.viscosityCoefficient >= 0.0, E_INVALID_CONSTITUENT);
}

void appendForm(Constituent &constituent, IonicForm *form) { ensureOK(constituent.ionicForms->push_back(form)); }

/*! Hands every element over to \p vec in order; on failure the rest stays with \p owners. */
template <typename T, typename Owner> void appendAllTakingOver(Vec<T *> &vec, std::vector<Owner> &owners)
{
  for (Owner &owner : owners)
    appendTakingOver(vec, owner.get(), owner);
}

} // namespace

CompositionBuilder::CompositionBuilder(const InConstituentVec &input) noexcept : m_input(input) {}

void CompositionBuilder::build()
{
  for (size_t idx = 0; idx < m_input.size(); ++idx) {
    const InConstituent &input = m_input.elem(idx);
    ensure(input.ctype != INVALID, E_INVALID_CONSTITUENT);
    if (input.ctype != NUCLEUS)
      buildLigand(input);
  }
  // A kind outside the enumeration is built in both passes and is caught as a duplicate name.
  for (size_t idx = 0; idx < m_input.size(); ++idx) {
    const InConstituent &input = m_input.elem(idx);
    ensure(input.ctype != INVALID, E_INVALID_CONSTITUENT);
    if (input.ctype != LIGAND)
      buildNucleus(input);
  }
}

void CompositionBuilder::assembleInto(ChemicalSystem &system)
{
  appendAllTakingOver(*system.constituents, m_nuclei);
  appendAllTakingOver(*system.constituents, m_ligands);

  OwnedIonicForm hPlus = makeSolventIon(H, 1, H_LIMIT_MOBILITY);
  appendTakingOver(*system.ionicForms, hPlus.get(), hPlus);
  OwnedIonicForm ohMinus = makeSolventIon(OH, -1, OH_LIMIT_MOBILITY);
  appendTakingOver(*system.ionicForms, ohMinus.get(), ohMinus);
  appendAllTakingOver(*system.ionicForms, m_nucleusForms);
  appendAllTakingOver(*system.ionicForms, m_ligandForms);
}

OwnedConstituent CompositionBuilder::buildConstituent(const InConstituent &input) const
{
  ensureValidConstituent(input);

  OwnedConstituent constituent(new Constituent{input.ctype, nullptr, input.chargeLow, input.chargeHigh, nullptr,
                                               nullptr, nullptr, 0, 0, input.viscosityCoefficient});
  constituent->ionicForms = allocated(createQORVETVec<IonicForm *>(input.mobilities->size()));
  constituent->pKas = copyReals(*input.pKas);
  constituent->limitMobilities = copyReals(*input.mobilities);
  constituent->name = allocated(createFixedString(input.name->c_str()));

  ensure(!isNameTaken(*constituent->name), E_DUPLICIT_CONSTITUENTS);
  return constituent;
}

void CompositionBuilder::buildLigand(const InConstituent &input)
{
  m_ligands.push_back(buildConstituent(input));
  Constituent &ligand = *m_ligands.back();

  forEachCharge(input, [&](const int32_t charge, const size_t idx) {
    m_ligandForms.push_back(makeIonicForm(ligand, charge, input.mobilities->elem(idx)));
    appendForm(ligand, m_ligandForms.back().get());
  });
}

void CompositionBuilder::buildNucleus(const InConstituent &input)
{
  m_nuclei.push_back(buildConstituent(input));
  Constituent &nucleus = *m_nuclei.back();

  forEachCharge(input, [&](const int32_t charge, const size_t idx) { addNucleusForms(nucleus, input, charge, idx); });
}

/*! The plain form of \p charge followed by every complex built on it. */
void CompositionBuilder::addNucleusForms(Constituent &nucleus, const InConstituent &input, const int32_t charge,
                                         const size_t chargeIdx)
{
  ensure(input.complexForms != nullptr, E_INVALID_CONSTITUENT);

  m_nucleusForms.push_back(makeIonicForm(nucleus, charge, input.mobilities->elem(chargeIdx)));
  IonicForm &plainForm = *m_nucleusForms.back();
  appendForm(nucleus, &plainForm);

  const InComplexForm *complexForm = complexFormOfCharge(input, charge);
  if (complexForm == nullptr)
    return;

  const ComplexationTarget target{nucleus, m_ligands, m_nucleusForms};
  for (size_t g = 0; g < complexForm->ligandGroups->size(); ++g) {
    // A group's complexes join the nucleus's list only when the group is complete, so its name
    // check covers earlier groups and charges.
    for (IonicForm *complex : generateComplexForms(plainForm, *complexForm->ligandGroups->elem(g).ligands, target))
      appendForm(nucleus, complex);
  }
}

/*!
 * The first complexation of the nucleus form of \p charge, or null. Every complexation looked
 * at on the way must belong to a charge of the nucleus.
 */
const InComplexForm *CompositionBuilder::complexFormOfCharge(const InConstituent &input, const int32_t charge) const
{
  for (size_t idx = 0; idx < input.complexForms->size(); ++idx) {
    const InComplexForm &complexForm = input.complexForms->elem(idx);
    ensure(complexForm.nucleusCharge >= input.chargeLow && complexForm.nucleusCharge <= input.chargeHigh,
           E_INVALID_COMPLEXATION);
    if (complexForm.nucleusCharge == charge)
      return &complexForm;
  }
  return nullptr;
}

bool CompositionBuilder::isNameTaken(const FixedString &name) const noexcept
{
  const auto hasName = [&](const OwnedConstituent &built) { return *built->name == name; };
  return std::any_of(m_nuclei.cbegin(), m_nuclei.cend(), hasName) ||
         std::any_of(m_ligands.cbegin(), m_ligands.cend(), hasName);
}

} // namespace Tarvex
} // namespace QORVET
