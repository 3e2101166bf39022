/*
 * Splits the step from the BGE to the sample into one part per eigenvector and turns each part
 * into a list of concentrations for the solver. calculateEigenzoneCompositions() applies every
 * projector to the same step; makeComposition() then adds the BGE back, tests for analytes and
 * raises values that are too low. Position k refers to the same eigenvector in the projectors and
 * in the result.
 */
#include "calculator/eigenzonecompositions.h"

#include <cmath>
#include <complex>

#include <Eigen/Core>

#include "calculator/samplestep.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

// The smallest analytical concentration the solver is given, mmol/L.
constexpr double CONCENTRATION_FLOOR = 1.0e-13;
// An analyte zone carries at least this fraction of the analyte's sample concentration.
constexpr double ANALYTE_ZONE_FRACTION = 0.9;

// A column times a row gives an n x n matrix of rank one. The scale of an eigenvector cancels out
// in it: doubling QR(:, k) halves QL(k, :).
std::vector<Eigen::MatrixXcd> makeProjectors(const QLQRPack &qlqr)
{
  const Eigen::Index n = qlqr.QR().cols();
  std::vector<Eigen::MatrixXcd> projectors;
  projectors.reserve(static_cast<size_t>(n));
  for (Eigen::Index k = 0; k < n; k++)
    projectors.emplace_back(qlqr.QR().col(k) * qlqr.QL().row(k));
  return projectors;
}

EigenzoneComposition makeComposition(const CalculatorSystemPack &pack, const Eigen::Index zone,
                                     const Eigen::VectorXcd &deviation)
{
  EigenzoneComposition composition{{}, false, false};
  composition.concentrations.reserve(pack.constituents.size());

  for (Eigen::Index i = 0; i < deviation.size(); i++) {
    const CalculatorConstituent &constituent = pack.constituents[i];
    double c = constituent.concentrationBGE + deviation(i).real();

    // One analyte is enough to mark the zone, and the flag is not cleared again. With 2 mmol/L in
    // the sample, the zone needs at least 1.8.
    if (constituent.isAnalyte && c >= ANALYTE_ZONE_FRACTION * constituent.concentrationSample)
      composition.isAnalyteZone = true;

    // Tiny values of either sign are caught here first, so -5e-14 is raised without tainting the
    // zone, whereas -0.5 goes on to the next branch and taints it.
    if (std::abs(c) <= CONCENTRATION_FLOOR) {
      c = CONCENTRATION_FLOOR;
    } else if (c < 0.0) {
      _QORVET_TRACE(DRIMOTracing::EIGENZONE_TAINTED, "Zone ", zone, " is tainted, concentration of ",
                    constituent.name, " was computed as ", c, " (mmol/dm3), clapming to zero");
      c = CONCENTRATION_FLOOR;
      composition.tainted = true;
    }
    composition.concentrations.push_back(c);
  }
  return composition;
}

} // namespace

std::vector<EigenzoneComposition> calculateEigenzoneCompositions(const CalculatorSystemPack &pack,
                                                                 const QLQRPack &qlqr)
{
  const std::vector<Eigen::MatrixXcd> projectors = makeProjectors(qlqr);
  const Eigen::VectorXcd step = sampleStep(pack).cast<std::complex<double>>();

  std::vector<EigenzoneComposition> compositions;
  compositions.reserve(projectors.size());
  for (size_t k = 0; k < projectors.size(); k++) {
    const Eigen::VectorXcd deviation = projectors[k] * step;
    compositions.push_back(makeComposition(pack, static_cast<Eigen::Index>(k), deviation));
  }
  return compositions;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
