/*
 * Gives update tests local manifests in place of a server: release() builds the JSON, write()
 * stores it, and the returned URL is what a test passes on as manifest location.
 */
#ifndef ZONALYX_MANIFESTFILES_H
#define ZONALYX_MANIFESTFILES_H

#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

// Update manifests written into a temporary folder, reached by file: URLs.
class ManifestFiles {
public:
  // The manifest of a release of this program.
  static QJsonObject release(const int major, const int minor, const QString &revision, const int severity = 0,
                             const QString &link = QStringLiteral("https://zonalyx.invalid/get"))
  {
    return QJsonObject{{"name", "Zonalyx"},    {"major", major},       {"minor", minor},
                       {"revision", revision}, {"severity", severity}, {"link", link}};
  }

  QUrl write(const QString &fileName, const QJsonObject &manifest) const
  {
    return write(fileName, QJsonDocument(manifest).toJson());
  }

  QUrl write(const QString &fileName, const QByteArray &contents) const
  {
    QFile file(m_folder.filePath(fileName));
    // A short write counts as a failure too; qFatal aborts the test program, so the caller gets no
    // URL then.
    if (!m_folder.isValid() || !file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
      qFatal("Cannot write the manifest %s", qPrintable(file.fileName()));
    return QUrl::fromLocalFile(file.fileName());
  }

  QUrl missing() const { return QUrl::fromLocalFile(m_folder.filePath("absent.json")); }

private:
  // Deleted with its files when this object goes, so the URLs are good only while it lives.
  QTemporaryDir m_folder;
};

#endif // ZONALYX_MANIFESTFILES_H
