#ifndef ZLX_GDMCONSTITUENTCOMPLEXATIONS_H
#define ZLX_GDMCONSTITUENTCOMPLEXATIONS_H

#include <utility>
#include <vector>

#include "gdm.h"

namespace gdm {

/*! Partners of one constituent, each with a copy of the pair's complexation. */
using FoundComplexations = std::vector<std::pair<GDM::const_iterator, Complexation>>;

/*!
 * Every constituent of the other type, in name order, that has a stored complexation with
 * \p constituent: the ligands of a nucleus, the nuclei of a ligand.
 */
FoundComplexations findComplexations(const GDM &composition, const GDM::const_iterator constituent);

/*! Removes the complexations between \p constituent and all of its partners. */
void eraseComplexationsOfConstituent(GDM &composition, const GDM::const_iterator constituent);

/*!
 * Whether \p newConstituent may replace \p oldConstituent of \p composition: always when the
 * type stays, otherwise only when the old constituent takes part in no complexation.
 */
bool typeChangeAllowed(const Constituent &newConstituent, const Constituent &oldConstituent, const GDM &composition);

} // namespace gdm

#endif // ZLX_GDMCONSTITUENTCOMPLEXATIONS_H
