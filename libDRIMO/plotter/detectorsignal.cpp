/*
 * Picks one detector signal out of a solution's properties: conductivity and pH come straight from
 * their fields, a concentration from a lookup by name in the composition. Values outside the
 * enumeration must be turned away with isResponseType beforehand, as detectorSignal would treat
 * them as Concentration.
 */
#include "plotter/detectorsignal.h"

namespace QORVET {
namespace DRIMO {

namespace {

double concentrationOf(const RSolutionProperties &solution, const char *constituentName) noexcept
{
  RConstituent constituent{};
  if (solution.composition->at(constituent, constituentName) != QORVET::OK)
    return 0.0;
  return constituent.concentration;
}

} // namespace

bool isResponseType(const EFGResponseType responseType) noexcept
{
  switch (responseType) {
  case EFGResponseType::Conductivity:
  case EFGResponseType::Concentration:
  case EFGResponseType::pH:
    return true;
  }
  // Reached by an integer cast to the enumeration, such as 7, which matches no case.
  return false;
}

double detectorSignal(const RSolutionProperties &solution, const EFGResponseType responseType,
                      const char *constituentName) noexcept
{
  switch (responseType) {
  case EFGResponseType::Conductivity:
    return solution.conductivity;
  case EFGResponseType::pH:
    return solution.pH;
  case EFGResponseType::Concentration:
    break;
  }
  return concentrationOf(solution, constituentName);
}

} // namespace DRIMO
} // namespace QORVET
