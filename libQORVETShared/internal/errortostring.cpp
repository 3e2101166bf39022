/*
 * Maps a result code to a string literal that spells its enumerator, so the text lives as long as
 * the program and the caller must not free it.
 */
#include <libQORVETShared/retcode.h>

namespace QORVET {

const char *errorToString(const RetCode tRet) noexcept
{
  // E_UNSUPPORTED deliberately has no text of its own.
  switch (tRet) {
  case OK: return "OK";
  case E_NO_MEMORY: return "E_NO_MEMORY";
  case E_INVALID_ARGUMENT: return "E_INVALID_ARGUMENT";
  case E_BAD_INPUT: return "E_BAD_INPUT";
  case E_DATA_TOO_LARGE: return "E_DATA_TOO_LARGE";
  case E_NOT_IMPLEMENTED: return "E_NOT_IMPLEMENTED";
  case E_LOGIC_ERROR: return "E_LOGIC_ERROR";
  case E_NOT_FOUND: return "E_NOT_FOUND";
  case E_INVALID_CONSTITUENT: return "E_INVALID_CONSTITUENT";
  case E_INVALID_COMPLEXATION: return "E_INVALID_COMPLEXATION";
  case E_DUPLICIT_CONSTITUENTS: return "E_DUPLICIT_CONSTITUENTS";
  case E_INVALID_COMPOSITION: return "E_INVALID_COMPOSITION";
  case E_FAST_ESTIMATE_FAILURE: return "E_FAST_ESTIMATE_FAILURE";
  case E_NRS_FAILURE: return "E_NRS_FAILURE";
  case E_IS_NO_CONVERGENCE: return "E_IS_NO_CONVERGENCE";
  case E_MISSING_PB: return "E_MISSING_PB";
  case E_NRS_NO_CONVERGENCE: return "E_NRS_NO_CONVERGENCE";
  case E_NRS_STUCK: return "E_NRS_STUCK";
  case E_NRS_NO_SOLUTION: return "E_NRS_NO_SOLUTION";
  case E_BUFFER_CAPACITY_UNSOLVABLE: return "E_BUFFER_CAPACITY_UNSOLVABLE";
  // Named here instead of under a default label, so a compiler that warns about unhandled
  // enumerators can still report a newly added code.
  case E_UNSUPPORTED: break;
  }
  // Also reached by an integer cast to RetCode that matches no case, so the result is never null.
  return "Unknown error";
}

} // namespace QORVET
