#ifndef QORVET_DRIMO_DRIMORETCODE_H
#define QORVET_DRIMO_DRIMORETCODE_H

#include <cstdint>

#include <libDRIMO/libdrimo_export.h>

namespace QORVET {
namespace DRIMO {

/*!
 * Result of every fallible operation of the migration model. A code of its own, not the
 * RetCode of the composition, ion-property and solver libraries: their failures are folded into
 * these. Values 10 to 15 are unused.
 */
enum RetCode : int32_t {
  OK = 0,
  E_NO_MEMORY = 1,
  E_INVALID_ARGUMENT = 2,
  E_INVALID_CAPILLARY = 3,         /*!< total capillary length not positive */
  E_INVALID_DETECTOR_POSITION = 4, /*!< effective length not positive or beyond the capillary */
  E_NOT_IMPLEMENTED = 5,
  E_CANNOT_SOLVE_BGE = 6,          /*!< the properties of the BGE cannot be calculated */
  E_DATA_TOO_LARGE = 7,
  E_INVALID_CONSTITUENT = 8,
  E_INVALID_COMPLEXATION = 9,
  E_DUPLICIT_CONSTITUENTS = 16,
  E_UNKW_CORELIBS_ERROR = 17,      /*!< any other failure of the libraries below */
  E_CHEM_SYSTEM_UNSOLVABLE = 18,   /*!< the equilibrium solver failed */
  E_INTERNAL_ERROR = 19,
  E_COMPLEX_EIGENMOBILITIES = 20,
  E_CONCENTRATION_TOO_LOW = 21,    /*!< below minimumSafeConcentration() */
  E_PARTIAL_EIGENZONES = 22,       /*!< results usable, but not every eigenzone is valid */
  E_INVALID_COMPOSITION_PARAMS = 23, /*!< a BGE constituent is defined differently in the full input */
  E_INVALID_COMPOSITION_MISSING = 24 /*!< a BGE constituent is missing from the full input */
};

/*!
 * Name of the enumerator of \p tRet as a static text, "Unknown error code" for every value
 * without one. The caller must not free it.
 */
LIBDRIMO_EXPORT const char *DRIMOerrorToString(const RetCode tRet) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_DRIMORETCODE_H
