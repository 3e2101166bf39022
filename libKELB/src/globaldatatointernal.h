#ifndef QORVET_KELB_GLOBALDATATOINTERNAL_H
#define QORVET_KELB_GLOBALDATATOINTERNAL_H

#include <libQORVETShared/retcode.h>
#include <libTarvex/chemicalsystem.h>

#include "contextrecords.h"

namespace QORVET {
namespace KELB {

/*!
 * Fills the empty \p records from a chemical system's ionic forms and constituents: one
 * Ligand with its LigandIonicForms per ligand, one ComplexNucleus with its Forms per nucleus,
 * every complex linked to its ancestor and to the ligand form it adds.
 *
 * E_MISSING_PB for a complex without a complexation constant (a complex that binds two
 * different ligand forms has none), checked before E_INVALID_COMPOSITION for a complex whose
 * ligand form or ancestor cannot be found. Memory running out and a size beyond a container's
 * limit are thrown (std::bad_alloc, std::length_error). On failure the records made so far stay
 * in \p records.
 */
template <typename KELBReal>
RetCode globalDataToInternal(ContextRecords<KELBReal> &records, const Tarvex::IonicFormVec &ionicForms,
                             const Tarvex::ConstituentVec &constituents);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_GLOBALDATATOINTERNAL_H
