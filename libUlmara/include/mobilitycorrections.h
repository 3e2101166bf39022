#ifndef QORVET_ULMARA_MOBILITYCORRECTIONS_H
#define QORVET_ULMARA_MOBILITYCORRECTIONS_H

#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/calculatedproperties.h>
#include <libUlmara/computationcontext.h>
#include <libUlmara/libulmara_export.h>

namespace QORVET {
namespace Ulmara {

/*!
 * Turns the limit ionic mobilities in calcProps.ionicMobilities (1e-9 m^2/(V.s)) into the
 * mobilities at the solution's viscosity and ionic strength. It divides the values it finds, so
 * they must be the limit mobilities when it starts (as initializeCalculatedProperties() sets them).
 *
 * - CORR_VISCOSITY: k = 1 + sum over constituents of c * viscosityCoefficient (c from
 *   \p analyticalConcentrations, mmol/L; coefficient in L/mmol); every form of a constituent whose
 *   own coefficient (nucleus plus each bound ligand unit) is above 0 gets u / k. H+ and OH- keep theirs.
 * - CORR_ONSAGER_FUOSS, applied after it: every ion (a charged form without ligand: H+, OH- and
 *   charged plain forms) gets the Onsager-Fuoss mobility at calcProps.ionicConcentrations (mmol/L)
 *   and calcProps.ionicStrength (mol/L), computed from its limit mobility; so it replaces the
 *   viscosity-corrected value, while complexes keep theirs. A result that is not of the sign of the
 *   limit mobility (or NaN, as at ionic strength 0) leaves the element unchanged.
 *
 * OK also when no correction is set. E_INVALID_ARGUMENT, nothing changed, for a null or foreign
 * context or for CORR_VISCOSITY without analytical concentrations. E_NO_MEMORY when the work
 * storage cannot be made (nothing changed) or memory runs out in the Onsager-Fuoss step, and
 * E_DATA_TOO_LARGE when a size limit is exceeded there; the viscosity step has then been applied
 * and no ion has been changed by the Onsager-Fuoss step.
 *
 * A context made with NONE may serve several threads at once, each with its own calcProps; one
 * made with DISABLE_THREAD_SAFETY serves one thread at a time.
 */
LIBULMARA_EXPORT RetCode correctMobilities(const ComputationContext *ctx, const NonidealityCorrections corrections,
                                           const RealVec *analyticalConcentrations,
                                           Tarvex::CalculatedProperties &calcProps) noexcept;

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_MOBILITYCORRECTIONS_H
