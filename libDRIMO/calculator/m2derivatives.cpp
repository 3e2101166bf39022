#include "calculator/m2derivatives.h"

#include <cstddef>
#include <utility>

#include <libKELB/qorvetkelb_extended.h>
#include <libQORVETShared/owned.h>
#include <libQORVETShared/retcode.h>

#include "calculator/calculationexception.h"
#include "calculator/derivator.h"
#include "calculator/matrixallocation.h"
#include "calculator/matrixtracing.h"
#include "calculator/taskwave.h"
#include "internal/corelibserror.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

// Step of the central differences, mmol/L; small enough for an analyte held at 1e-13 mmol/L.
constexpr QORVETReal DERIVATIVE_STEP = 1.0e-17;

/*! A task's own vector of one derivative per ionic form of \p chemSystem. */
Owned<RealVec> makeWorkVector(const Tarvex::ChemicalSystem &chemSystem)
{
  // The derivator's vectors hold one element per ionic form of the system.
  const size_t count = chemSystem.ionicForms->size();
  Owned<RealVec> derivatives(createRealVec(count));
  if (derivatives == nullptr)
    throw CalculationException("Cannot allocate thread-local derivatives vector", E_NO_MEMORY);
  if (derivatives->resize(count) != ::QORVET::OK)
    throw CalculationException("Cannot resize thread-local derivatives vector", E_NO_MEMORY);
  return derivatives;
}

/*! d2c / (dc_J dc_K) of every form of \p pack (per mmol/L), in the pack's form order. */
Eigen::VectorXd crossDerivatives(const CalculatorSystemPack &pack, const RealVec &analyticalConcentrations,
                                 const Tarvex::Constituent *J, const Tarvex::Constituent *K, KELB::Solver *solver,
                                 RealVec *derivatives)
{
  const ::QORVET::RetCode tRet = KELB::calculateCrossConcentrationDerivatives_prepared(
    derivatives, solver, DERIVATIVE_STEP, *pack.chemSystem, &analyticalConcentrations, J, K,
    pack.calcProps->ionicStrength);
  if (tRet != ::QORVET::OK)
    throw CalculationException("Cannot calculate concentration derivatives for M2 derivative",
                               coreLibsErrorToNativeError(tRet));

  // The water forms carry the indices of H+ (0) and OH- (1).
  Eigen::VectorXd column(static_cast<Eigen::Index>(pack.ionicForms.size()));
  for (Eigen::Index n = 0; n < column.size(); n++)
    column(n) = derivatives->at(pack.ionicForms[n]->ionicConcentrationIndex);
  return column;
}

/*!
 * Position of the pair of constituents j <= k of \p n in the order (0, 0), (0, 1) .. (0, n - 1),
 * (1, 1) .. (n - 1, n - 1): row j starts after the n + (n - 1) + .. + (n - j + 1) pairs before it.
 */
size_t pairIndex(const size_t j, const size_t k, const size_t n) { return j * (2 * n - j + 1) / 2 + (k - j); }

} // namespace

Eigen::MatrixXd makeM2Derivative(const CalculatorSystemPack &pack, const RealVec &analyticalConcentrations,
                                 const Tarvex::Constituent *perturbedConstituent, KELB::Solver *solver,
                                 RealVec *derivatives)
{
  const auto Ncon = static_cast<Eigen::Index>(pack.constituents.size());
  const auto NIF = static_cast<Eigen::Index>(pack.ionicForms.size());
  auto dM2 = allocateMatrix<Eigen::MatrixXd>(NIF, Ncon);

  for (Eigen::Index k = 0; k < Ncon; k++)
    dM2.col(k) = crossDerivatives(pack, analyticalConcentrations, perturbedConstituent,
                                  pack.constituents[k].constituent, solver, derivatives);

  traceMatrix<DRIMOTracing::DM2DC_OUTPUT>("-- Matrix dM2/dC --", dM2);
  return dM2;
}

std::vector<Eigen::MatrixXd> calculateM2Derivatives(const CalculatorSystemPack &pack,
                                                    const RealVec &concentrationsBGE,
                                                    const NonidealityCorrections corrections)
{
  const size_t Ncon = pack.constituents.size();
  // Nothing to differentiate: a derivator would serve no task.
  if (Ncon == 0)
    return {};

  // Outlives the wave, so it is released only after every task has finished.
  const Derivator derivator(*pack.chemSystem, corrections);

  // Column k of dM2/dC_X is column X of dM2/dC_k: the solver library forms d2c / (dc_X dc_k) and
  // d2c / (dc_k dc_X) from the same four solves and the same sums, so each pair is computed once.
  std::vector<std::pair<size_t, size_t>> pairs;
  pairs.reserve(Ncon * (Ncon + 1) / 2);
  for (size_t j = 0; j < Ncon; j++)
    for (size_t k = j; k < Ncon; k++)
      pairs.emplace_back(j, k);
  const std::vector<Eigen::VectorXd> columns =
    runTaskWave(pairs.size(), [&pack, &concentrationsBGE, &derivator, &pairs](const size_t p) {
      return [&pack, &concentrationsBGE, &derivator, J = pack.constituents[pairs[p].first].constituent,
              K = pack.constituents[pairs[p].second].constituent]() {
        const Owned<RealVec> workVector = makeWorkVector(*pack.chemSystem);
        return crossDerivatives(pack, concentrationsBGE, J, K, derivator.solver(), workVector.get());
      };
    });

  const auto NIF = static_cast<Eigen::Index>(pack.ionicForms.size());
  std::vector<Eigen::MatrixXd> dM2s;
  dM2s.reserve(Ncon);
  for (size_t X = 0; X < Ncon; X++) {
    Eigen::MatrixXd dM2 = allocateMatrix<Eigen::MatrixXd>(NIF, static_cast<Eigen::Index>(Ncon));
    for (size_t k = 0; k < Ncon; k++)
      dM2.col(static_cast<Eigen::Index>(k)) = columns[X <= k ? pairIndex(X, k, Ncon) : pairIndex(k, X, Ncon)];
    traceMatrix<DRIMOTracing::DM2DC_OUTPUT>("-- Matrix dM2/dC --", dM2);
    dM2s.push_back(std::move(dM2));
  }
  return dM2s;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
