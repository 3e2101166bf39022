/*
 * Carries out the proxy operations on a single composition, so a concentration vector holds
 * exactly one value here. Methods look constituents up by name and leave the shared rules to
 * common helpers; insert builds on contains and setConcentrations.
 */
#include "samplegdmproxy.h"

#include <new>

SampleGDMProxy::SampleGDMProxy(gdm::GDM &sample, const double minimumConcentration) noexcept
    : GDMProxy(sample, minimumConcentration)
{
}

std::vector<double> SampleGDMProxy::concentrations(const std::string &name) const
{
  return {m_composition.concentrations(findIn(m_composition, name)).at(0)};
}

bool SampleGDMProxy::complexes(const std::string &name) const { return complexesIn(m_composition, name); }

bool SampleGDMProxy::contains(const std::string &name) const { return m_composition.find(name) != m_composition.end(); }

void SampleGDMProxy::erase(const std::string &name) { eraseFrom(m_composition, name); }

// Returned by value; a changed constituent goes back in through update.
gdm::Constituent SampleGDMProxy::get(const std::string &name) const { return *findIn(m_composition, name); }

bool SampleGDMProxy::insert(const gdm::Constituent &constituent)
{
  // Resetting a held constituent's concentration, or erasing it after a failure, would lose it.
  if (contains(constituent.name()))
    return false;

  try {
    m_composition.insert(constituent);
    // Goes through the same floor as any other value, so the stored concentration may be above 0.
    setConcentrations(constituent.name(), {0.0});
  } catch (const std::bad_alloc &) {
    // Running out of memory in either step takes the constituent out again, so false means nothing
    // was added.
    undoInsertion(m_composition, constituent.name());
    return false;
  }
  return true;
}

bool SampleGDMProxy::isNucleus(const std::string &name) const { return isNucleusIn(m_composition, name); }

void SampleGDMProxy::setConcentrations(const std::string &name, const std::vector<double> &concentrations)
{
  const auto it = findIn(m_composition, name);
  // Must precede front(), which is undefined for an empty vector.
  requireConcentrationCount(concentrations, 1);
  m_composition.setConcentrations(it, {floored(concentrations.front())});
}

bool SampleGDMProxy::update(const std::string &name, const gdm::Constituent &constituent)
{
  const auto it = findIn(m_composition, name);
  // Compares the new constituent with the held one, so it has to run before update replaces that.
  requireTypeChangeAllowed(constituent, *it, m_composition);
  return m_composition.update(it, constituent);
}
