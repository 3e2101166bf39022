#ifndef QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCONSTANTS_H
#define QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCONSTANTS_H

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
    return UlmaraReal("6.933209790787131e-10") * UlmaraReal("1.38064852e-23") * UlmaraReal("298.15");
  }

  static UlmaraReal avogadro() { return UlmaraReal("6.022140857e23"); }
  static UlmaraReal elementaryCharge() { return UlmaraReal("1.60217662e-19"); }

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
  static double elementaryCharge() { return 1.60217662e-19; }
  static double b1() { return 0.01755889069160052; }
  static double b2() { return 6.97912594353535e-10; }
};

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCONSTANTS_H
