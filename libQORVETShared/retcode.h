#ifndef QORVET_RETCODE_H
#define QORVET_RETCODE_H

#include <cstdint>

#include <libQORVETShared/libqorvetshared_export.h>

namespace QORVET {

/*!
 * Result of every fallible operation of the composition, ion-property and solver libraries.
 * Generic codes are 0-8, composition codes start at 256, solver codes at 512.
 */
enum RetCode : int32_t {
  OK = 0,
  E_NO_MEMORY = 1,
  E_INVALID_ARGUMENT = 2,
  E_BAD_INPUT = 3,
  E_DATA_TOO_LARGE = 4,
  E_NOT_IMPLEMENTED = 5,
  E_LOGIC_ERROR = 6,
  E_NOT_FOUND = 7,
  E_UNSUPPORTED = 8,

  E_INVALID_CONSTITUENT = 256,
  E_INVALID_COMPLEXATION = 257,
  E_DUPLICIT_CONSTITUENTS = 258,

  E_INVALID_COMPOSITION = 512,
  E_FAST_ESTIMATE_FAILURE = 513,
  E_NRS_FAILURE = 514,
  E_IS_NO_CONVERGENCE = 515,
  E_MISSING_PB = 516,
  E_NRS_NO_CONVERGENCE = 517,
  E_NRS_STUCK = 518,
  E_NRS_NO_SOLUTION = 519,
  E_BUFFER_CAPACITY_UNSOLVABLE = 520
};

/*!
 * Name of the enumerator of \p tRet as a static text, "Unknown error" for values without one
 * (E_UNSUPPORTED included). The caller must not free it.
 */
LIBQORVETSHARED_EXPORT const char *errorToString(const RetCode tRet) noexcept;

} // namespace QORVET

#endif // QORVET_RETCODE_H
