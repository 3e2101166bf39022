#ifndef ZLX_LIBRARYHANDLES_H
#define ZLX_LIBRARYHANDLES_H

// Sole owners of the library objects that the program makes, each freed through the library
// that made it.

#include <libQORVETShared/owned.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>
#include <libTarvex/inputdescription.h>

#include <memory>

/*! Frees a whole input description, with every name, vector and complexation record in it. */
struct InConstituentVecDeleter {
  void operator()(const QORVET::Tarvex::InConstituentVec *input) const noexcept
  {
    if (input != nullptr)
      QORVET::Tarvex::releaseInputData(input);
  }
};

using InConstituentVecHandle = std::unique_ptr<QORVET::Tarvex::InConstituentVec, InConstituentVecDeleter>;

using RealVecHandle = QORVET::Owned<QORVET::RealVec>;

/*! Frees what the composition library put into a chemical system, then the record itself. */
struct ChemicalSystemDeleter {
  void operator()(QORVET::Tarvex::ChemicalSystem *system) const noexcept
  {
    if (system == nullptr)
      return;
    QORVET::Tarvex::releaseChemicalSystem(*system);
    delete system;
  }
};

/*! A chemical system record of the program's own, allocated zero-filled. */
using ChemicalSystemHandle = std::unique_ptr<QORVET::Tarvex::ChemicalSystem, ChemicalSystemDeleter>;

/*! Frees the vectors of a calculated-properties record, then the record itself. */
struct CalculatedPropertiesDeleter {
  void operator()(QORVET::Tarvex::CalculatedProperties *properties) const noexcept
  {
    if (properties == nullptr)
      return;
    QORVET::Tarvex::releaseCalculatedProperties(*properties);
    delete properties;
  }
};

/*! A calculated-properties record of the program's own, allocated zero-filled. */
using CalculatedPropertiesHandle = std::unique_ptr<QORVET::Tarvex::CalculatedProperties, CalculatedPropertiesDeleter>;

#endif // ZLX_LIBRARYHANDLES_H
