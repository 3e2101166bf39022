#ifndef QORVET_KELB_DERIVATIVES_FIRSTDERIVATIVES_H
#define QORVET_KELB_DERIVATIVES_FIRSTDERIVATIVES_H

#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/qorvetreal.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/chemicalsystem.h>

#include "derivatives/derivatorinputs.h"

namespace QORVET {
namespace KELB {

/*!
 * dc_i/dc_J = (c_i(c_J + h) - c_i(c_J - h)) / (2h) for every ionic form i into \p derivatives
 * (mmol/L per mmol/L), and dkappa/dc_J of the conductivity, with its mobility corrections
 * \p corrections, into \p conductivityDerivative (S/m per mmol/L); J = \p perturbed. Both solves
 * start from the common estimate and ionic strength of \p in. The out values are written only
 * when both solves succeed; otherwise the first failing solve's code is returned.
 * E_INVALID_ARGUMENT for a constituent outside the system.
 */
RetCode firstConcentrationDerivatives(RealVec &derivatives, QORVETReal &conductivityDerivative,
                                      const DerivatorInputs &in, const NonidealityCorrections corrections,
                                      const Tarvex::ChemicalSystem &chemSystem,
                                      const RealVec *analyticalConcentrations,
                                      const Tarvex::Constituent *perturbed);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_FIRSTDERIVATIVES_H
