/*
 * Compares input descriptions by value, descending from a constituent through its complexations
 * and ligand groups to the ligand forms. The levels hand their lists to one shared template, which
 * receives the comparison for the next level down as an argument. Lists match by position, so
 * equal entries in a different order count as a difference.
 */
#include <functional>

#include <libTarvex/inputdescription.h>

namespace QORVET {
namespace Tarvex {

namespace {

// A missing member equals only another missing one, so incomplete records compare without a crash.

bool sameText(const FixedString *first, const FixedString *second) noexcept
{
  if (first == nullptr || second == nullptr)
    return first == second;
  return *first == *second;
}

/*! Same size and \p same true for every pair of elements in order. */
template <typename T, typename Same> bool sameElements(const Vec<T> *first, const Vec<T> *second, Same same) noexcept
{
  if (first == nullptr || second == nullptr)
    return first == second;
  // Must come before the loop, which indexes both lists up to the first one's size and would read
  // past a shorter second list.
  if (first->size() != second->size())
    return false;
  for (size_t idx = 0; idx < first->size(); ++idx) {
    if (!same(first->elem(idx), second->elem(idx)))
      return false;
  }
  return true;
}

/*! Exact equality of every pair of reals; a NaN never equals anything. */
bool sameReals(const RealVec *first, const RealVec *second) noexcept
{
  return sameElements(first, second, std::equal_to<QORVETReal>());
}

bool sameLigandGroups(const InLigandGroup &first, const InLigandGroup &second) noexcept
{
  return sameElements(first.ligands, second.ligands, compareInLigandForms);
}

bool sameComplexForms(const InComplexForm &first, const InComplexForm &second) noexcept
{
  return first.nucleusCharge == second.nucleusCharge &&
         sameElements(first.ligandGroups, second.ligandGroups, sameLigandGroups);
}

} // namespace

bool compareInConstituents(const InConstituent &first, const InConstituent &second,
                           const bool compareComplexations) noexcept
{
  const bool sameOwnProperties = first.ctype == second.ctype && sameText(first.name, second.name) &&
                                 first.chargeLow == second.chargeLow && first.chargeHigh == second.chargeHigh &&
                                 first.viscosityCoefficient == second.viscosityCoefficient &&
                                 sameReals(first.pKas, second.pKas) && sameReals(first.mobilities, second.mobilities);
  if (!sameOwnProperties)
    return false;
  // Both types are equal by now, so testing one is enough; a ligand's complexations are ignored
  // even when the caller asks for them.
  if (first.ctype == LIGAND || !compareComplexations)
    return true;
  return sameElements(first.complexForms, second.complexForms, sameComplexForms);
}

// The vectors are compared whole, not just up to maxCount: with maxCount 2 on both sides, two
// constants against three still differ.
bool compareInLigandForms(const InLigandForm &first, const InLigandForm &second) noexcept
{
  return sameText(first.ligandName, second.ligandName) && first.charge == second.charge &&
         first.maxCount == second.maxCount && sameReals(first.pBs, second.pBs) &&
         sameReals(first.mobilities, second.mobilities);
}

} // namespace Tarvex
} // namespace QORVET
