#include "calculator/formdiffusioncoefficients.h"

#include <cstdlib>

#include <libQORVETShared/internal/physicalconstants.h>

#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

using Tarvex::IonicForm;

constexpr double BOLTZMANN_CONSTANT = PhysicalConstants::BOLTZMANN.value;       // J/K
constexpr double ELEMENTARY_CHARGE = PhysicalConstants::ELEMENTARY_CHARGE.value; // C
constexpr double TEMPERATURE = PhysicalConstants::TEMPERATURE.value;             // K
// u * T * kB of a form of mobility 20 (1e-9 m^2/(V.s)), 20 * 298.15 * 1.38064852e-23 to the last
// digit: stands in for a neutral form without a charged neighbour.
constexpr double FALLBACK_MOBILITY_THERMAL_ENERGY = 8.232807124759999e-20;

bool haveSameName(const FixedString *first, const FixedString *second)
{
  return *first == *second;
}

/*!
 * Whether \p candidate is a charged variant of the species \p target: plain forms of the same
 * constituent, or complexes that add the same ligands in every building step.
 */
bool isSameSpecies(const IonicForm &candidate, const IonicForm &target)
{
  const bool candidateHasLigand = candidate.ligand != nullptr;
  const bool targetHasLigand = target.ligand != nullptr;
  if (candidateHasLigand != targetHasLigand)
    return false;
  if (!candidateHasLigand)
    return haveSameName(candidate.nucleus->name, target.nucleus->name);
  if (!haveSameName(candidate.ligand->name, target.ligand->name))
    return false;

  const bool candidateHasAncestor = candidate.ancestor != nullptr;
  const bool targetHasAncestor = target.ancestor != nullptr;
  if (candidateHasAncestor != targetHasAncestor)
    return false;
  if (!candidateHasAncestor)
    return true;
  if (!haveSameName(candidate.ancestor->nucleus->name, target.ancestor->nucleus->name))
    return false;
  return isSameSpecies(*candidate.ancestor, *target.ancestor);
}

class FormMobilities {
public:
  explicit FormMobilities(const CalculatorSystemPack &pack) noexcept : m_mobilities(*pack.calcProps->ionicMobilities) {}

  double of(const IonicForm &form) const { return m_mobilities.at(form.ionicMobilityIndex); }

private:
  const RealVec &m_mobilities;
};

/*! D of a neutral form from its charged neighbours, 1e-9 m^2/s. */
double neutralFormDiffusionCoefficient(const IonicForm &target, const FormMobilities &mobilities)
{
  const IonicForm *minus = nullptr;
  const IonicForm *plus = nullptr;
  const Tarvex::IonicFormVec &candidates = *target.nucleus->ionicForms;
  for (size_t idx = 0; idx < candidates.size(); idx++) {
    const IonicForm &candidate = *candidates.at(idx);
    _QORVET_TRACE(DRIMOTracing::NERNST_EINSTEIN_NEIGHBOURS, "Testing IF ", candidate.name->c_str(), " for target ",
                  target.name->c_str());
    if (candidate.totalCharge == -1 && minus == nullptr && isSameSpecies(candidate, target))
      minus = &candidate;
    else if (candidate.totalCharge == 1 && plus == nullptr && isSameSpecies(candidate, target))
      plus = &candidate;
  }

  if (minus != nullptr && plus != nullptr)
    return (mobilities.of(*minus) + mobilities.of(*plus)) * 0.5 * TEMPERATURE * BOLTZMANN_CONSTANT / ELEMENTARY_CHARGE;
  if (minus != nullptr || plus != nullptr) {
    const IonicForm &neighbour = minus != nullptr ? *minus : *plus;
    return mobilities.of(neighbour) * TEMPERATURE * BOLTZMANN_CONSTANT / ELEMENTARY_CHARGE;
  }
  return FALLBACK_MOBILITY_THERMAL_ENERGY / ELEMENTARY_CHARGE;
}

/*! D = u * T * kB / (|z| * e) of a form, 1e-9 m^2/s. */
double formDiffusionCoefficient(const IonicForm &form, const FormMobilities &mobilities)
{
  if (form.totalCharge == 0)
    return neutralFormDiffusionCoefficient(form, mobilities);
  return mobilities.of(form) * TEMPERATURE * BOLTZMANN_CONSTANT / (std::abs(form.totalCharge) * ELEMENTARY_CHARGE);
}

void traceDiffusionCoefficients(const CalculatorSystemPack &pack, const std::vector<double> &coefficients)
{
  if (!tracepointIsOn(DRIMOTracing::DIFFUSION_COEFFICIENTS))
    return;

  auto stream = traceStream();
  stream << "-- Diffusion coefficients --\n";
  for (const CalculatorIonicForm *form : pack.ionicForms)
    stream << form->name << "; " << coefficients[form->globalIFIdx] << "\n";
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

} // namespace

std::vector<double> calculateFormDiffusionCoefficients(const CalculatorSystemPack &pack)
{
  const FormMobilities mobilities(pack);
  std::vector<double> coefficients(pack.ionicForms.size());
  for (const CalculatorIonicForm *form : pack.ionicForms)
    coefficients[form->globalIFIdx] = formDiffusionCoefficient(*form->ionicForm, mobilities);

  traceDiffusionCoefficients(pack, coefficients);
  return coefficients;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
