#ifndef ZLX_BACKGROUNDGDMPROXY_H
#define ZLX_BACKGROUNDGDMPROXY_H

#include <map>
#include <string>
#include <vector>

#include "gdmproxy.h"

/*!
 * Edits the background electrolyte and keeps every BGE constituent in the sample too, with a
 * sample concentration of its own: concentrations are [BGE, sample], both raised to the floor.
 * Lookups are answered from the sample, which holds every constituent and complexation of the
 * system, so a BGE constituent cannot take an analyte's name.
 */
class BackgroundGDMProxy : public GDMProxy {
public:
  BackgroundGDMProxy(gdm::GDM &background, gdm::GDM &sample, const double minimumConcentration) noexcept;

  /*! [BGE concentration, sample concentration] of a BGE constituent. */
  std::vector<double> concentrations(const std::string &name) const override;
  bool complexes(const std::string &name) const override;
  bool contains(const std::string &name) const override;
  /*! Removes the constituent from the background and from the sample. */
  void erase(const std::string &name) override;
  gdm::Constituent get(const std::string &name) const override;
  bool insert(const gdm::Constituent &constituent) override;
  bool isNucleus(const std::string &name) const override;
  /*!
   * Stores the first value in the background and the second in the sample, both raised to the
   * floor, or nothing when either is refused; "Too few concentration values" for fewer than two.
   */
  void setConcentrations(const std::string &name, const std::vector<double> &concentrations) override;
  /*! Updates the sample, then the background; refuses a type change of a complexing constituent. */
  bool update(const std::string &name, const gdm::Constituent &constituent) override;

  /*! Names of the sample constituents that are not in the background, in name order. */
  std::vector<std::string> analytes() const;
  /*! Names of the background constituents, in name order. */
  std::vector<std::string> allBackgroundConstituents() const;

  const gdm::GDM &sampleComposition() const noexcept { return m_sample; }

private:
  gdm::GDM &m_sample;
};

/*! The BGE concentration of every background constituent, by name; what a dialog that changes them goes back to. */
std::map<std::string, double> backgroundConcentrations(const BackgroundGDMProxy &proxy);

/*! Gives each named constituent its BGE concentration back; the sample concentrations stay as they are. */
void restoreBackgroundConcentrations(BackgroundGDMProxy &proxy, const std::map<std::string, double> &concentrations);

#endif // ZLX_BACKGROUNDGDMPROXY_H
