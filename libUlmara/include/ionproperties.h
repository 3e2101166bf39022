#ifndef QORVET_ULMARA_IONPROPERTIES_H
#define QORVET_ULMARA_IONPROPERTIES_H

#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/qorvetreal.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>
#include <libUlmara/computationcontext.h>
#include <libUlmara/libulmara_export.h>

namespace QORVET {
namespace Ulmara {

/*!
 * pH of the solution: pH = 3 - log10(gamma * c(H+)), with c(H+) the ionic concentration of
 * form 0 in mmol/L (the 3 turns mmol/L into mol/L). gamma = 1 unless \p corrections holds
 * CORR_DEBYE_HUCKEL; then log10 gamma = 0.1 I - 0.50925 sqrt(I) / (1 + 1.5 sqrt(I)) with I the
 * ionic strength of \p calcProps in mol/L.
 * Returns 0 for a null context or one this library did not make.
 */
LIBULMARA_EXPORT QORVETReal calculatepH(const ComputationContext *ctx, const NonidealityCorrections corrections,
                                        const Tarvex::CalculatedProperties &calcProps) noexcept;

/*!
 * pH for an H+ concentration \p cH (mmol/L) at ionic strength \p ionicStrength (mol/L), the
 * Debye-Hueckel activity coefficient always applied (see calculatepH()).
 */
LIBULMARA_EXPORT QORVETReal calculatepH_direct(const QORVETReal &cH, const QORVETReal &ionicStrength) noexcept;

/*!
 * Conductivity kappa (S/m) = sum over the charged ionic forms of |u * 1e-9| * |z| * c * F,
 * with u the ionic mobility (1e-9 m^2/(V.s)), z the total charge, c the ionic concentration
 * (mmol/L = mol/m^3) and F = 96485.3392 C/mol; complexes count like any charged form.
 * The value is also stored in calcProps.conductivity. Returns 0 and stores nothing for a null
 * or foreign context.
 */
LIBULMARA_EXPORT QORVETReal calculateConductivity(const ComputationContext *ctx,
                                                  Tarvex::CalculatedProperties &calcProps) noexcept;

/*!
 * Effective mobility of every constituent (1e-9 m^2/(V.s), signed, anions negative):
 * the sum over the constituent's own ionic forms of m * sign(z) * u * c divided by its analytical
 * concentration (mmol/L, one per constituent at analyticalConcentrationIndex); 0 for an
 * analytical concentration of exactly 0. m is getTransferMultiplier().
 * E_INVALID_ARGUMENT for a null or foreign context or null concentrations; E_BAD_INPUT for a
 * constituent that is neither nucleus nor ligand or a complex whose ligand count cannot be
 * found, values written before it stay.
 */
LIBULMARA_EXPORT RetCode calculateEffectiveMobilities(const ComputationContext *ctx,
                                                      const RealVec *analyticalConcentrations,
                                                      Tarvex::CalculatedProperties &calcProps) noexcept;

/*!
 * How many units of constituent \p c one particle of form \p iF carries: 1 for a nucleus and for
 * a form without a ligand, otherwise the ligand count of the nearest building step (from iF back
 * along its ancestors) that added \p c. E_BAD_INPUT (with \p xfrMult untouched) for a constituent
 * of another kind, and (with \p xfrMult 0) when no step added \p c or its count is 0.
 * Neither pointer may be null.
 */
LIBULMARA_EXPORT RetCode getTransferMultiplier(const Tarvex::Constituent *c, const Tarvex::IonicForm *iF,
                                               int &xfrMult) noexcept;

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_IONPROPERTIES_H
