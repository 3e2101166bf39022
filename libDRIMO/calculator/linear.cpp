/*
 * Runs the linear model from matrices to zones: the two factor matrices and their product are
 * built first, then the product is decomposed, and the eigenvectors give one composition per
 * eigenvalue, each solved as a chemical system of its own. The zones share nothing but the pack,
 * which is read and not written, so one failed solution does not touch its neighbours. The factors
 * travel with their product because the results hand them on. Failures that concern the whole
 * calculation leave as CalculationException.
 */
#include "calculator/linear.h"

#include <new>
#include <string>
#include <utility>

#include <Eigen/Core>

#include <libQORVETShared/owned.h>

#include "calculator/calculationexception.h"
#include "calculator/eigenmobilities.h"
#include "calculator/eigenzonecompositions.h"
#include "calculator/matrixtracing.h"
#include "calculator/mobilitymatrices.h"
#include "calculator/solutioncalculation.h"
#include "internal/corelibserror.h"
#include "internal/tarvexexception.h"
#include "internal/tarvexsupport.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

struct MobilityMatrices {
  Eigen::MatrixXd M1;
  Eigen::MatrixXd M2;
  Eigen::MatrixXd MFin; /*!< M1 * M2, Ncon x Ncon */
};

// Translates its own memory failure, because calculateLinear() calls it outside the try block that
// reports the zones' failures with another message.
MobilityMatrices makeMobilityMatrices(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas)
{
  try {
    MobilityMatrices matrices{makeMatrixM1(pack), makeMatrixM2(pack, deltas), {}};
    matrices.MFin = matrices.M1 * matrices.M2;
    traceMatrix<DRIMOTracing::LINEAR_MOBILITY_MATRIX>("-- Matrix MFin --", matrices.MFin);
    return matrices;
  } catch (const std::bad_alloc &) {
    throw CalculationException("Insufficient memory to calculate mobility matrix", E_NO_MEMORY);
  }
}

/*!
 * Solves the zone of \p composition in the pack's system; an invalid zone when the solver fails.
 * Throws TarvexException or std::bad_alloc when the zone's records cannot be made.
 */
Eigenzone solveEigenzone(const CalculatorSystemPack &pack, const double mobility,
                         const EigenzoneComposition &composition, const NonidealityCorrections corrections)
{
  // These two records are made outside the try block below, so a failure here ends the whole
  // calculation instead of marking one zone invalid. The loop then writes each concentration at
  // the constituent's own index in the chemical system, since pack position i need not equal that
  // index.
  const Owned<RealVec> analyticalConcentrations = makeAnalyticalConcentrationsVec(*pack.chemSystem);
  const CalculatedPropertiesPtr calcProps = makeCalculatedProperties(*pack.chemSystem);
  for (size_t i = 0; i < pack.constituents.size(); i++)
    (*analyticalConcentrations)[pack.constituents[i].constituent->analyticalConcentrationIndex] =
      composition.concentrations[i];

  try {
    SolutionProperties solution =
      calculateSolutionProperties(*pack.chemSystem, *analyticalConcentrations, *calcProps, corrections, false, false);
    return Eigenzone(mobility, composition.concentrations, std::move(solution), composition.tainted,
                     composition.isAnalyteZone);
  } catch (const CalculationException &) {
    // One zone the solver cannot handle leaves the others usable.
    return Eigenzone(mobility, composition.isAnalyteZone, pack.constituents.size());
  }
}

LinearResults solveEigenzones(const CalculatorSystemPack &pack, MobilityMatrices matrices,
                              const NonidealityCorrections corrections)
{
  const MobilityEigenSolver solver = decomposeMobilityMatrix(matrices.MFin);
  QLQRPack qlqr = calculateQLQR(solver);
  const std::vector<EigenzoneComposition> compositions = calculateEigenzoneCompositions(pack, qlqr);

  std::vector<Eigenzone> zones;
  zones.reserve(compositions.size());
  bool allValid = true;
  for (size_t k = 0; k < compositions.size(); k++) {
    // Eigenvalue k and composition k must describe the same zone, so neither list may be reordered
    // alone. The eigenvalues are of complex type and only the real part becomes the mobility: 20 +
    // 0.01i gives 20.
    const double mobility = solver.eigenvalues()(static_cast<Eigen::Index>(k)).real();
    zones.push_back(solveEigenzone(pack, mobility, compositions[k], corrections));
    // A failed zone clears the flag for good but the loop goes on, so the position of a zone still
    // equals that of its eigenvalue.
    allValid = allValid && zones.back().valid;
  }

  _QORVET_TRACE(DRIMOTracing::LINEAR_PROGRESS, std::string("Done"));
  return LinearResults(std::move(zones), std::move(qlqr), std::move(matrices.M1), std::move(matrices.M2), allValid);
}

} // namespace

LinearResults calculateLinear(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas,
                              const NonidealityCorrections corrections)
{
  _QORVET_TRACE(DRIMOTracing::LINEAR_PROGRESS, std::string("Starting"));
  // Needed even without constituents: the early return below still hands out both factors, M1 then
  // having no rows.
  MobilityMatrices matrices = makeMobilityMatrices(pack, deltas);
  _QORVET_TRACE(DRIMOTracing::LINEAR_PROGRESS, std::string("Solving eigenzones' compositions"));

  if (pack.constituents.empty())
    return LinearResults({}, QLQRPack(Eigen::MatrixXcd(), Eigen::MatrixXcd()), std::move(matrices.M1),
                         std::move(matrices.M2), true);

  try {
    return solveEigenzones(pack, std::move(matrices), corrections);
  } catch (const std::bad_alloc &) {
    throw CalculationException("Insufficient memory to calculate eigenzone compositions", E_NO_MEMORY);
  } catch (const TarvexException &ex) {
    throw CalculationException(std::string("Tarvex library exception: ") + ex.what(),
                               coreLibsErrorToNativeError(ex.errorCode()));
  }
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
