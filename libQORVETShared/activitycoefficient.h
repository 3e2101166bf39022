#ifndef QORVET_ACTIVITYCOEFFICIENT_H
#define QORVET_ACTIVITYCOEFFICIENT_H

#include <cstdint>

#include <libQORVETShared/libqorvetshared_export.h>
#include <libQORVETShared/qorvetreal.h>

namespace QORVET {
namespace PhChConsts {

/*!
 * Debye-Hueckel activity coefficient of an ion of charge \p charge at ionic strength \p is
 * (mol/L): log10 gamma = 0.1 z^2 I - 0.50925 z^2 sqrt(I) / (1 + 1.5 sqrt(I)).
 * A negative ionic strength gives NaN.
 */
LIBQORVETSHARED_EXPORT QORVETReal activityCoefficient(const QORVETReal &is, const int32_t charge) noexcept;

/*! -log10 of activityCoefficient(). */
LIBQORVETSHARED_EXPORT QORVETReal pActivityCoefficient(const QORVETReal &is, const int32_t charge) noexcept;

} // namespace PhChConsts
} // namespace QORVET

#endif // QORVET_ACTIVITYCOEFFICIENT_H
