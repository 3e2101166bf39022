/*
 * Turns the shared log10 expression into a coefficient by raising 10 to it, or into its negative
 * logarithm by a sign change alone.
 */
#include <libQORVETShared/activitycoefficient.h>

#include <libQORVETShared/internal/debyehuckel.h>

namespace QORVET {
namespace PhChConsts {

QORVETReal activityCoefficient(const QORVETReal &is, const int32_t charge) noexcept
{
  return VMath::pow(10.0, log10ActivityCoefficient(is, charge));
}

QORVETReal pActivityCoefficient(const QORVETReal &is, const int32_t charge) noexcept
{
  return -log10ActivityCoefficient(is, charge);
}

} // namespace PhChConsts
} // namespace QORVET
