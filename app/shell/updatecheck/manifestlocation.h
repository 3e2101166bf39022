#ifndef QORVET_UPDATECHECK_MANIFESTLOCATION_H
#define QORVET_UPDATECHECK_MANIFESTLOCATION_H

#include <QString>

#include "updatecheckcode.h"

namespace QORVET {
namespace UpdateCheck {

/*!
 * Where the manifest URL \p url (Latin-1) leads: OK with the local file's path in \p path for a
 * "file:" URL; E_NO_NETWORK_TRANSPORT for "http:" and "https:", which this build cannot reach;
 * E_UNSUPPORTED_LOCATION for anything else.
 */
Code locateManifest(const char *url, QString &path);

} // namespace UpdateCheck
} // namespace QORVET

#endif // QORVET_UPDATECHECK_MANIFESTLOCATION_H
