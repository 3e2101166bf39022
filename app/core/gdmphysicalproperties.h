#ifndef ZLX_GDMPHYSICALPROPERTIES_H
#define ZLX_GDMPHYSICALPROPERTIES_H

#include <cstdint>
#include <vector>

#include "gdmchargeinterval.h"

namespace gdm {

/*! The validated acid-base and migration properties of one constituent. */
class PhysicalProperties {
public:
  /*!
   * \p pKas: charge count - 1 values, element i between charges low + i and low + i + 1.
   * \p mobilities: one ionic mobility (1e-9 m^2/(V.s)) per charge from low up; 0 for charge 0,
   * positive otherwise. \p viscosityCoefficient: not negative.
   * Raises InvalidArgument for anything else.
   */
  PhysicalProperties(const ChargeInterval &charges, std::vector<double> pKas, std::vector<double> mobilities,
                     const double viscosityCoefficient);

  /*! Never empty. */
  const ChargeInterval &charges() const noexcept { return m_charges; }
  const std::vector<double> &pKas() const noexcept { return m_pKas; }
  const std::vector<double> &mobilities() const noexcept { return m_mobilities; }
  double viscosityCoefficient() const noexcept { return m_viscosityCoefficient; }

  /*!
   * pKa of the transition between \p charge and its neighbour towards the base charge. Raises
   * OutOfRange for the base charge and for charges outside the interval, which have none.
   */
  double pKa(const int32_t charge) const;

private:
  void validate() const;

  ChargeInterval m_charges;
  std::vector<double> m_pKas;
  std::vector<double> m_mobilities;
  double m_viscosityCoefficient;
};

} // namespace gdm

#endif // ZLX_GDMPHYSICALPROPERTIES_H
