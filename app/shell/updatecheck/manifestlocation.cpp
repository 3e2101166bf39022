/*
 * Sorts a manifest URL by its scheme, so that a file is read locally and a web address gets the
 * network code. The path is written only for a file URL.
 */
#include "manifestlocation.h"

#include <QUrl>

namespace QORVET {
namespace UpdateCheck {

Code locateManifest(const char *url, QString &path)
{
  const QUrl location(QString::fromLatin1(url), QUrl::StrictMode);
  if (!location.isValid())
    return E_UNSUPPORTED_LOCATION;

  // QUrl keeps schemes in lower case.
  const QString scheme = location.scheme();
  if (scheme == QLatin1String("file")) {
    path = location.toLocalFile();
    return OK;
  }
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
    return E_NO_NETWORK_TRANSPORT;
  return E_UNSUPPORTED_LOCATION;
}

} // namespace UpdateCheck
} // namespace QORVET
