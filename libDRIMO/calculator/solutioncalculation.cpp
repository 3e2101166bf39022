/*
 * Turns analytical concentrations into a fully described solution in two stages that share one
 * calcProps record. The equilibrium solve writes the composition and ionic strength; the
 * ion-property stage then reads them to correct mobilities and derive effective mobilities and
 * conductivity, so the stages cannot be swapped. The results are finally copied into a
 * SolutionProperties that no longer depends on the record. Failures of the numerical libraries
 * surface as CalculationException, except for buffer capacity, which falls back to -1.
 */
#include "calculator/solutioncalculation.h"

#include <string>
#include <vector>

#include <libKELB/qorvetkelb.h>
#include <libKELB/qorvetkelb_extended.h>
#include <libQORVETShared/owned.h>
#include <libQORVETShared/retcode.h>
#include <libUlmara/ulmara.h>

#include "calculator/calculationexception.h"
#include "internal/corelibserror.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

using KELB::Solver;
using KELB::SolverContext;
using Tarvex::IonicForm;

// Each solve makes up to 5000 Newton-Raphson steps per ionic-strength pass before it gives up.
constexpr size_t MAX_SOLVER_ITERATIONS = 5000;

/*! Throws the failure of a call to another library: \p prefix and the name of its code. */
void checkCoreCall(const ::QORVET::RetCode tRet, const char *prefix)
{
  if (tRet != ::QORVET::OK)
    throw CalculationException(std::string(prefix) + errorToString(tRet), coreLibsErrorToNativeError(tRet));
}

// Water's own ions get fixed labels and return early; only forms of a constituent reach the last
// line, where the name is read.
std::string formLabel(const IonicForm &form)
{
  switch (form.ifType) {
  case Tarvex::H: return "[H+]: ";
  case Tarvex::OH: return "[OH-]: ";
  case Tarvex::CONSTITUENT: break;
  }
  return std::string("[") + form.name->c_str() + "]: ";
}

