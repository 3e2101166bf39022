/*
 * Supplies the steps that concrete proxies share: lookup by name, removal, refusal of unfit edits
 * and the concentration floor. The static helpers work on the composition they are handed rather
 * than on m_composition, so a proxy can apply them to more than one composition.
 */
#include "gdmproxy.h"

#include "gdmconstituentcomplexations.h"
#include "gdmproxyexception.h"

GDMProxy::GDMProxy(gdm::GDM &composition, const double minimumConcentration) noexcept
    : m_composition(composition), m_minimumConcentration(minimumConcentration)
{
}

GDMProxy::~GDMProxy() noexcept = default;

double GDMProxy::floored(const double value) const noexcept
{
  // The comparison is false for NaN, which is why the value is the fallback; testing for value >=
  // floor instead would turn NaN into the floor.
  return value < m_minimumConcentration ? m_minimumConcentration : value;
}

gdm::GDM::const_iterator GDMProxy::findIn(const gdm::GDM &composition, const std::string &name)
{
  const auto it = composition.find(name);
  if (it == composition.end())
    throw GDMProxyException("Constituent not found");
  return it;
}

bool GDMProxy::complexesIn(const gdm::GDM &composition, const std::string &name)
{
  return !gdm::findComplexations(composition, findIn(composition, name)).empty();
}

bool GDMProxy::isNucleusIn(const gdm::GDM &composition, const std::string &name)
{
  // findIn raises for an absent name, so end() is not dereferenced here.
  return findIn(composition, name)->type() == gdm::ConstituentType::NUCLEUS;
}

void GDMProxy::eraseFrom(gdm::GDM &composition, const std::string &name)
{
  const auto it = composition.find(name);
  if (it == composition.end())
    return;
  // Done while the constituent is still held, because its complexations are looked up through this
  // iterator.
  gdm::eraseComplexationsOfConstituent(composition, it);
  composition.erase(it);
}

void GDMProxy::undoInsertion(gdm::GDM &composition, const std::string &name) noexcept
{
  const auto it = composition.find(name);
  if (it != composition.end())
    composition.erase(it);
}

void GDMProxy::requireTypeChangeAllowed(const gdm::Constituent &updated, const gdm::Constituent &old,
                                        const gdm::GDM &composition)
{
  if (!gdm::typeChangeAllowed(updated, old, composition))
    throw GDMProxyException("Type changes are not allowed for complexing constituents");
}

void GDMProxy::requireConcentrationCount(const std::vector<double> &concentrations, const size_t count)
{
  // Surplus values are accepted: with a count of 2, one value raises and three pass.
  if (concentrations.size() < count)
    throw GDMProxyException("Too few concentration values");
}
