#ifndef QORVET_DRIMO_RESULTS_RESULTSFILLER_H
#define QORVET_DRIMO_RESULTS_RESULTSFILLER_H

// Filling a prepared results tree (see resultsmaker.h) with the outcome of an evaluation. Every
// tree part must have been prepared from the chemical system it is filled from, and the
// properties must belong to that system; nothing is allocated.

#include <vector>

#include <libDRIMO/czeresults.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libTarvex/chemicalsystem.h>

#include "calculator/eigenzonedispersion.h"
#include "calculator/linearresults.h"
#include "calculator/solutionproperties.h"

namespace QORVET {
namespace DRIMO {

/*!
 * Copies the conductivity (S/m), buffer capacity and ionic strength (mol/L) of \p properties
 * into \p target, the pH = 3 - log10(gamma * c(H+)) with c(H+) in mmol/L and gamma from the
 * Debye-Hueckel law at the ionic strength when \p corrections ask for it (else gamma = 1),
 * and every constituent's analytical concentration and effective mobility and every form's
 * concentration into the composition.
 */
void fillSolutionProperties(const Tarvex::ChemicalSystem &chemSystem, const Calculator::SolutionProperties &properties,
                            const NonidealityCorrections corrections, RSolutionProperties &target) noexcept;

/*! The BGE part of \p results; sets isBGEValid. */
void fillResultsBGE(const Tarvex::ChemicalSystem &bgeSystem, const Calculator::SolutionProperties &bgeProperties,
                    const NonidealityCorrections corrections, Results &results) noexcept;

/*!
 * Every analyte's effective mobility and the share of each of its forms in its analytical
 * concentration, from \p fullProperties: the full system at the BGE state, where every analyte
 * is at a trace concentration.
 */
void fillAnalytesDissociation(const Tarvex::ChemicalSystem &fullSystem,
                              const Calculator::SolutionProperties &fullProperties,
                              Vec<RDissociatedConstituent> &dissociation) noexcept;

/*! fillAnalytesDissociation() on the record's analytesDissociation. */
void fillResultsAnalytesDissociation(const Tarvex::ChemicalSystem &fullSystem,
                                     const Calculator::SolutionProperties &fullProperties, Results &results) noexcept;

/*!
 * The whole record: the BGE, the analytes' dissociation and, for every eigenzone k of
 * \p linear with its dispersion k, the eigenzone entry k; an invalid zone keeps its prepared
 * solution.
 */
void fillResults(const Tarvex::ChemicalSystem &bgeSystem, const Tarvex::ChemicalSystem &fullSystem,
                 const Calculator::SolutionProperties &bgeProperties,
                 const Calculator::SolutionProperties &fullProperties, const Calculator::LinearResults &linear,
                 const std::vector<Calculator::EigenzoneDispersion> &dispersions,
                 const NonidealityCorrections corrections, Results &results) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_RESULTS_RESULTSFILLER_H