/*! Logs \p heading and one line per ionic form with its element of \p values. */
void traceIonicFormValues(const DRIMOTracing id, const char *heading, const Tarvex::ChemicalSystem &chemSystem,
                          const RealVec &values, size_t IonicForm::*index, const char *unit)
{
  // Leaves before any text is built, so a tracepoint that is off costs no formatting.
  if (!tracepointIsOn(id))
    return;

  auto stream = traceStream();
  stream << heading << '\n';
  const Tarvex::IonicFormVec &forms = *chemSystem.ionicForms;
  for (size_t idx = 0; idx < forms.size(); idx++) {
    const IonicForm &form = *forms.at(idx);
    // The member pointer picks which of the form's indices addresses the vector, since
    // concentrations and mobilities have separate ones. A form at position 5 whose chosen index is
    // 3 prints values.at(3), not values.at(5).
    stream << formLabel(form) << values.at(form.*index) << unit << '\n';
  }
  // The table is gathered in the stream first and logged as a single message.
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

void traceEffectiveMobilities(const Tarvex::ChemicalSystem &chemSystem, const Tarvex::CalculatedProperties &calcProps)
{
  if (!tracepointIsOn(DRIMOTracing::EFFECTIVE_MOBILITIES))
    return;

  auto stream = traceStream();
  stream << "-- Effective mobilities --\n";
  const Tarvex::ConstituentVec &constituents = *chemSystem.constituents;
  for (size_t idx = 0; idx < constituents.size(); idx++) {
    const Tarvex::Constituent &constituent = *constituents.at(idx);
    // Effective mobilities are looked up by the constituent's own index, not by its position in
    // the list.
    stream << "[" << constituent.name->c_str()
           << "]: " << calcProps.effectiveMobilities->at(constituent.effectiveMobilityIndex) << " (m.m/V/s . e-9)\n";
  }
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

Owned<SolverContext> makeSolverContext(const Tarvex::ChemicalSystem &chemSystem, const bool highPrecision)
{
  SolverContext *ctx = nullptr;
  // Both creators report through a return code and hand the context back through ctx. The
  // precision chosen here must match that of the solver built on it, which is why
  // solveEquilibrium() passes the same flag to both.
  const ::QORVET::RetCode tRet = highPrecision ? KELB::createSolverContextHighPrecision(ctx, chemSystem)
                                                : KELB::createSolverContext(ctx, chemSystem);
  // Checked before ownership is taken, so an Owned context is returned only after a successful
  // creation.
  checkCoreCall(tRet, "Failed to create solver context: ");
  return Owned<SolverContext>(ctx);
}

/*! Equilibrium composition and ionic strength into \p calcProps; solver and context live only here. */
void solveEquilibrium(const Tarvex::ChemicalSystem &chemSystem, const RealVec &analyticalConcentrations,
                      Tarvex::CalculatedProperties &calcProps, const NonidealityCorrections corrections,
                      const bool highPrecision)
{
  // Declared in this order so that the solver goes before the context it works on.
  const Owned<SolverContext> ctx = makeSolverContext(chemSystem, highPrecision);
  // Thread safety can be switched off because this solver is local to the call and never handed to
  // another thread; concurrent calls each build their own.
  const Owned<Solver> solver(
    highPrecision ? KELB::createSolverHighPrecision(ctx.get(), Solver::DISABLE_THREAD_SAFETY, corrections)
                  : KELB::createSolver(ctx.get(), Solver::DISABLE_THREAD_SAFETY, corrections));
  // Solver creation returns no code, so a null result is the only sign of failure and is reported
  // as lack of memory.
  if (solver == nullptr)
    throw CalculationException("Failed to create solver", E_NO_MEMORY);

  // The estimate is written to calcProps, the same record solve() receives next, so it has to come
  // first. Both calls must get the same concentrations.
  checkCoreCall(solver->estimateDistributionSafe(&analyticalConcentrations, calcProps),
                "Failed to estimate distribution: ");

  // The counts serve only the trace below; success is judged by the return code.
  KELB::SolverIterations iterations{0, 0};
  checkCoreCall(solver->solve(&analyticalConcentrations, calcProps, MAX_SOLVER_ITERATIONS, &iterations),
                "Solver was unable to calculate equilibrium composition: ");

  _QORVET_TRACE(DRIMOTracing::SOLUTION_PROPERTIES_PROGRESS, "Calculating solution properties, stage: ",
                "Equilibrium successfuly solved");
  _QORVET_TRACE(DRIMOTracing::SOLVER_ITERATIONS,
                "Iterations needed to calculate equilibrium: outer (for IS correction): ", iterations.outer,
                ", total (NRS): ", iterations.total);
  traceIonicFormValues(DRIMOTracing::EQUILIBRIUM_COMPOSITION, "-- Equilibium composition --", chemSystem,
                       *calcProps.ionicConcentrations, &IonicForm::ionicConcentrationIndex, " (mmol/dm3)");
}

/*!
 * The mobility corrections divide what they find, so every solve starts them from the limit
 * mobilities; otherwise a record solved again would be corrected twice.
 */
void restoreLimitMobilities(const Tarvex::ChemicalSystem &chemSystem, Tarvex::CalculatedProperties &calcProps) noexcept
{
  // Each form's limit mobility goes to its ionicMobilityIndex. With a limit of 50 corrected to 45,
  // a second solve starts from 50 again rather than correcting the 45.
  const Tarvex::IonicFormVec &forms = *chemSystem.ionicForms;
  RealVec &mobilities = *calcProps.ionicMobilities;
  for (size_t idx = 0; idx < forms.size(); idx++)
    mobilities[forms.at(idx)->ionicMobilityIndex] = forms.at(idx)->limitMobility;
}

/*! Corrected ionic mobilities, effective mobilities and conductivity of the solved \p calcProps. */
void calculateIonProperties(const Tarvex::ChemicalSystem &chemSystem, const RealVec &analyticalConcentrations,
                            Tarvex::CalculatedProperties &calcProps, const NonidealityCorrections corrections)
{
  // A thread-safe context: solutions of different systems may be calculated concurrently.
  const Owned<Ulmara::ComputationContext> ctx(
    Ulmara::makeComputationContext(chemSystem, Ulmara::ComputationContext::NONE));
  if (ctx == nullptr)
    throw CalculationException("Cannot create Ulmara computation context", E_NO_MEMORY);

  // Order matters from here on: reset, correct, then derive effective mobilities and conductivity,
  // both of which are meant to rest on the corrected ionic values. The correction also needs the
  // ionic strength left by the equilibrium solve.
  restoreLimitMobilities(chemSystem, calcProps);
  checkCoreCall(Ulmara::correctMobilities(ctx.get(), corrections, &analyticalConcentrations, calcProps),
                "Cannot correct ionic mobilities for ionic strength: ");
  traceIonicFormValues(DRIMOTracing::CORRECTED_IONIC_MOBILITIES, "-- Ionic mobilities --", chemSystem,
                       *calcProps.ionicMobilities, &IonicForm::ionicMobilityIndex, " (m.m/V/s . e-9)");

  checkCoreCall(Ulmara::calculateEffectiveMobilities(ctx.get(), &analyticalConcentrations, calcProps),
                "Cannot calculate effective mobilities: ");
  traceEffectiveMobilities(chemSystem, calcProps);

  // The value is stored in calcProps as well, which is where it is read from.
  static_cast<void>(Ulmara::calculateConductivity(ctx.get(), calcProps));
  _QORVET_TRACE(DRIMOTracing::SOLUTION_CONDUCTIVITY, "Conductivity: ", calcProps.conductivity, " (S/m)");
}

// Converts element by element to plain double, so precision beyond double ends here. The copy
// keeps the source's index order and is unaffected by later solves.
std::vector<double> copyValues(const RealVec &values)
{
  std::vector<double> copy;
  copy.reserve(values.size());
  for (size_t idx = 0; idx < values.size(); idx++)
    copy.push_back(values.at(idx));
  return copy;
}

} // namespace

void solveChemicalSystem(const Tarvex::ChemicalSystem &chemSystem, const RealVec &analyticalConcentrations,
                         Tarvex::CalculatedProperties &calcProps, const NonidealityCorrections corrections,
                         const bool highPrecision)
{
  solveEquilibrium(chemSystem, analyticalConcentrations, calcProps, corrections, highPrecision);
  // Reads the composition just stored in calcProps; if the solve above throws, this stage is
  // skipped and the record keeps its earlier mobilities and conductivity.
  calculateIonProperties(chemSystem, analyticalConcentrations, calcProps, corrections);
}

void solveChemicalSystem(const ChemicalSystemPtr &chemSystem, const RealVec &analyticalConcentrations,
                         const CalculatedPropertiesPtr &calcProps, const NonidealityCorrections corrections,
                         const bool highPrecision)
{
  // Both pointers are dereferenced here, so neither may be null.
  solveChemicalSystem(*chemSystem, analyticalConcentrations, *calcProps, corrections, highPrecision);
}

SolutionProperties calculateSolutionProperties(const Tarvex::ChemicalSystem &chemSystem,
                                               const RealVec &analyticalConcentrations,
                                               Tarvex::CalculatedProperties &calcProps,
                                               const NonidealityCorrections corrections,
                                               const bool calcBufferCapacity, const bool highPrecision)
{
  _QORVET_TRACE(DRIMOTracing::SOLUTION_PROPERTIES_PROGRESS, "Calculating solution properties, stage: ",
                "Solving equilibrium");
  solveChemicalSystem(chemSystem, analyticalConcentrations, calcProps, corrections, highPrecision);

  // Copied only after the solve has succeeded, so the caller may reuse calcProps for another
  // solution without changing the returned properties.
  std::vector<double> analytical = copyValues(analyticalConcentrations);
  std::vector<double> ionic = copyValues(*calcProps.ionicConcentrations);
  std::vector<double> effectiveMobilities = copyValues(*calcProps.effectiveMobilities);

  // Stays at -1 unless a capacity is both requested and computed, so callers must treat a negative
  // value as "not available" rather than as a measurement.
  double bufferCapacity = -1.0;
  if (calcBufferCapacity) {
    // A solution that cannot be buffered (nothing in it carries a charge) is no failure.
    QORVETReal computed = 0.0;
    // Works on the already solved calcProps and writes to a separate variable, so a failed call
    // cannot leave a partial value in the result. Its return code is deliberately not passed to
    // checkCoreCall(), which would throw.
    if (KELB::calculateBufferCapacity(computed, corrections, chemSystem, calcProps, &analyticalConcentrations) ==
        ::QORVET::OK)
      bufferCapacity = computed;
  }

  // Conductivity and ionic strength are taken straight from the solved record, while the three
  // local vectors are moved to avoid a second copy.
  return SolutionProperties(bufferCapacity, calcProps.conductivity, calcProps.ionicStrength, std::move(analytical),
                            std::move(ionic), std::move(effectiveMobilities));
}

SolutionProperties calculateSolutionProperties(const ChemicalSystemPtr &chemSystem,
                                               const RealVec &analyticalConcentrations,
                                               const CalculatedPropertiesPtr &calcProps,
                                               const NonidealityCorrections corrections,
                                               const bool calcBufferCapacity, const bool highPrecision)
{
  // Same calculation for callers holding the pointer types; both must be non-null, and the results
  // also remain in the record behind calcProps.
  return calculateSolutionProperties(*chemSystem, analyticalConcentrations, *calcProps, corrections,
                                     calcBufferCapacity, highPrecision);
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
