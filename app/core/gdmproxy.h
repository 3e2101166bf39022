#ifndef ZLX_GDMPROXY_H
#define ZLX_GDMPROXY_H

#include <string>
#include <vector>

#include "gdm.h"

/*!
 * The editing interface of one composition for the user interface; constituents are named.
 * Every concentration stored through a proxy is raised to at least the proxy's floor (mmol/L),
 * so that the migration model never receives less than it accepts.
 *
 * An operation that needs a constituent the proxy does not hold raises GDMProxyException
 * "Constituent not found" and changes nothing.
 */
class GDMProxy {
public:
  virtual ~GDMProxy() noexcept;

  GDMProxy(const GDMProxy &) = delete;
  GDMProxy &operator=(const GDMProxy &) = delete;

  virtual std::vector<double> concentrations(const std::string &name) const = 0;
  /*! Whether the constituent takes part in a complexation. */
  virtual bool complexes(const std::string &name) const = 0;
  virtual bool contains(const std::string &name) const = 0;
  /*! Removes the constituent with its complexations; nothing happens for a name not held. */
  virtual void erase(const std::string &name) = 0;
  /*! A copy of the constituent. */
  virtual gdm::Constituent get(const std::string &name) const = 0;
  /*!
   * Adds the constituent at the floor concentration. False, with nothing changed, when the name
   * is taken or memory runs out.
   */
  virtual bool insert(const gdm::Constituent &constituent) = 0;
  virtual bool isNucleus(const std::string &name) const = 0;
  virtual void setConcentrations(const std::string &name, const std::vector<double> &concentrations) = 0;
  /*! Replaces the constituent; false when the new name is taken, nothing changed then. */
  virtual bool update(const std::string &name, const gdm::Constituent &constituent) = 0;

  /*! The composition this proxy edits. */
  const gdm::GDM &composition() const noexcept { return m_composition; }

protected:
  GDMProxy(gdm::GDM &composition, const double minimumConcentration) noexcept;

  /*! \p value raised to the floor. NaN stays NaN, so that the data model refuses it. */
  double floored(const double value) const noexcept;

  /*! The constituent \p name of \p composition; raises "Constituent not found" when absent. */
  static gdm::GDM::const_iterator findIn(const gdm::GDM &composition, const std::string &name);
  static bool complexesIn(const gdm::GDM &composition, const std::string &name);
  static bool isNucleusIn(const gdm::GDM &composition, const std::string &name);
  /*! Removes the constituent and its complexations where \p composition holds it. */
  static void eraseFrom(gdm::GDM &composition, const std::string &name);
  /*! Removes a just inserted constituent, which has no complexations yet; cannot fail. */
  static void undoInsertion(gdm::GDM &composition, const std::string &name) noexcept;
  /*! Raises GDMProxyException when \p updated would change the type of a complexing constituent. */
  static void requireTypeChangeAllowed(const gdm::Constituent &updated, const gdm::Constituent &old,
                                       const gdm::GDM &composition);
  /*! Raises GDMProxyException unless \p concentrations holds at least \p count values. */
  static void requireConcentrationCount(const std::vector<double> &concentrations, const size_t count);

  gdm::GDM &m_composition;
  const double m_minimumConcentration;
};

#endif // ZLX_GDMPROXY_H
