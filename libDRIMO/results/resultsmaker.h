#ifndef QORVET_DRIMO_RESULTS_RESULTSMAKER_H
#define QORVET_DRIMO_RESULTS_RESULTSMAKER_H

// The results tree of an evaluation, built from the chemical systems before anything is
// calculated, so that filling it afterwards allocates nothing.

#include <memory>

#include <libDRIMO/czeresults.h>
#include <libQORVETShared/containers/skmapimpl.h>
#include <libTarvex/chemicalsystem.h>

#include "calculator/calculatorsystempack.h"
#include "internal/tarvexsupport.h"
#include "results/resultsrelease.h"

namespace QORVET {
namespace DRIMO {

/*! A composition map of the tree, torn down with everything in it unless taken out. */
using RConstituentMapPtr = std::unique_ptr<SKMapImpl<RConstituent>, FunctionDeleter<&teardownRConstituentMap>>;

/*!
 * One entry per constituent of \p chemSystem, keyed by its name, with one form per entry of the
 * constituent's ionicForms list, keyed by the form's name. A form lists its ions: the nucleus
 * (with the form's total charge, count 1), then the ligand of the form's last building step and
 * the ligands of its ancestors, where a run of steps that bind the same ligand at the same charge
 * gives one entry, the outermost. Every number is 0.
 *
 * Throws std::bad_alloc when memory runs out; nothing built is left behind.
 */
RConstituentMapPtr prepareComposition(const Tarvex::ChemicalSystem &chemSystem);

/*!
 * A record with every number 0 and isBGEValid false: the BGE composition of \p bgeSystem, one
 * eigenzone entry with a composition of \p fullSystem per constituent of \p fullSystem, and one
 * dissociation entry per constituent of \p fullSystem that \p isAnalyte names, with one ratio per
 * entry of its ionicForms list.
 *
 * Throws std::bad_alloc when memory runs out, or what \p isAnalyte throws; nothing built is left
 * behind. The caller frees the record with releaseResults.
 */
Results prepareResults(const Tarvex::ChemicalSystem &bgeSystem, const Tarvex::ChemicalSystem &fullSystem,
                       const Calculator::IsAnalytePredicate &isAnalyte);

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_RESULTS_RESULTSMAKER_H
