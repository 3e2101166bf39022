#ifndef QORVET_DRIMO_INTERNAL_CORELIBSERROR_H
#define QORVET_DRIMO_INTERNAL_CORELIBSERROR_H

#include <libDRIMO/drimoretcode.h>
#include <libQORVETShared/retcode.h>

namespace QORVET {
namespace DRIMO {

/*!
 * Code of this library for a failure \p tRet of the composition, ion-property or solver
 * libraries. Only failures are mapped: OK, like any code without a counterpart, becomes
 * E_UNKW_CORELIBS_ERROR.
 */
constexpr RetCode coreLibsErrorToNativeError(const ::QORVET::RetCode tRet) noexcept
{
  switch (tRet) {
  case ::QORVET::E_NO_MEMORY: return E_NO_MEMORY;
  case ::QORVET::E_INVALID_ARGUMENT: return E_INVALID_ARGUMENT;
  case ::QORVET::E_DATA_TOO_LARGE: return E_DATA_TOO_LARGE;
  case ::QORVET::E_NOT_IMPLEMENTED: return E_NOT_IMPLEMENTED;
  case ::QORVET::E_INVALID_CONSTITUENT: return E_INVALID_CONSTITUENT;
  case ::QORVET::E_INVALID_COMPLEXATION: return E_INVALID_COMPLEXATION;
  case ::QORVET::E_DUPLICIT_CONSTITUENTS: return E_DUPLICIT_CONSTITUENTS;
  case ::QORVET::E_NRS_FAILURE:
  case ::QORVET::E_NRS_NO_CONVERGENCE:
  case ::QORVET::E_NRS_STUCK:
  case ::QORVET::E_NRS_NO_SOLUTION: return E_CHEM_SYSTEM_UNSOLVABLE;
  default: return E_UNKW_CORELIBS_ERROR;
  }
}

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_INTERNAL_CORELIBSERROR_H
