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

/*!
 * Frees what the composition library put into a record of the program's own through \p Release,
 * then the record itself.
 */
template <typename Record, void (*Release)(Record &) noexcept> struct ReleasingDeleter {
  void operator()(Record *record) const noexcept
  {
    if (record == nullptr)
      return;
    Release(*record);
    delete record;
  }
};

/*! A chemical system record of the program's own, allocated zero-filled. */
using ChemicalSystemHandle =
    std::unique_ptr<QORVET::Tarvex::ChemicalSystem,
                    ReleasingDeleter<QORVET::Tarvex::ChemicalSystem, &QORVET::Tarvex::releaseChemicalSystem>>;

/*! A calculated-properties record of the program's own, allocated zero-filled. */
using CalculatedPropertiesHandle = std::unique_ptr<
    QORVET::Tarvex::CalculatedProperties,
    ReleasingDeleter<QORVET::Tarvex::CalculatedProperties, &QORVET::Tarvex::releaseCalculatedProperties>>;

#endif // ZLX_LIBRARYHANDLES_H
