#ifndef QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCONSTANTS_H
#define QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCONSTANTS_H

#include <libQORVETShared/internal/physicalconstants.h>
#include <libQORVETShared/internal/vmath.h>

namespace QORVET {
namespace Ulmara {

/*! \p base to the power \p exponent by repeated multiplication; anything to the power 0 is 1. */
template <typename UlmaraReal>
UlmaraReal cxpow(const UlmaraReal &base, const unsigned int exponent)
{
  UlmaraReal result(1);
  for (unsigned int n = 0; n < exponent; n++)
    result *= base;
  return result;
}

/*!
 * Constants of the Onsager-Fuoss theory for water at 298.15 K, computed at the working precision
 * of UlmaraReal from the physical constants (SI units). UlmaraReal must be constructible from a
 * decimal text, so every constant enters at that precision.
 */
template <typename UlmaraReal>
struct OnsagerFuossConstants {
  /*! Permittivity of water, F/m, times the Boltzmann constant (J/K) and the temperature (K). */
  static UlmaraReal dkkT()
  {
    return PhysicalConstants::WATER_PERMITTIVITY.in<UlmaraReal>() * PhysicalConstants::BOLTZMANN.in<UlmaraReal>() *
           PhysicalConstants::TEMPERATURE.in<UlmaraReal>();
  }

  static UlmaraReal avogadro() { return PhysicalConstants::AVOGADRO.in<UlmaraReal>(); }
  static UlmaraReal elementaryCharge() { return PhysicalConstants::ELEMENTARY_CHARGE.in<UlmaraReal>(); }

  /*! Relaxation constant: e^3 / (12 pi) * sqrt(N_A / (dk kB T)^3). */
  static UlmaraReal b1()
  {
    return cxpow(elementaryCharge(), 3) / UlmaraReal("37.69911184307752") *
           VMath::sqrt(avogadro() / cxpow(dkkT(), 3));
  }

  /*! Electrophoretic constant: e^2 / (6 pi eta_water) * sqrt(N_A / (dk kB T)). */
  static UlmaraReal b2()
  {
    return cxpow(elementaryCharge(), 2) / UlmaraReal("0.016895422459152834") * VMath::sqrt(avogadro() / dkkT());
  }
};

/*! The double instance uses the constants evaluated once, to the last digit of a double. */
template <>
struct OnsagerFuossConstants<double> {
  static double elementaryCharge() { return PhysicalConstants::ELEMENTARY_CHARGE.value; }
  static double b1() { return 0.01755889069160052; }
  static double b2() { return 6.97912594353535e-10; }
};

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCONSTANTS_H
