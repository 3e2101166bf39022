#ifndef ZLX_PHADJUSTERINTERFACE_H
#define ZLX_PHADJUSTERINTERFACE_H

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

class BackgroundGDMProxy;
struct BGESolverContext;

/*!
 * The pH of the background electrolyte, and the BGE concentration (mmol/L) of one of its
 * constituents at which the BGE reaches a wanted pH. Made for one action on the calling thread;
 * the chemical system is built from the BGE constituents present at construction, which must
 * stay the same while the object lives. Concentrations are read through the proxy and written
 * only through its setConcentrations.
 */
class pHAdjusterInterface {
public:
  /*! A failure of the calculation or the search; carries only its message. */
  class Exception : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
  };

  using SolverContext = BGESolverContext;

  /*!
   * Builds the chemical system of the BGE behind \p proxy, which must outlive the object.
   * Raises Exception when a library refuses the system or cannot make one of its objects.
   */
  pHAdjusterInterface(BackgroundGDMProxy &proxy, const bool debyeHuckel, const bool onsagerFuoss);
  ~pHAdjusterInterface();

  pHAdjusterInterface(const pHAdjusterInterface &) = delete;
  pHAdjusterInterface &operator=(const pHAdjusterInterface &) = delete;

  /*! The pH of the BGE at its concentrations of the moment. */
  double calculatepH();

  /*!
   * Bisects the BGE concentration of \p name between 1e-6 mmol/L and a bound taken from the
   * BGE until the pH lies within 1e-6 of \p targetpH, leaves that concentration in the
   * composition and returns the pH reached. The constituent's sample concentration is written
   * back unchanged with every value. Raises Exception, with nothing written, for a name that is
   * not a BGE constituent, and after 300 steps without reaching the target. When the search
   * fails, with Exception or anything the proxy or the conversion raises, the BGE concentration
   * is put back to where it started and the failure passes on.
   */
  double adjustpH(const std::string &name, const double targetpH);

private:
  /*! The largest concentration the search tries (mmol/L). */
  double upperBound(const std::vector<std::string> &background) const;

  std::unique_ptr<SolverContext> m_context;
  BackgroundGDMProxy &m_proxy;
};

#endif // ZLX_PHADJUSTERINTERFACE_H
