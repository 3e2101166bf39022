#include "updatemanifesturls.h"

namespace {

// Read and written on the GUI thread only; each check gets a copy.
QList<QUrl> &manifestUrls()
{
  static QList<QUrl> urls{QUrl("https://updates.zonalyx.invalid/qorvet/download/public/qupd_manifest.json"),
                          QUrl("https://zonalyx.invalid/qorvet/qupd_manifest.json")};
  return urls;
}

} // namespace

QList<QUrl> updateManifestUrls() { return manifestUrls(); }

void setUpdateManifestUrls(const QList<QUrl> &urls)
{
  Q_ASSERT(!urls.isEmpty());
  manifestUrls() = urls;
}
