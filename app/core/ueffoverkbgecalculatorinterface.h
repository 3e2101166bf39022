#ifndef ZLX_UEFFOVERKBGECALCULATORINTERFACE_H
#define ZLX_UEFFOVERKBGECALCULATORINTERFACE_H

#include <map>
#include <memory>
#include <stdexcept>
#include <string>

class BackgroundGDMProxy;
struct BGESolverContext;

/*!
 * Ratios of effective mobility in the background electrolyte to the BGE's conductivity
 * (uEff / kBGE, effective mobility in 1e-9 m^2/(V.s) over S/m), and the BGE concentration
 * (mmol/L) at which a BGE constituent reaches a wanted ratio. Made for one action on the
 * calling thread; the chemical system is built from the BGE constituents present at
 * construction, which must stay the same while the object lives. Never changes a composition.
 */
class uEffOverkBGECalculatorInterface {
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
  uEffOverkBGECalculatorInterface(BackgroundGDMProxy &proxy, const bool debyeHuckel, const bool onsagerFuoss);
  ~uEffOverkBGECalculatorInterface();

  uEffOverkBGECalculatorInterface(const uEffOverkBGECalculatorInterface &) = delete;
  uEffOverkBGECalculatorInterface &operator=(const uEffOverkBGECalculatorInterface &) = delete;

  /*!
   * The ratio of every BGE constituent and every analyte, by name. An analyte is taken at the
   * lowest concentration the migration model accepts, and its ratio uses the conductivity of the
   * BGE without analytes.
   */
  std::map<std::string, double> currentuEffOverkBGE();

  /*!
   * Newton's method on the BGE concentration of \p name, from its current value, until its
   * ratio lies within 1e-6 of \p targetRatio; returns that concentration without storing it.
   * Raises Exception for a name that is not a BGE constituent, for a ratio that does not change
   * with the concentration (a neutral constituent) and after 300 iterations.
   */
  double findConcentration(const std::string &name, const double targetRatio);

private:
  std::unique_ptr<SolverContext> m_context;
  BackgroundGDMProxy &m_proxy;
};

#endif // ZLX_UEFFOVERKBGECALCULATORINTERFACE_H
