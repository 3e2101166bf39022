#ifndef QORVET_UPDATECHECK_MANIFEST_H
#define QORVET_UPDATECHECK_MANIFEST_H

#include <cstdint>

#include <QByteArray>
#include <QString>

#include "updatecheckcode.h"

namespace QORVET {
namespace UpdateCheck {

/*! The newest release of a piece of software, as its manifest describes it. */
struct Manifest {
  QString name;
  int32_t versionMajor = 0;
  int32_t versionMinor = 0;
  QByteArray revision;  /*!< Latin-1, at most 4 bytes, none of them zero */
  int32_t severity = 0; /*!< 0 recommended, 1 highly recommended, 2 critical */
  QByteArray link;      /*!< UTF-8 */
};

/*!
 * Reads the manifest file at \p path into \p manifest: OK, or E_MANIFEST_NOT_FOUND,
 * E_MANIFEST_UNREADABLE or E_MANIFEST_MALFORMED (not a JSON object, a field missing, of the
 * wrong type or out of range).
 */
Code readManifest(const QString &path, Manifest &manifest);

} // namespace UpdateCheck
} // namespace QORVET

#endif // QORVET_UPDATECHECK_MANIFEST_H
