#ifndef QORVET_DRIMO_CZESYSTEM_H
#define QORVET_DRIMO_CZESYSTEM_H

#include <libDRIMO/czeresults.h>
#include <libDRIMO/drimoretcode.h>
#include <libDRIMO/libdrimo_export.h>
#include <libDRIMO/mutskmap.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/qorvetvisibility.h>
#include <libTarvex/inputdescription.h>

namespace QORVET {
namespace DRIMO {

/*!
 * A background electrolyte with its analytes, ready to be evaluated by the linear migration
 * model with diffusion and electromigration dispersion. Made by makeCZESystem and freed by
 * releaseCZESystem. The order of the virtual operations is part of the interface between the
 * libraries. One system must not be evaluated from two threads at once.
 */
class QORVET_TYPE_VISIBLE CZESystem {
public:
  /*!
   * Computes the BGE's properties, the eigenmobilities and eigenzones with their dispersion
   * and the analytes' dissociation into \p results.
   *
   * \p acBGE and \p acFull are the two maps that makeAnalyticalConcentrationsMaps of this
   * system made, filled with the analytical concentrations (mmol/L) of the BGE and of the sample
   * (BGE and analytes); no concentration may be below minimumSafeConcentration()
   * (E_CONCENTRATION_TOO_LOW) or NaN or infinite (E_INVALID_ARGUMENT).
   * \p corrections are the nonideality corrections to apply. \p results must hold no members.
   *
   * OK: everything filled. E_PARTIAL_EIGENZONES: everything filled, but some eigenzones are
   * not valid. Any other code is a failure, explained by lastErrorString(); afterwards
   * results.isBGEValid tells whether the BGE part (and the analytes' dissociation) was filled,
   * and the record holds members to release exactly when it is true.
   */
  virtual RetCode evaluate(const MutSKMap<double> *acBGE, const MutSKMap<double> *acFull,
                           const NonidealityCorrections corrections, Results &results) noexcept = 0;

  /*! Explanation of the last failed evaluation, empty before one; valid while the system lives. */
  virtual const char *lastErrorString() const noexcept = 0;

  /*!
   * Two new maps keyed by the names of the constituents of the BGE and of the full system, every
   * value 0.0, owned by the caller, who frees each with destroy(). E_NO_MEMORY leaves both null.
   */
  virtual RetCode makeAnalyticalConcentrationsMaps(MutSKMap<double> *&acBGE,
                                                   MutSKMap<double> *&acFull) const noexcept = 0;

protected:
  virtual ~CZESystem() noexcept = default;
};

/*!
 * Makes the system of the BGE \p inBGE and the full input \p inFull (the BGE constituents plus
 * the analytes; an analyte is a constituent whose name is not that of a BGE constituent). The
 * input vectors stay the caller's. On OK \p czeSystem receives the new system, which the caller
 * frees with releaseCZESystem; on failure it is not written.
 *
 * E_INVALID_COMPOSITION_MISSING when a BGE constituent is missing from \p inFull,
 * E_INVALID_COMPOSITION_PARAMS when one is defined differently there, the mapped code of the
 * composition library when an input cannot be composed, E_NO_MEMORY when memory runs out.
 */
LIBDRIMO_EXPORT RetCode makeCZESystem(const Tarvex::InConstituentVec *inBGE, const Tarvex::InConstituentVec *inFull,
                                      CZESystem *&czeSystem) noexcept;

/*! Frees a system made by makeCZESystem; a null pointer or an object of another kind is left alone. */
LIBDRIMO_EXPORT void releaseCZESystem(const CZESystem *czeSystem) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CZESYSTEM_H
