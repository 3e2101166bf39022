#ifndef ZLX_SAMPLEGDMPROXY_H
#define ZLX_SAMPLEGDMPROXY_H

#include "gdmproxy.h"

/*!
 * Edits the sample (the BGE constituents and the analytes) alone; each constituent has one
 * concentration.
 */
class SampleGDMProxy : public GDMProxy {
public:
  SampleGDMProxy(gdm::GDM &sample, const double minimumConcentration) noexcept;

  /*! The one sample concentration. */
  std::vector<double> concentrations(const std::string &name) const override;
  bool complexes(const std::string &name) const override;
  bool contains(const std::string &name) const override;
  void erase(const std::string &name) override;
  gdm::Constituent get(const std::string &name) const override;
  bool insert(const gdm::Constituent &constituent) override;
  bool isNucleus(const std::string &name) const override;
  /*! Stores the first value raised to the floor; "Too few concentration values" without one. */
  void setConcentrations(const std::string &name, const std::vector<double> &concentrations) override;
  /*! Refuses a type change of a complexing constituent. */
  bool update(const std::string &name, const gdm::Constituent &constituent) override;
};

#endif // ZLX_SAMPLEGDMPROXY_H
