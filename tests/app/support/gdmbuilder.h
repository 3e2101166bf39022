#ifndef ZLX_TESTS_GDMBUILDER_H
#define ZLX_TESTS_GDMBUILDER_H

// Builds constituents, complex forms and complexations of the data model from plain values.

#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "gdmcomplexation.h"
#include "gdmconstituent.h"

namespace testing_support {

/*! A magnitude of mobility that is valid for \p charge: 0 for the neutral form. */
inline double mobilityFor(const int64_t charge)
{
  return charge == 0 ? 0.0 : 10.0 * static_cast<double>(std::llabs(charge));
}

inline gdm::Constituent gdmConstituent(const gdm::ConstituentType type, const std::string &name, const int32_t low,
                                       const int32_t high, std::vector<double> pKas, std::vector<double> mobilities,
                                       const double viscosityCoefficient = 0.0)
{
  return gdm::Constituent(type, name,
                          gdm::PhysicalProperties(gdm::ChargeInterval(low, high), std::move(pKas),
                                                  std::move(mobilities), viscosityCoefficient));
}

/*! A constituent with generated pKas (3, 4, ...) and mobilities (10 per unit of charge). */
inline gdm::Constituent gdmConstituent(const gdm::ConstituentType type, const std::string &name, const int32_t low,
                                       const int32_t high)
{
  std::vector<double> pKas;
  std::vector<double> mobilities;
  for (int64_t z = low; z <= high; ++z) {
    if (z > low)
      pKas.push_back(3.0 + static_cast<double>(pKas.size()));
    mobilities.push_back(mobilityFor(z));
  }
  return gdmConstituent(type, name, low, high, pKas, mobilities);
}

inline gdm::Constituent gdmNucleus(const std::string &name, const int32_t low, const int32_t high)
{
  return gdmConstituent(gdm::ConstituentType::NUCLEUS, name, low, high);
}

inline gdm::Constituent gdmLigand(const std::string &name, const int32_t low, const int32_t high)
{
  return gdmConstituent(gdm::ConstituentType::LIGAND, name, low, high);
}

/*! One complex per pB value, each with a mobility valid for its total charge. */
inline gdm::ComplexForm gdmComplexForm(const int32_t nucleusCharge, const int32_t ligandCharge,
                                       const std::vector<double> &pBs = {2.0})
{
  std::vector<double> mobilities;
  for (size_t i = 0; i < pBs.size(); ++i)
    mobilities.push_back(mobilityFor(int64_t{nucleusCharge} + static_cast<int64_t>(i + 1) * ligandCharge));
  return gdm::ComplexForm(nucleusCharge, ligandCharge, static_cast<int>(pBs.size()), pBs, mobilities);
}

inline gdm::Complexation gdmComplexation(const std::initializer_list<gdm::ComplexForm> forms)
{
  gdm::Complexation complexation;
  for (const gdm::ComplexForm &form : forms)
    complexation.emplace(gdm::ChargeCombination{form.nucleusCharge(), form.ligandCharge()}, form);
  return complexation;
}

} // namespace testing_support

#endif // ZLX_TESTS_GDMBUILDER_H
