#ifndef QORVET_DRIMO_DRIMOSUPPORT_H
#define QORVET_DRIMO_DRIMOSUPPORT_H

#include <libDRIMO/libdrimo_export.h>

namespace QORVET {
namespace DRIMO {

/*! Lowest analytical concentration of a constituent that CZESystem::evaluate accepts: 1e-12 mmol/L. */
LIBDRIMO_EXPORT double minimumSafeConcentration() noexcept;

/*! Version of the library as a static NUL-terminated text; the caller must not free it. */
LIBDRIMO_EXPORT const char *versionString() noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_DRIMOSUPPORT_H
