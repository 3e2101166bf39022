/*
 * Builds a chemical system in the constructor, then lets a test set concentrations and read
 * mobilities by name or by index. The name of an ionic form resolves to one index that serves both
 * ionicConcentrations and ionicMobilities, while the name of a constituent leads to its record,
 * which holds the indices into the analytical and effective vectors. Check buildResult for OK
 * before calling the accessors, since they dereference the maps and vectors without a null test.
 */
#ifndef ZLX_TESTS_COMPOSITION_H
#define ZLX_TESTS_COMPOSITION_H

// A chemical system built by makeComposition from plain values, with its calculated properties
// and a vector of analytical concentrations, all freed on destruction.

#include <cstddef>
#include <string>
#include <vector>

#include <libTarvex/chemicalsystem.h>

#include "inputbuilder.h"

namespace testing_support {

class Composition {
public:
  static constexpr size_t H_PLUS = 0;
  static constexpr size_t OH_MINUS = 1;

  explicit Composition(const std::vector<ConstituentValues> &constituents)
  {
    // The input description is owned here and freed when the constructor ends, whether or not the
    // build succeeds.
    const InputData input = makeInput(constituents);
    buildResult = QORVET::Tarvex::makeComposition(system, props, input.get());
    if (buildResult == QORVET::OK)
      buildResult = QORVET::Tarvex::makeAnalyticalConcentrationsVec(analytical, system);
  }

  ~Composition()
  {
    // Still null when makeComposition fails, as the constructor then skips making the vector.
    if (analytical != nullptr)
      analytical->destroy();
    QORVET::Tarvex::releaseCalculatedProperties(props);
    QORVET::Tarvex::releaseChemicalSystem(system);
  }

  // The destructor frees what the members point to, so a memberwise copy would free it twice.
  Composition(const Composition &) = delete;
  Composition &operator=(const Composition &) = delete;

  /*! Index of the ionic form \p name ("Na(1)"); H+ is 0 and OH- 1. */
  size_t form(const std::string &name) const
  {
    return (*system.ionicConcentrationsByName)[name.c_str()];
  }

  const QORVET::Tarvex::Constituent &constituent(const std::string &name) const
  {
    return *system.constituents->at((*system.analyticalConcentrationsByName)[name.c_str()]);
  }

  void setIonicConcentration(const size_t formIdx, const double c) { (*props.ionicConcentrations)[formIdx] = c; }
  void setIonicConcentration(const std::string &name, const double c) { setIonicConcentration(form(name), c); }

  void setAnalyticalConcentration(const std::string &name, const double c)
  {
    (*analytical)[constituent(name).analyticalConcentrationIndex] = c;
  }

  double ionicMobility(const size_t formIdx) const { return props.ionicMobilities->at(formIdx); }
  double ionicMobility(const std::string &name) const { return ionicMobility(form(name)); }

  double effectiveMobility(const std::string &name) const
  {
    return props.effectiveMobilities->at(constituent(name).effectiveMobilityIndex);
  }

  std::vector<double> ionicMobilities() const
  {
    // Copies the values, so the result does not follow later changes to props.
    return std::vector<double>(props.ionicMobilities->cdata(),
                               props.ionicMobilities->cdata() + props.ionicMobilities->size());
  }

  QORVET::RetCode buildResult;
  QORVET::Tarvex::ChemicalSystem system{};
  QORVET::Tarvex::CalculatedProperties props{};
  QORVET::RealVec *analytical = nullptr;
};

} // namespace testing_support

#endif // ZLX_TESTS_COMPOSITION_H
