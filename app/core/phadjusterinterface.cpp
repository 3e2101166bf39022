/*
 * Solves the equilibrium of the background electrolyte for its pH, and bisects on that result to
 * find a concentration for a wanted pH. Each trial is stored through the proxy before calculatepH
 * reads the composition back, so the composition itself carries the value being tried. One solver
 * context, built in the constructor, serves all the solves.
 */
#include "phadjusterinterface.h"

#include <algorithm>
#include <vector>

#include "backgroundgdmproxy.h"
#include "bgesolvercontext.h"

namespace {

constexpr double LOWEST_CONCENTRATION = 1e-6;    // mmol/L
constexpr double NARROWEST_UPPER_BOUND = 2e-6;   // mmol/L
constexpr double SOLE_CONSTITUENT_BOUND = 500.0; // mmol/L
constexpr double HIGHEST_UPPER_BOUND = 2000.0;   // mmol/L
constexpr double UPPER_BOUND_FACTOR = 50.0;      // times the largest BGE concentration
constexpr double PH_TOLERANCE = 1e-6;
constexpr int MAX_STEPS = 300;

} // namespace

// m_context is declared before m_proxy and so initialised first; it must use the parameter, not
// the member.
pHAdjusterInterface::pHAdjusterInterface(BackgroundGDMProxy &proxy, const bool debyeHuckel, const bool onsagerFuoss)
    : m_context(makeBGESolverContext<Exception>(proxy.composition(), bgeCorrections(debyeHuckel, onsagerFuoss))),
      m_proxy(proxy)
{
}

pHAdjusterInterface::~pHAdjusterInterface() = default;

double pHAdjusterInterface::calculatepH()
{
  const RealVecHandle concentrations = makeConcentrationsRealVec(m_proxy.composition(), m_context->constituents());
  // Has to come before the pH calculation, which reads the context's calculatedProperties.
  solveEquilibrium<Exception>(*m_context, *concentrations);
  return QORVET::Ulmara::calculatepH(m_context->computationContext.get(), m_context->corrections,
                                     *m_context->calculatedProperties);
}

double pHAdjusterInterface::adjustpH(const std::string &name, const double targetpH)
{
  // The proxy answers lookups from the sample, which holds the analytes too.
  const std::vector<std::string> background = m_proxy.allBackgroundConstituents();
  if (std::find(background.cbegin(), background.cend(), name) == background.cend())
    throw Exception("Constituent " + name + "is not present in BGE composition");

  const std::vector<double> concentrations = m_proxy.concentrations(name);
  const double startingValue = concentrations.at(0);
  const double sampleValue = concentrations.at(1);
  double lower = LOWEST_CONCENTRATION;
  // If all BGE concentrations are 0, upperBound gives 0; the floor of 2e-6 keeps upper above
  // lower.
  double upper = std::max(upperBound(background), NARROWEST_UPPER_BOUND);

  const auto store = [&](const double value) { m_proxy.setConcentrations(name, {value, sampleValue}); };
  const auto pHAt = [&](const double value) {
    store(value);
    return calculatepH();
  };

  try {
    const double pHAtLower = pHAt(lower);
    const double pHAtUpper = pHAt(upper);
    // The two ends only tell the direction: pH 9 at the lower end and 4 at the upper means an
    // acid.
    const bool actsAsAcid = pHAtLower > pHAtUpper;

    double midpoint = lower + (upper - lower) * 0.5;
    double pH = pHAt(midpoint);
    for (int steps = 0;; ++steps) {
      // Also ends a search whose target lies outside the range, where the midpoint just closes in
      // on one end, or whose pH is NaN, which fails each comparison.
      if (steps == MAX_STEPS)
        throw Exception("Maximum number of iterations exceeded");
      if (targetpH - PH_TOLERANCE < pH && pH < targetpH + PH_TOLERANCE)
        return pH;
      // More of an acid lowers the pH, more of a base raises it.
      if ((pH > targetpH) == actsAsAcid)
        lower = midpoint;
      else
        upper = midpoint;
      midpoint = lower + (upper - lower) * 0.5;
      pH = pHAt(midpoint);
    }
  } catch (...) {
    try {
      store(startingValue);
    } catch (...) {
      // What stopped the search is what the caller needs to hear about.
    }
    // Rethrows the search's own failure, since the inner handler has already finished with any
    // failure of the restore.
    throw;
  }
}

double pHAdjusterInterface::upperBound(const std::vector<std::string> &background) const
{
  if (background.size() == 1)
    return SOLE_CONSTITUENT_BOUND;

  double largest = 0.0;
  for (const std::string &constituent : background)
    largest = std::max(largest, m_proxy.concentrations(constituent).at(0));
  // A largest concentration of 10 gives 500; 50 would give 2500 and is capped at 2000.
  return std::min(UPPER_BOUND_FACTOR * largest, HIGHEST_UPPER_BOUND);
}
