/*
 * Gives the VMath templates plain exported entry points for QORVETReal. Arguments are not checked,
 * so the floating-point rules decide: Elog10(0) is minus infinity, Elog10(-1) is NaN, and Epow(-8,
 * 0.5) is NaN as well.
 */
#include <libQORVETShared/realfunctions.h>

#include <libQORVETShared/internal/vmath.h>

namespace QORVET {

double QORVETRealToDouble(const QORVETReal &real) noexcept { return real; }

QORVETReal Eabs(const QORVETReal &arg) noexcept { return VMath::abs(arg); }

bool Eisinf(const QORVETReal &arg) noexcept { return VMath::isinf(arg); }

bool Eisnan(const QORVETReal &arg) noexcept { return VMath::isnan(arg); }

QORVETReal Elog10(const QORVETReal &arg) noexcept { return VMath::log10(arg); }

QORVETReal Epow(const QORVETReal &base, const QORVETReal &exponent) noexcept
{
  return VMath::pow(base, exponent);
}

QORVETReal Esqrt(const QORVETReal &arg) noexcept { return VMath::sqrt(arg); }

} // namespace QORVET
