#ifndef QORVET_DRIMO_INPUTCOMPOSITION_H
#define QORVET_DRIMO_INPUTCOMPOSITION_H

// How the BGE input and the full input (BGE plus analytes) of a CZE system relate.

#include <map>
#include <string>

#include <libTarvex/inputdescription.h>

namespace QORVET {
namespace DRIMO {

/*! For every constituent name of the full input: true for an analyte. Byte-wise key order. */
using IsAnalyteMap = std::map<std::string, bool>;

/*!
 * One entry per constituent of \p inFull, in input order, true when no constituent of \p inBGE
 * has the same name; of a name given twice the first entry stays.
 */
IsAnalyteMap makeIsAnalyteMap(const Tarvex::InConstituentVec &inBGE, const Tarvex::InConstituentVec &inFull);

/*!
 * Checks that every BGE constituent is in the full input and defined there as in the BGE:
 * - a BGE nucleus with complex forms: every ligand form of each of its complex forms must be in
 *   the full entry's first complex form of the same nucleus charge; the full entry may have more,
 *   and nothing else is compared;
 * - any other BGE constituent: equal to its full entry apart from the complexations, and a BGE
 *   nucleus without complex forms may complex only analytes in the full input.
 *
 * Throws InvalidComposition (MISSING_CONSTITUENT or DIFFERENT_DEFINITION) at the first BGE
 * constituent that fails.
 */
void validateBGEInFull(const Tarvex::InConstituentVec &inBGE, const Tarvex::InConstituentVec &inFull,
                       const IsAnalyteMap &isAnalyte);

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_INPUTCOMPOSITION_H
