/*
 * Copies calculated solution properties and eigenzone data into a result tree whose maps and
 * vectors already exist. Target entries are found by name, and the values by indices that the
 * chemical system supplies, so a system and the properties passed with it must belong together.
 * fillResults writes the BGE first, then the dissociation of the analytes, then the eigenzones. A
 * name without a counterpart stops a build with assertions; otherwise its entry is skipped and
 * keeps its former contents.
 */
#include "results/resultsfiller.h"

#include <algorithm>
#include <cassert>

#include <libQORVETShared/containers/skmapimpl.h>
#include <libUlmara/ulmara.h>

namespace QORVET {
namespace DRIMO {

namespace {

using Calculator::SolutionProperties;
using Tarvex::ChemicalSystem;

/*! The writable entry of a prepared map; null only when the tree does not match its system. */
template <typename T>
T *preparedEntry(SKMap<T> *map, const FixedString *key) noexcept
{
  // The cast reaches the underlying container, whose values can be changed in place.
  auto *impl = dynamic_cast<SKMapImpl<T> *>(map);
  assert(impl != nullptr);
  if (impl == nullptr)
    return nullptr;
  // A lookup with find adds nothing when the key is missing, so the prepared set of names stays as
  // it is.
  const auto it = impl->STL().find(key->c_str());
  assert(it != impl->STL().end());
  return it == impl->STL().end() ? nullptr : &it->second;
}

/*! The index of \p name in one of the system's name-to-index maps; false when it is not there. */
bool indexOf(const Tarvex::ConcentrationSKMap &byName, const FixedString *name, uint32_t &index) noexcept
{
  const bool found = byName.at(index, name->c_str()) == ::QORVET::OK;
  assert(found);
  return found;
}

// The indices held by the constituent and its ionic forms point into the arrays of the properties,
// so properties of another system would give wrong values or reads out of range.
void fillConstituent(const Tarvex::Constituent &constituent, const SolutionProperties &properties,
                     RConstituent &target) noexcept
{
  target.concentration = properties.analyticalConcentrations[constituent.analyticalConcentrationIndex];
  target.effectiveMobility = properties.effectiveMobilities[constituent.effectiveMobilityIndex];
  const Tarvex::IonicFormVec &forms = *constituent.ionicForms;
  for (size_t idx = 0; idx < forms.size(); idx++) {
    const Tarvex::IonicForm &form = *forms.at(idx);
    RForm *entry = preparedEntry(target.forms, form.name);
    if (entry != nullptr)
      entry->concentration = properties.ionicConcentrations[form.ionicConcentrationIndex];
  }
}

} // namespace

void fillSolutionProperties(const ChemicalSystem &chemSystem, const SolutionProperties &properties,
                            const NonidealityCorrections corrections, RSolutionProperties &target) noexcept
{
  // The first ionic concentration is taken as that of H+, so the system must keep H+ at index 0.
  const double cH = properties.ionicConcentrations[0];
  target.bufferCapacity = properties.bufferCapacity;
  target.conductivity = properties.conductivity;
  target.ionicStrength = properties.ionicStrength;
  // Without the Debye-Hueckel correction the activity of H+ is its concentration.
  const double pHIonicStrength =
    nonidealityCorrectionIsSet(corrections, CORR_DEBYE_HUCKEL) ? properties.ionicStrength : 0.0;
  target.pH = Ulmara::calculatepH_direct(cH, pHIonicStrength);

  // The loop follows the system, not the target: an entry in the composition that the system does
  // not know is left untouched.
  const Tarvex::ConstituentVec &constituents = *chemSystem.constituents;
  for (size_t idx = 0; idx < constituents.size(); idx++) {
    const Tarvex::Constituent &constituent = *constituents.at(idx);
    RConstituent *entry = preparedEntry(target.composition, constituent.name);
    if (entry != nullptr)
      fillConstituent(constituent, properties, *entry);
  }
}

// Needs only the BGE system, so the BGE part can be filled without a full system. The validity
// flag is raised after the values are written.
void fillResultsBGE(const ChemicalSystem &bgeSystem, const SolutionProperties &bgeProperties,
                    const NonidealityCorrections corrections, Results &results) noexcept
{
  fillSolutionProperties(bgeSystem, bgeProperties, corrections, results.BGEProperties);
  results.isBGEValid = true;
}

// Works the other way round from fillSolutionProperties: the prepared analytes and ratios drive
// the loops, and their names are looked up in the full system.
void fillAnalytesDissociation(const ChemicalSystem &fullSystem, const SolutionProperties &fullProperties,
                              Vec<RDissociatedConstituent> &dissociation) noexcept
{
  for (size_t idx = 0; idx < dissociation.size(); idx++) {
    RDissociatedConstituent &analyte = dissociation[idx];
    uint32_t concentrationIdx = 0;
    uint32_t mobilityIdx = 0;
    // Both indices are needed before anything is written, so an analyte that lacks either one
    // keeps its mobility and all its ratios unchanged.
    if (!indexOf(*fullSystem.analyticalConcentrationsByName, analyte.name, concentrationIdx) ||
        !indexOf(*fullSystem.effectiveMobilitiesByName, analyte.name, mobilityIdx))
      continue;

    // The analytical concentration is the divisor for each form: with a total of 10 and a form at
    // 2.5 the fraction is 0.25.
    const double total = fullProperties.analyticalConcentrations[concentrationIdx];
    analyte.effectiveMobility = fullProperties.effectiveMobilities[mobilityIdx];
    Vec<RDissociationRatio> &ratios = *analyte.ratios;
    for (size_t ratioIdx = 0; ratioIdx < ratios.size(); ratioIdx++) {
      RDissociationRatio &ratio = ratios[ratioIdx];
      uint32_t formIdx = 0;
      if (indexOf(*fullSystem.ionicConcentrationsByName, ratio.name, formIdx))
        ratio.fraction = fullProperties.ionicConcentrations[formIdx] / total;
    }
  }
}

void fillResultsAnalytesDissociation(const ChemicalSystem &fullSystem, const SolutionProperties &fullProperties,
                                     Results &results) noexcept
{
  fillAnalytesDissociation(fullSystem, fullProperties, *results.analytesDissociation);
}

// The eigenzones, the dispersions and the prepared entries are parallel lists: index k must mean
// the same zone in all three. The BGE values come from the BGE system, while the zones'
// compositions are read through the full system.
void fillResults(const ChemicalSystem &bgeSystem, const ChemicalSystem &fullSystem,
                 const SolutionProperties &bgeProperties, const SolutionProperties &fullProperties,
                 const Calculator::LinearResults &linear,
                 const std::vector<Calculator::EigenzoneDispersion> &dispersions,
                 const NonidealityCorrections corrections, Results &results) noexcept
{
  fillResultsBGE(bgeSystem, bgeProperties, corrections, results);
  fillResultsAnalytesDissociation(fullSystem, fullProperties, results);

  Vec<REigenzone> &entries = *results.eigenzones;
  assert(linear.eigenzones.size() == entries.size() && dispersions.size() == entries.size());
  // Where assertions are off, the shortest list bounds the loop: sizes 5, 4 and 5 fill four
  // entries and leave the fifth as it was.
  const size_t count = std::min({linear.eigenzones.size(), dispersions.size(), entries.size()});
  for (size_t k = 0; k < count; k++) {
    const Calculator::Eigenzone &zone = linear.eigenzones[k];
    REigenzone &entry = entries[k];
    // The solution of an invalid zone is not copied, so entry.solution keeps its prepared
    // contents. Readers must look at entry.valid first, as makeEigenzonePlotParams does before it
    // asks for a signal.
    if (zone.valid)
      fillSolutionProperties(fullSystem, zone.solution, corrections, entry.solution);
    // These fields are copied for invalid zones as well, so a mobility alone does not show that a
    // zone is usable.
    entry.mobility = zone.mobility;
    entry.diffusionCoefficient = dispersions[k].diffusionCoefficient;
    entry.uEMD = dispersions[k].uEMD;
    entry.tainted = zone.tainted;
    entry.ztype = zone.isAnalyteZone ? EigenzoneType::ANALYTE : EigenzoneType::SYSTEM;
    entry.valid = zone.valid;
  }
}

} // namespace DRIMO
} // namespace QORVET
