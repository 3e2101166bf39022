/*
 * Maps the codes of an update check to fixed English texts. They are string literals, so a
 * returned pointer stays valid while the code is loaded and needs no release.
 */
#include "updatecheckcodetext.h"

#include "updatecheckcode.h"

namespace QORVET {
namespace UpdateCheck {

const char *codeToString(const int code) noexcept
{
  switch (code) {
  case OK:
    return "Update check was performed";
  case NO_RELEASE:
    return "Update manifest does not describe this software";
  case E_INVALID_ARGUMENT:
    return "Invalid argument passed to the update check";
  case E_UNSUPPORTED_LOCATION:
    return "Update manifest location is not supported";
  case E_MANIFEST_NOT_FOUND:
    return "Update manifest was not found";
  case E_MANIFEST_UNREADABLE:
    return "Update manifest cannot be read";
  case E_MANIFEST_MALFORMED:
    return "Update manifest is malformed";
  case E_NO_MEMORY:
    return "Not enough memory to check for update";
  case E_NO_NETWORK_TRANSPORT:
    return "Update service cannot be reached: network access is not available";
  }
  // The parameter is a plain int, so a number outside the enum can arrive; 0x2FF, for example,
  // ends here.
  return "Unknown update check code";
}

} // namespace UpdateCheck
} // namespace QORVET
