#ifndef ZLX_LIBRARYHANDLES_H
#define ZLX_LIBRARYHANDLES_H

// Sole owners of the library objects that the program makes, each freed through the library
// that made it.

#include <libQORVETShared/owned.h>
#include <libQORVETShared/vec.h>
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

#endif // ZLX_LIBRARYHANDLES_H
