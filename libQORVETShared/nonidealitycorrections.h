#ifndef QORVET_NONIDEALITYCORRECTIONS_H
#define QORVET_NONIDEALITYCORRECTIONS_H

#include <cstdint>

#include <libQORVETShared/libqorvetshared_export.h>

namespace QORVET {

/*! Single-bit flags of the nonideality corrections a calculation applies. */
enum NonidealityCorrectionsItems : uint32_t {
  CORR_DEBYE_HUCKEL = 1,  /*!< Debye-Hueckel activity coefficients (solver and pH) */
  CORR_ONSAGER_FUOSS = 2, /*!< Onsager-Fuoss correction of ionic mobilities */
  CORR_VISCOSITY = 4      /*!< Viscosity correction of ionic mobilities */
};

/*! Any combination of NonidealityCorrectionsItems. */
using NonidealityCorrections = uint32_t;

/*! The empty set of corrections (0). */
LIBQORVETSHARED_EXPORT NonidealityCorrections defaultNonidealityCorrections() noexcept;

LIBQORVETSHARED_EXPORT bool nonidealityCorrectionIsSet(const NonidealityCorrections corrections,
                                                       const NonidealityCorrectionsItems item) noexcept;

/*! Sets the bit of \p item; no operation clears one. */
LIBQORVETSHARED_EXPORT void nonidealityCorrectionSet(NonidealityCorrections &corrections,
                                                     const NonidealityCorrectionsItems item) noexcept;

} // namespace QORVET

#endif // QORVET_NONIDEALITYCORRECTIONS_H
