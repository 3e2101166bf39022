/*
 * Keeps three containers in step: the ordered set of constituents, and two hash maps that refer to
 * constituents by name, one for concentrations and one for complexations. Because the maps hold
 * names rather than iterators, update and erase must carry a rename or removal through to both.
 * Pairs may be given in either order; nucleusAndLigand puts the nucleus first before a key is
 * built. Changes that can be refused do their checks before they touch the containers.
 */
#include "gdm.h"

#include <algorithm>
#include <functional>
#include <iterator>

#include "gdmvalidation.h"

namespace gdm {

using validation::allFinite;
using validation::refuseIf;

namespace {

const char *const ARE_DEFINED = "Complexations are defined between a nucleus and a ligand";
const char *const MUST_BE_DEFINED = "Complexations must be defined between a nucleus and a ligand";

/*! (nucleus name, ligand name), as the composition keys its complexations. */
using ComplexationKey = std::pair<std::string, std::string>;

/*! The nucleus and the ligand of a pair given in either order; two of one type are refused with \p message. */
std::pair<GDM::const_iterator, GDM::const_iterator>
nucleusAndLigand(const GDM::const_iterator first, const GDM::const_iterator second, const char *message)
{
  // Both iterators are dereferenced here, so neither may be end().
  refuseIf(first->type() == second->type(), message);
  if (first->type() == ConstituentType::NUCLEUS)
    return {first, second};
  return {second, first};
}

/*! The name a (nucleus, ligand) key holds for a constituent of type \p side. */
const std::string &nameOnSide(const ComplexationKey &key, const ConstituentType side) noexcept
{
  return side == ConstituentType::NUCLEUS ? key.first : key.second;
}

/*! The key with the name on the side of \p side replaced. */
ComplexationKey renamedKey(const ComplexationKey &key, const ConstituentType side, const std::string &name)
{
  if (side == ConstituentType::NUCLEUS)
    return {name, key.second};
  return {key.first, name};
}

/*! The complex forms whose charge on the side of \p side lies in \p charges. */
Complexation formsWithin(const Complexation &complexation, const ConstituentType side, const ChargeInterval &charges)
{
  Complexation kept;
  for (const auto &[combination, form] : complexation) {
    const int32_t charge = side == ConstituentType::NUCLEUS ? form.nucleusCharge() : form.ligandCharge();
    // A single charge is tested as an interval of width one: within -1..0, a form with charge 0 on
    // this side is kept and one with charge 1 is dropped.
    if (charges.contains(ChargeInterval(charge, charge)))
      kept.emplace(combination, form);
  }
  return kept;
}

} // namespace

size_t GDM::ComplexationKeyHash::operator()(const GDM::ComplexationKey &key) const noexcept
{
  const size_t nucleus = std::hash<std::string>()(key.first);
  const size_t ligand = std::hash<std::string>()(key.second);
  // Mixes the two so that a pair and its swap rarely meet in one bucket.
  return nucleus ^ (ligand + 0x9e3779b97f4a7c15ULL + (nucleus << 6) + (nucleus >> 2));
}

GDM::GDM(const size_t concentrationSlots) : m_concentrationSlots(concentrationSlots) {}

GDM &GDM::operator=(const GDM &other)
{
  // The copy is the step that can throw; the move after it cannot, so this object is either
  // untouched or fully replaced.
  GDM copy(other);
  *this = std::move(copy);
  return *this;
}

GDM::const_iterator GDM::find(const std::string_view name) const { return m_constituents.find(name); }

std::pair<GDM::const_iterator, bool> GDM::insert(const Constituent &constituent)
{
  return m_constituents.insert(constituent);
}

bool GDM::update(const const_iterator it, const Constituent &constituent)
{
  const bool renamed = it->name() != constituent.name();
  // An unchanged name would find the constituent itself, so the search is made for a rename alone.
  // It also ensures that the insertion of the node below meets no equal name.
  if (renamed && find(constituent.name()) != end())
    return false;

  // Everything that can run out of memory is prepared first, so that a failure changes nothing.
  Complexations complexations = complexationsAfterUpdate(*it, constituent);
  Constituent replacement = constituent;
  std::string concentrationsKey = constituent.name();
  m_concentrations.reserve(m_concentrations.size() + 1); // so that re-inserting the entry cannot rehash
  // Looked up after the reserve, because a rehash would invalidate the iterator, and before the
  // extraction, while it still leads to the old name.
  const auto entry = m_concentrations.find(it->name());

  // Set elements are const, since changing a name in place could break the order. Taking the node
  // out allows the replacement, and putting it back sorts it under its new name without
  // allocating.
  auto node = m_constituents.extract(it);
  node.value() = std::move(replacement);
  m_constituents.insert(std::move(node));
  if (renamed && entry != m_concentrations.end()) {
    auto moved = m_concentrations.extract(entry);
    moved.key() = std::move(concentrationsKey);
    m_concentrations.insert(std::move(moved));
  }
  m_complexations = std::move(complexations);
  return true;
}

GDM::Complexations GDM::complexationsAfterUpdate(const Constituent &old, const Constituent &updated) const
{
  const ConstituentType side = old.type();
  const bool typeChanged = updated.type() != side;
  const ChargeInterval &charges = updated.physicalProperties().charges();
  // Narrowed means that some old charge is gone, even if the interval grew elsewhere: from -2..1
  // to -1..2 counts, as -2 is lost, while -3..1 does not.
  const bool narrowed = !charges.contains(old.physicalProperties().charges());

  Complexations result;
  result.reserve(m_complexations.size());
  for (const auto &[key, complexation] : m_complexations) {
    if (nameOnSide(key, side) != old.name()) {
      result.emplace(key, complexation);
      continue;
    }
    // The name's place in the key stands for its type, so after a type change the old pairs no
    // longer hold.
    if (typeChanged)
      continue;
    Complexation kept = narrowed ? formsWithin(complexation, side, charges) : complexation;
    // Applies to narrowing alone; otherwise a complexation that was stored empty stays, and
    // haveComplexation still reports it.
    if (narrowed && kept.empty())
      continue;
    result.emplace(renamedKey(key, side, updated.name()), std::move(kept));
  }
  return result;
}

void GDM::erase(const const_iterator it) noexcept
{
  m_concentrations.erase(it->name());
  for (auto c = m_complexations.begin(); c != m_complexations.end();)
    c = nameOnSide(c->first, it->type()) == it->name() ? m_complexations.erase(c) : std::next(c);
  // Must come last: the steps above read the name and type through the iterator, which this call
  // invalidates.
  m_constituents.erase(it);
}

void GDM::clear() noexcept
{
  m_concentrations.clear();
  m_complexations.clear();
  m_constituents.clear();
}

std::vector<double> GDM::concentrations(const const_iterator it) const
{
  const auto entry = m_concentrations.find(it->name());
  if (entry == m_concentrations.end())
    return std::vector<double>(m_concentrationSlots, 0.0);
  return entry->second;
}

void GDM::setConcentrations(const const_iterator it, std::vector<double> values)
{
  // Cutting comes before the checks, so surplus values are not examined: with two slots, {1, 2,
  // -3} is stored as {1, 2}, and {1} as {1, 0}.
  values.resize(m_concentrationSlots, 0.0);
  refuseIf(std::any_of(values.cbegin(), values.cend(), [](const double v) { return v < 0.0; }),
           "concentration cannot be negative");
  // NaN passes the test for negative values, as its comparison with zero is false, and is caught
  // here.
  refuseIf(!allFinite(values), "concentration must be finite");
  m_concentrations.insert_or_assign(it->name(), std::move(values));
}

bool GDM::haveComplexation(const const_iterator first, const const_iterator second) const
{
  const auto [nucleus, ligand] = nucleusAndLigand(first, second, ARE_DEFINED);
  return m_complexations.count({nucleus->name(), ligand->name()}) > 0;
}

const Complexation &GDM::complexation(const const_iterator first, const const_iterator second) const
{
  const auto [nucleus, ligand] = nucleusAndLigand(first, second, ARE_DEFINED);
  const auto stored = m_complexations.find({nucleus->name(), ligand->name()});
  if (stored == m_complexations.end())
    throw OutOfRange("No such complexation");
  // The reference points into the map. It ends when the entry is erased, and also after a
  // successful update of any constituent, which replaces the whole map.
  return stored->second;
}

void GDM::setComplexation(const const_iterator first, const const_iterator second, const Complexation &complexation)
{
  const auto [nucleus, ligand] = nucleusAndLigand(first, second, MUST_BE_DEFINED);
  // Filters by the nucleus charge, then by the ligand charge, so a form must fit both intervals.
  // The result is a separate object, so the argument may be a reference obtained from
  // complexation().
  Complexation kept =
      formsWithin(formsWithin(complexation, ConstituentType::NUCLEUS, nucleus->physicalProperties().charges()),
                  ConstituentType::LIGAND, ligand->physicalProperties().charges());
  m_complexations.insert_or_assign({nucleus->name(), ligand->name()}, std::move(kept));
}

void GDM::eraseComplexation(const const_iterator first, const const_iterator second)
{
  const auto [nucleus, ligand] = nucleusAndLigand(first, second, MUST_BE_DEFINED);
  m_complexations.erase({nucleus->name(), ligand->name()});
}

} // namespace gdm
