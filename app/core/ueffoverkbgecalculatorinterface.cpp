#include "ueffoverkbgecalculatorinterface.h"

#include <libDRIMO/drimo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "backgroundgdmproxy.h"
#include "bgesolvercontext.h"

namespace {

constexpr double RATIO_TOLERANCE = 1e-6;
constexpr double QUOTIENT_SPAN = 2e-7; // mmol/L, the width of the difference quotient
constexpr int MAX_ITERATIONS = 300;

/*! The lowest concentration (mmol/L) the migration model accepts; analytes get it in the BGE. */
double minimumSafeConcentration() noexcept
{
  static const double minimum = QORVET::DRIMO::minimumSafeConcentration();
  return minimum;
}

/*! The lowest concentration (mmol/L) that the search tries. */
double searchFloor() noexcept
{
  static const double floor = 10.0 * minimumSafeConcentration();
  return floor;
}

/*! Position of \p name in \p constituents; Exception when the system has no such constituent. */
size_t positionOf(const std::string &name, const QORVET::Tarvex::ConstituentVec &constituents)
{
  for (size_t i = 0; i < constituents.size(); ++i) {
    if (name == constituents.at(i)->name->c_str())
      return i;
  }
  throw uEffOverkBGECalculatorInterface::Exception("Cannot find index of constituent " + name);
}

/*!
 * Conductivity (S/m) of the system of \p context at \p concentrations, with the effective
 * mobilities of its constituents computed.
 */
double conductivityAt(BGESolverContext &context, const QORVET::RealVec &concentrations)
{
  using Exception = uEffOverkBGECalculatorInterface::Exception;
  solveEquilibrium<Exception>(context, concentrations);
  calculateEffectiveMobilities<Exception>(context, concentrations);
  const double kappa =
      QORVET::Ulmara::calculateConductivity(context.computationContext.get(), *context.calculatedProperties);
  if (kappa <= 0.0)
    throw Exception("Failed to calculate conductivity");
  return kappa;
}

/*! Ratio of the constituent at \p position of the system of \p context at \p concentrations. */
double ratioAt(BGESolverContext &context, const size_t position, const QORVET::RealVec &concentrations)
{
  const double kappa = conductivityAt(context, concentrations);
  return context.calculatedProperties->effectiveMobilities->at(position) / kappa;
}

} // namespace

uEffOverkBGECalculatorInterface::uEffOverkBGECalculatorInterface(BackgroundGDMProxy &proxy, const bool debyeHuckel,
                                                                 const bool onsagerFuoss)
    : m_context(makeBGESolverContext<Exception>(proxy.composition(), bgeCorrections(debyeHuckel, onsagerFuoss))),
      m_proxy(proxy)
{
}

uEffOverkBGECalculatorInterface::~uEffOverkBGECalculatorInterface() = default;

std::map<std::string, double> uEffOverkBGECalculatorInterface::currentuEffOverkBGE()
{
  const QORVET::Tarvex::ConstituentVec &constituents = m_context->constituents();
  const RealVecHandle concentrations = makeConcentrationsRealVec(m_proxy.composition(), constituents);
  const double kappaBGE = conductivityAt(*m_context, *concentrations);

  std::map<std::string, double> ratios;
  const QORVET::RealVec &mobilities = *m_context->calculatedProperties->effectiveMobilities;
  for (size_t i = 0; i < constituents.size(); ++i)
    ratios[constituents.at(i)->name->c_str()] = mobilities.at(i) / kappaBGE;

  // Analytes in traces, so that they do not change the BGE; complexations between an analyte
  // and a BGE constituent are not part of this composition.
  gdm::GDM withAnalytes = m_proxy.composition();
  for (const std::string &analyte : m_proxy.analytes()) {
    const auto inserted = withAnalytes.insert(m_proxy.get(analyte));
    withAnalytes.setConcentrations(inserted.first, {minimumSafeConcentration()});
  }

  const std::unique_ptr<SolverContext> analyteContext =
      makeBGESolverContext<Exception>(withAnalytes, m_context->corrections);
  const QORVET::Tarvex::ConstituentVec &allConstituents = analyteContext->constituents();
  const RealVecHandle allConcentrations = makeConcentrationsRealVec(withAnalytes, allConstituents);
  solveEquilibrium<Exception>(*analyteContext, *allConcentrations);
  calculateEffectiveMobilities<Exception>(*analyteContext, *allConcentrations);

  const QORVET::RealVec &allMobilities = *analyteContext->calculatedProperties->effectiveMobilities;
  for (size_t i = 0; i < allConstituents.size(); ++i)
    ratios.emplace(allConstituents.at(i)->name->c_str(), allMobilities.at(i) / kappaBGE);
  return ratios;
}

double uEffOverkBGECalculatorInterface::findConcentration(const std::string &name, const double targetRatio)
{
  const QORVET::Tarvex::ConstituentVec &constituents = m_context->constituents();
  const size_t position = positionOf(name, constituents);
  const size_t index = constituents.at(position)->analyticalConcentrationIndex;
  const RealVecHandle concentrations = makeConcentrationsRealVec(m_proxy.composition(), constituents);
  const auto ratioWith = [&](const double concentration) {
    (*concentrations)[index] = concentration;
    return ratioAt(*m_context, position, *concentrations);
  };

  double x = m_proxy.concentrations(name).at(0);
  for (int i = 0; i < MAX_ITERATIONS; ++i) {
    const double difference = ratioWith(x) - targetRatio;
    if (std::abs(difference) <= RATIO_TOLERANCE)
      return x;

    // The quotient stays at non-negative concentrations.
    const double x1 = x > QUOTIENT_SPAN ? x - QUOTIENT_SPAN / 2.0 : x;
    const double x2 = x1 + QUOTIENT_SPAN;
    const double r1 = ratioWith(x1);
    const double r2 = ratioWith(x2);
    const double slope = (r2 - r1) / (x2 - x1); // change of the ratio per mmol/L
    if (slope == 0.0)
      throw Exception("Ratio of constituent " + name + " does not change with its concentration");

    double step = difference / slope;
    // A step to zero or below becomes a tenth of the concentration.
    if (step >= x)
      step = x / 10.0;
    x = std::max(searchFloor(), x - step);
  }
  throw Exception("Maximum number of iterations exceeded");
}
