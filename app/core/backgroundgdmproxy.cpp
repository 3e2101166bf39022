/*
 * Applies each edit of a BGE constituent to two compositions, the background (m_composition) and
 * the sample, so that the names in the first are also in the second. Questions about names,
 * complexation and properties go to the sample alone, while concentrations are read from both.
 * Insertion and concentration changes undo their first half when the second runs into a failure
 * they handle. The free functions at the end save and restore the BGE concentrations through the
 * same interface.
 */
#include "backgroundgdmproxy.h"

#include <new>
#include <utility>

#include "gdmproxyexception.h"

BackgroundGDMProxy::BackgroundGDMProxy(gdm::GDM &background, gdm::GDM &sample,
                                       const double minimumConcentration) noexcept
    : GDMProxy(background, minimumConcentration), m_sample(sample)
{
}

std::vector<double> BackgroundGDMProxy::concentrations(const std::string &name) const
{
  const auto background = findIn(m_composition, name);
  const auto sample = findIn(m_sample, name);
  return {m_composition.concentrations(background).at(0), m_sample.concentrations(sample).at(0)};
}

bool BackgroundGDMProxy::complexes(const std::string &name) const { return complexesIn(m_sample, name); }

bool BackgroundGDMProxy::contains(const std::string &name) const { return m_sample.find(name) != m_sample.end(); }

void BackgroundGDMProxy::erase(const std::string &name)
{
  eraseFrom(m_composition, name);
  eraseFrom(m_sample, name);
}

gdm::Constituent BackgroundGDMProxy::get(const std::string &name) const { return *findIn(m_sample, name); }

bool BackgroundGDMProxy::insert(const gdm::Constituent &constituent)
{
  // Resetting a held constituent's concentrations, or erasing it after a failure, would lose it.
  if (contains(constituent.name()) || m_composition.find(constituent.name()) != m_composition.end())
    return false;

  try {
    m_composition.insert(constituent);
    m_sample.insert(constituent);
    // Both zeros are raised to the floor: with a floor of 0.001 the new constituent starts at
    // 0.001 in the background and in the sample.
    setConcentrations(constituent.name(), {0.0, 0.0});
  } catch (const std::bad_alloc &) {
    // Memory can run out before either entry exists, so each undo may find nothing to remove.
    undoInsertion(m_composition, constituent.name());
    undoInsertion(m_sample, constituent.name());
    return false;
  }
  return true;
}

bool BackgroundGDMProxy::isNucleus(const std::string &name) const { return isNucleusIn(m_sample, name); }

void BackgroundGDMProxy::setConcentrations(const std::string &name, const std::vector<double> &concentrations)
{
  // Both entries and the number of values are checked before the first write, so a refusal here
  // leaves both compositions as they were.
  const auto background = findIn(m_composition, name);
  const auto sample = findIn(m_sample, name);
  requireConcentrationCount(concentrations, 2);

  std::vector<double> previous = m_composition.concentrations(background);
  m_composition.setConcentrations(background, {floored(concentrations[0])});
  try {
    m_sample.setConcentrations(sample, {floored(concentrations[1])});
  } catch (...) {
    // Puts back values the model accepted before into the entry that now exists: nothing to fail.
    m_composition.setConcentrations(background, std::move(previous));
    throw;
  }
}

bool BackgroundGDMProxy::update(const std::string &name, const gdm::Constituent &constituent)
{
  const auto background = findIn(m_composition, name);
  const auto sample = findIn(m_sample, name);
  // Checked against the sample, which holds the analytes' complexations too, before either
  // composition is changed.
  requireTypeChangeAllowed(constituent, *sample, m_sample);

  // The sample holds the analytes too, so a name clash shows there first.
  if (!m_sample.update(sample, constituent))
    return false;
  if (!m_composition.update(background, constituent))
    throw GDMProxyException("Inconsistent composition representation. Please restart the program are report a bug. "
                            "We are sorry about this...");
  return true;
}

// The sample minus the background: with A, B and C in the sample and A in the background, the
// result is B and C.
std::vector<std::string> BackgroundGDMProxy::analytes() const
{
  std::vector<std::string> names;
  for (const gdm::Constituent &constituent : m_sample) {
    if (m_composition.find(constituent.name()) == m_composition.end())
      names.push_back(constituent.name());
  }
  return names;
}

std::vector<std::string> BackgroundGDMProxy::allBackgroundConstituents() const
{
  std::vector<std::string> names;
  for (const gdm::Constituent &constituent : m_composition)
    names.push_back(constituent.name());
  return names;
}

std::map<std::string, double> backgroundConcentrations(const BackgroundGDMProxy &proxy)
{
  std::map<std::string, double> concentrations;
  for (const std::string &name : proxy.allBackgroundConstituents())
    concentrations.emplace(name, proxy.concentrations(name).at(0));
  return concentrations;
}

void restoreBackgroundConcentrations(BackgroundGDMProxy &proxy, const std::map<std::string, double> &concentrations)
{
  for (const auto &[name, concentration] : concentrations) {
    // setConcentrations writes both values, so the current sample value is read back and passed
    // along. With [10, 8] held and 12 saved, the constituent ends at [12, 8].
    const double inSample = proxy.concentrations(name).at(1);
    proxy.setConcentrations(name, {concentration, inSample});
  }
}
