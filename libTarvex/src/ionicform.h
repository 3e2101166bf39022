#ifndef QORVET_TARVEX_IONICFORM_H
#define QORVET_TARVEX_IONICFORM_H

#include <cstdint>
#include <string>

#include "systemrecords.h"

namespace QORVET {
namespace Tarvex {

/*! New form with the given fields, except for the name and the contained ligands, which stay null. */
OwnedIonicForm newIonicForm(const IonicForm &fields);

/*! "(<charge>)", the charge in decimal with a minus sign when negative. */
std::string chargeTag(const int32_t charge);

/*! Plain form of \p constituent at \p charge, named "<constituent name>(<charge>)". */
OwnedIonicForm makeIonicForm(const Constituent &constituent, const int32_t charge, const QORVETReal limitMobility);

/*! H+ or OH-: no constituent and no name. */
OwnedIonicForm makeSolventIon(const IonicFormType type, const int32_t charge, const QORVETReal limitMobility);

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_IONICFORM_H
