#ifndef QORVET_DRIMO_INTERNAL_FAILURECODES_H
#define QORVET_DRIMO_INTERNAL_FAILURECODES_H

// The failure guard of the system with this library's codes: memory running out is E_NO_MEMORY,
// a size beyond a container's limit E_DATA_TOO_LARGE, and any other failure inside the model
// (a thread that cannot be started, for one) E_INTERNAL_ERROR. The model's own exceptions, which
// carry their codes and texts, are caught before. Diagnostics (the trace log, lastErrorString)
// drop what they cannot store and never fail what they describe.

#include <libDRIMO/drimoretcode.h>
#include <libQORVETShared/internal/failureguard.h>

namespace QORVET {

template <>
struct FailureCodes<DRIMO::RetCode> {
  static constexpr DRIMO::RetCode noMemory = DRIMO::E_NO_MEMORY;
  static constexpr DRIMO::RetCode dataTooLarge = DRIMO::E_DATA_TOO_LARGE;
  static constexpr DRIMO::RetCode otherFailure = DRIMO::E_INTERNAL_ERROR;
};

} // namespace QORVET

#endif // QORVET_DRIMO_INTERNAL_FAILURECODES_H
