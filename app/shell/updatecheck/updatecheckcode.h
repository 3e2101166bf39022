#ifndef QORVET_UPDATECHECK_UPDATECHECKCODE_H
#define QORVET_UPDATECHECK_UPDATECHECKCODE_H

namespace QORVET {
namespace UpdateCheck {

/*!
 * Codes returned by updateCheck. Below 0x200 the check was performed; from 0x200 it failed,
 * and 0x300 to 0x3FF are the failures to reach the service.
 */
enum Code : int {
  OK = 0x000,                 /*!< the manifest describes this software */
  NO_RELEASE = 0x100,         /*!< the manifest describes other software (status 0) */
  E_INVALID_ARGUMENT = 0x200, /*!< a null pointer or unknown flags */
  E_UNSUPPORTED_LOCATION = 0x201,
  E_MANIFEST_NOT_FOUND = 0x202,
  E_MANIFEST_UNREADABLE = 0x203,
  E_MANIFEST_MALFORMED = 0x204,
  E_NO_MEMORY = 0x205,
  E_NO_NETWORK_TRANSPORT = 0x300
};

} // namespace UpdateCheck
} // namespace QORVET

#endif // QORVET_UPDATECHECK_UPDATECHECKCODE_H
