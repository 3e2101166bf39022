#ifndef QORVET_REALFUNCTIONS_H
#define QORVET_REALFUNCTIONS_H

#include <libQORVETShared/libqorvetshared_export.h>
#include <libQORVETShared/qorvetreal.h>

namespace QORVET {

LIBQORVETSHARED_EXPORT double QORVETRealToDouble(const QORVETReal &real) noexcept;
LIBQORVETSHARED_EXPORT QORVETReal Eabs(const QORVETReal &arg) noexcept;
/*! True for plus or minus infinity. */
LIBQORVETSHARED_EXPORT bool Eisinf(const QORVETReal &arg) noexcept;
LIBQORVETSHARED_EXPORT bool Eisnan(const QORVETReal &arg) noexcept;
LIBQORVETSHARED_EXPORT QORVETReal Elog10(const QORVETReal &arg) noexcept;
LIBQORVETSHARED_EXPORT QORVETReal Epow(const QORVETReal &base, const QORVETReal &exponent) noexcept;
/*! Square root; NaN for a negative argument. */
LIBQORVETSHARED_EXPORT QORVETReal Esqrt(const QORVETReal &arg) noexcept;

} // namespace QORVET

#endif // QORVET_REALFUNCTIONS_H
