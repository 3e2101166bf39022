#include "calculator/m2derivatives.h"

#include <cstddef>

#include <libKELB/qorvetkelb_extended.h>
#include <libQORVETShared/owned.h>
#include <libQORVETShared/retcode.h>

#include "calculator/calculationexception.h"
#include "calculator/derivator.h"
#include "calculator/matrixallocation.h"
#include "calculator/matrixtracing.h"
#include "calculator/perconstituenttasks.h"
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

} // namespace

Eigen::MatrixXd makeM2Derivative(const CalculatorSystemPack &pack, const RealVec &analyticalConcentrations,
                                 const Tarvex::Constituent *perturbedConstituent, KELB::Solver *solver,
                                 RealVec *derivatives)
{
  const auto Ncon = static_cast<Eigen::Index>(pack.constituents.size());
  const auto NIF = static_cast<Eigen::Index>(pack.ionicForms.size());
  auto dM2 = allocateMatrix<Eigen::MatrixXd>(NIF, Ncon);

  for (Eigen::Index k = 0; k < Ncon; k++) {
    // Computed for every pair, (X, k) and (k, X) alike: the solver library forms the two mixed
    // differences in different orders, which need not round to the same double.
    const ::QORVET::RetCode tRet = KELB::calculateCrossConcentrationDerivatives_prepared(
      derivatives, solver, DERIVATIVE_STEP, *pack.chemSystem, &analyticalConcentrations, perturbedConstituent,
      pack.constituents[k].constituent, pack.calcProps->ionicStrength);
    if (tRet != ::QORVET::OK)
      throw CalculationException("Cannot calculate concentration derivatives for M2 derivative",
                                 coreLibsErrorToNativeError(tRet));

    // The water forms carry the indices of H+ (0) and OH- (1).
    for (Eigen::Index n = 0; n < NIF; n++)
      dM2(n, k) = derivatives->at(pack.ionicForms[n]->ionicConcentrationIndex);
  }

  traceMatrix<DRIMOTracing::DM2DC_OUTPUT>("-- Matrix dM2/dC --", dM2);
  return dM2;
}

std::vector<Eigen::MatrixXd> calculateM2Derivatives(const CalculatorSystemPack &pack,
                                                    const RealVec &concentrationsBGE,
                                                    const NonidealityCorrections corrections)
{
  // Nothing to differentiate: a derivator would serve no task.
  if (pack.constituents.empty())
    return {};

  // Outlives the wave, so it is released only after every task has finished.
  const Derivator derivator(*pack.chemSystem, corrections);

  return runPerConstituent(pack.constituents.size(), [&pack, &concentrationsBGE, &derivator](const size_t n) {
    return [&pack, &concentrationsBGE, &derivator, perturbed = pack.constituents[n].constituent]() {
      const Owned<RealVec> workVector = makeWorkVector(*pack.chemSystem);
      return makeM2Derivative(pack, concentrationsBGE, perturbed, derivator.solver(), workVector.get());
    };
  });
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
