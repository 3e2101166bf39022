/*
 * Constructs, copies and assigns SolutionProperties values and traces each copy or move. The copy
 * and move constructors delegate to the memberwise constructor, and both assignments go through
 * copyValues. A member added to the class must therefore be added to the memberwise constructor,
 * to both delegating calls and to copyValues, or copies would silently lose it.
 */
#include "calculator/solutionproperties.h"

#include <utility>

#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

SolutionProperties::SolutionProperties() noexcept : bufferCapacity(-1.0), conductivity(-1.0), ionicStrength(-1.0) {}

// The lists arrive by value and are moved into place. An allocation for an argument thus fails
// before the constructor is entered, which is what lets it be noexcept.
SolutionProperties::SolutionProperties(const double bufferCapacity, const double conductivity,
                                       const double ionicStrength, std::vector<double> analyticalConcentrations,
                                       std::vector<double> ionicConcentrations,
                                       std::vector<double> effectiveMobilities) noexcept
    : bufferCapacity(bufferCapacity),
      conductivity(conductivity),
      ionicStrength(ionicStrength),
      analyticalConcentrations(std::move(analyticalConcentrations)),
      ionicConcentrations(std::move(ionicConcentrations)),
      effectiveMobilities(std::move(effectiveMobilities))
{
}

SolutionProperties::SolutionProperties(const SolutionProperties &other)
    : SolutionProperties(other.bufferCapacity, other.conductivity, other.ionicStrength,
                         other.analyticalConcentrations, other.ionicConcentrations, other.effectiveMobilities)
{
  _QORVET_TRACE(DRIMOTracing::CALCULATOR_OBJECT_LIFECYCLE, "SolutionProperties copy c-tor");
}

// A move copies: callers may still read the source after handing it on.
SolutionProperties::SolutionProperties(SolutionProperties &&other)
    : SolutionProperties(other.bufferCapacity, other.conductivity, other.ionicStrength,
                         other.analyticalConcentrations, other.ionicConcentrations, other.effectiveMobilities)
{
  _QORVET_TRACE(DRIMOTracing::CALCULATOR_OBJECT_LIFECYCLE, "SolutionProperties move c-tor");
}

namespace {

// Self-assignment is harmless: the target swaps in equal copies of its own lists.
void copyValues(SolutionProperties &target, const SolutionProperties &source)
{
  // The lists are copied first so that a failed allocation leaves the target as it was.
  std::vector<double> analyticalConcentrations = source.analyticalConcentrations;
  std::vector<double> ionicConcentrations = source.ionicConcentrations;
  std::vector<double> effectiveMobilities = source.effectiveMobilities;

  // Nothing from here on can throw, so the target never holds a mixture of old and new values.
  target.bufferCapacity = source.bufferCapacity;
  target.conductivity = source.conductivity;
  target.ionicStrength = source.ionicStrength;
  // After the swaps the locals hold the target's old lists and free them on return.
  target.analyticalConcentrations.swap(analyticalConcentrations);
  target.ionicConcentrations.swap(ionicConcentrations);
  target.effectiveMobilities.swap(effectiveMobilities);
}

} // namespace

SolutionProperties &SolutionProperties::operator=(const SolutionProperties &other)
{
  copyValues(*this, other);
  _QORVET_TRACE(DRIMOTracing::CALCULATOR_OBJECT_LIFECYCLE, "SolutionProperties copy assignment");
  return *this;
}

SolutionProperties &SolutionProperties::operator=(SolutionProperties &&other)
{
  // The named parameter is an lvalue here and binds to a const reference, so the source keeps its
  // values.
  copyValues(*this, other);
  _QORVET_TRACE(DRIMOTracing::CALCULATOR_OBJECT_LIFECYCLE, "SolutionProperties move assignment");
  return *this;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
