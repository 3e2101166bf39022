#ifndef QORVET_KELB_DERIVATIVES_PHRESPONSE_H
#define QORVET_KELB_DERIVATIVES_PHRESPONSE_H

#include <cstdint>
#include <vector>

#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/qorvetreal.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace KELB {

/*! The share of one ionic form in its constituent and the charge that form counts with. */
struct ContributingForm {
  int32_t z;  /*!< total charge of the form's base (plain) form */
  double x;   /*!< c_F / c_A of the solved solution */
};

/*!
 * One entry per ionic form of \p constituent, in its order: z of the base form reached through
 * the ancestors (a complex counts with the charge of the plain form it is built on), and x its
 * ionic concentration in \p calcProps over the analytical concentration \p cA (mmol/L).
 */
std::vector<ContributingForm> contributingForms(const Tarvex::Constituent &constituent,
                                                const Tarvex::CalculatedProperties &calcProps, const double cA);

/*!
 * Buffer response of the solved solution \p calcProps to a change of \p perturbed by +-H
 * (mmol/L): beta = |dq / |pH(c + H) - pH(c - H)||, mmol/L per pH, with dq = sum z x 2H the change
 * of charge that the step brings and pH = 3 - log10(gamma1 c(H+)). Both solves run on a derivator
 * of their own with \p corrections, from the common estimate and from calcProps.ionicStrength;
 * gamma1 follows Debye-Hueckel at the solved ionic strength rounded to a double when
 * \p corrections asks for it, else it is 1.
 *
 * On OK \p response receives beta. E_BUFFER_CAPACITY_UNSOLVABLE when the step leaves the pH as it
 * was; otherwise the codes of the derivator's preparation and of its solves.
 */
RetCode calculatepHResponse(QORVETReal &response, const QORVETReal &H, const NonidealityCorrections corrections,
                            const Tarvex::ChemicalSystem &chemSystem, const Tarvex::CalculatedProperties &calcProps,
                            const RealVec *analyticalConcentrations, const Tarvex::Constituent &perturbed);

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_DERIVATIVES_PHRESPONSE_H
