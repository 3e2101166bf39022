#ifndef UPDATEMANIFESTURLS_H
#define UPDATEMANIFESTURLS_H

#include <QList>
#include <QUrl>

/*! Where the update manifests are looked for, in the order they are tried. */
QList<QUrl> updateManifestUrls();

/*! Replaces the manifest locations of the checks started from now on; \p urls must not be empty. */
void setUpdateManifestUrls(const QList<QUrl> &urls);

#endif // UPDATEMANIFESTURLS_H
