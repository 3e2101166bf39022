#ifndef QORVET_DRIMO_RESULTS_RESULTSRELEASE_H
#define QORVET_DRIMO_RESULTS_RESULTSRELEASE_H

// Release of the results tree one level at a time. Maps, eigenzone, dissociation and ratio
// vectors are freed only when they are this library's own implementation (tested by run-time
// type); anything else is left alone and the teardown returns false.

#include <libDRIMO/czeresults.h>

namespace QORVET {
namespace DRIMO {

/*! Frees the ion list and the ions' names. */
void releaseRForm(const RForm &form) noexcept;

/*! Frees the name and the forms map with everything in it. */
void releaseRConstituent(const RConstituent &constituent) noexcept;

bool teardownRFormMap(const SKMap<RForm> *forms) noexcept;
bool teardownRConstituentMap(const SKMap<RConstituent> *composition) noexcept;
bool teardownREigenzoneVec(const Vec<REigenzone> *eigenzones) noexcept;

/*! Frees the ratios' names and the vector. */
bool releaseRDissociationRatioVec(const Vec<RDissociationRatio> *ratios) noexcept;

/*! Frees the analyte's name and its ratio vector. */
void releaseRDissociatedConstituent(const RDissociatedConstituent &analyte) noexcept;

bool teardownRDissociatedConstituentVec(const Vec<RDissociatedConstituent> *dissociation) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_RESULTS_RESULTSRELEASE_H
