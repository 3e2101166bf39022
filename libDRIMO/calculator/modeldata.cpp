#include "calculator/modeldata.h"

#include <new>
#include <utility>

#include <Eigen/Core>

#include <libKELB/qorvetkelb_extended.h>
#include <libQORVETShared/owned.h>
#include <libQORVETShared/retcode.h>

#include "calculator/calculationexception.h"
#include "calculator/derivator.h"
#include "calculator/orderedtasks.h"
#include "calculator/solutioncalculation.h"
#include "internal/corelibserror.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

using DeltaPair = std::pair<DeltaPack, DeltaPack>;

// Step of the central differences, mmol/L. An analyte sits at 1e-13 mmol/L in the BGE, so both
// points of its difference stay positive.
constexpr QORVETReal DERIVATIVE_STEP = 1.0e-17;

/*! The derivatives of the pack's forms, at their globalIFIdx, from the system's derivative vector. */
Eigen::RowVectorXd packDeltas(const CalculatorSystemPack &pack, const RealVec &derivatives)
{
  Eigen::RowVectorXd deltas(static_cast<Eigen::Index>(pack.ionicForms.size()));
  // The water forms carry the indices of H+ (0) and OH- (1).
  for (const CalculatorIonicForm *form : pack.ionicForms)
    deltas(form->globalIFIdx) = derivatives.at(form->ionicConcentrationIndex);
  return deltas;
}

/*! The deltas of both packs for a change of \p perturbed; runs as a task of its own. */
DeltaPair calculateDeltas(const CalculatorSystemPack &chargedPack, const CalculatorSystemPack &allFormsPack,
                          const Derivator &derivator, const RealVec &analyticalConcentrations,
                          const Tarvex::Constituent *perturbed, const NonidealityCorrections corrections)
{
  const Owned<RealVec> derivatives = derivator.makeDerivativeVector();
  QORVETReal conductivityDelta = 0.0;
  const ::QORVET::RetCode tRet = KELB::calculateFirstConcentrationDerivatives_prepared(
    derivatives.get(), conductivityDelta, derivator.solver(), DERIVATIVE_STEP, corrections, *chargedPack.chemSystem,
    &analyticalConcentrations, perturbed, chargedPack.calcProps->ionicStrength);
  if (tRet != ::QORVET::OK)
    throw CalculationException("Cannot calculate concentration derivatives for M2", coreLibsErrorToNativeError(tRet));

  return {DeltaPack(packDeltas(chargedPack, *derivatives), conductivityDelta, perturbed),
          DeltaPack(packDeltas(allFormsPack, *derivatives), conductivityDelta, perturbed)};
}

} // namespace

void precalculateConcentrationDeltas(const CalculatorSystemPack &chargedPack, const CalculatorSystemPack &allFormsPack,
                                     std::vector<DeltaPack> &deltasCharged, std::vector<DeltaPack> &deltasAll,
                                     const RealVec &analyticalConcentrations,
                                     const NonidealityCorrections corrections)
{
  const size_t count = chargedPack.constituents.size();
  deltasCharged.reserve(deltasCharged.size() + count);
  deltasAll.reserve(deltasAll.size() + count);

  // Declared before the tasks, so it is released only after every running task has finished.
  const Derivator derivator(*chargedPack.chemSystem, corrections);

  OrderedTasks<DeltaPair> tasks;
  try {
    tasks.reserve(count);
  } catch (const std::bad_alloc &) {
    throw CalculationException("Cannot allocate thread futures", E_NO_MEMORY);
  }

  for (const CalculatorConstituent &constituent : chargedPack.constituents) {
    const Tarvex::Constituent *perturbed = constituent.constituent;
    tasks.start([&chargedPack, &allFormsPack, &derivator, &analyticalConcentrations, perturbed, corrections]() {
      return calculateDeltas(chargedPack, allFormsPack, derivator, analyticalConcentrations, perturbed, corrections);
    });
  }

  tasks.collect([&deltasCharged, &deltasAll](DeltaPair deltas) {
    deltasCharged.push_back(std::move(deltas.first));
    deltasAll.push_back(std::move(deltas.second));
  });
}

void prepareModelData(CalculatorSystemPack &chargedPack, CalculatorSystemPack &allFormsPack,
                      std::vector<DeltaPack> &deltasCharged, std::vector<DeltaPack> &deltasAll,
                      const RealVec &concentrationsBGE, const RealVec &concentrationsSample,
                      SolutionProperties &fullProperties, const NonidealityCorrections corrections)
{
  // Both packs bind from the one calcProps this solve refreshes.
  fullProperties = calculateSolutionProperties(*chargedPack.chemSystem, concentrationsBGE, *chargedPack.calcProps,
                                               corrections, false, true);
  bindSystemPack(chargedPack, concentrationsBGE, concentrationsSample);
  bindSystemPack(allFormsPack, concentrationsBGE, concentrationsSample);
  precalculateConcentrationDeltas(chargedPack, allFormsPack, deltasCharged, deltasAll, concentrationsBGE,
                                  corrections);
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
