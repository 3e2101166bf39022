/*
 * Checks the charges, pKas and mobilities of a constituent against each other once, in the
 * constructor. The vectors are addressed by position counted from the lowest charge, and pKa()
 * relies on the sizes that validate() has enforced.
 */
#include "gdmphysicalproperties.h"

#include <cmath>
#include <utility>

#include "gdmexceptions.h"
#include "gdmvalidation.h"

namespace gdm {

using validation::allFinite;
using validation::refuseIf;
using validation::refuseUnfitMobility;

PhysicalProperties::PhysicalProperties(const ChargeInterval &charges, std::vector<double> pKas,
                                       std::vector<double> mobilities, const double viscosityCoefficient)
    : m_charges(charges), m_pKas(std::move(pKas)), m_mobilities(std::move(mobilities)),
      m_viscosityCoefficient(viscosityCoefficient)
{
  validate();
}

double PhysicalProperties::pKa(const int32_t charge) const
{
  // The base charge has no neighbour nearer to zero. Letting it through could also leave the
  // vector: for charges 2 to 4, charge 2 would get the index 2 - 2 - 1 = -1.
  if (!m_charges.contains(ChargeInterval(charge, charge)) || charge == m_charges.baseCharge())
    throw OutOfRange("Charge has no pKa");

  // Positive charges sit above the transition that leads to them, the others below it.
  const int64_t index = int64_t{charge} - m_charges.low() - (charge > 0 ? 1 : 0);
  // For charges -2 to 1, charge -2 reads element 0, charge -1 element 1, and charge 1 element 1 +
  // 2 - 1 = 2.
  return m_pKas[static_cast<size_t>(index)];
}

void PhysicalProperties::validate() const
{
  // Has to come first: a count of zero would wrap around in the unsigned count - 1 below.
  refuseIf(m_charges.empty(), "charges must not be empty");
  const auto count = static_cast<uint64_t>(m_charges.chargeCount());
  refuseIf(m_pKas.size() != count - 1, "There must be as many pKas as the number of charges minus one");
  refuseIf(m_mobilities.size() != count, "There must be as many mobilities as charges");
  refuseIf(m_viscosityCoefficient < 0.0, "Viscosity coefficient must not be negative");

  for (size_t i = 0; i < m_mobilities.size(); ++i) {
    // Element 0 belongs to the lowest charge, so for charges -1 to 1 only element 1 must be zero.
    const int64_t charge = int64_t{m_charges.low()} + static_cast<int64_t>(i);
    refuseUnfitMobility(charge, m_mobilities[i], "Mobility for charge zero must be zero",
                        "Mobilities for charges other than zero must be positive");
  }

  // The checks above let NaN and infinities through.
  refuseIf(!allFinite(m_pKas), "pKa values must be finite");
  refuseIf(!allFinite(m_mobilities), "Mobilities must be finite");
  refuseIf(!std::isfinite(m_viscosityCoefficient), "Viscosity coefficient must be finite");
}

} // namespace gdm
