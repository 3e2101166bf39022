/*
 * Supplies two compiled-in constants, the concentration floor and the version text.
 */
#include <libDRIMO/drimosupport.h>

namespace QORVET {
namespace DRIMO {

double minimumSafeConcentration() noexcept
{
  return 1.0e-12;
}

const char *versionString() noexcept
{
  return "0.6.2";
}

} // namespace DRIMO
} // namespace QORVET
