#ifndef ZONALYX_GLOBALS_H
#define ZONALYX_GLOBALS_H

#include <QIcon>
#include <QString>
#include <QVector>

// The program's identity: fixed when the program is built, readable from any thread.
namespace Globals {

constexpr int VERSION_MAJOR = 6;
constexpr int VERSION_MINOR = 0;

struct Developer {
  QString name;
  QString mail;
  bool reportCrashes; // receives the crash reports
};

QString organizationDomain();
QString organizationName();
QString softwareName();     // short name; prefix of the crash files
QString softwareNameFull(); // application name of the settings store
QString revisionString();
QString qorvetSiteLink();
QString pelarSiteLink();

// "Zonalyx 6.0g3": the short name, a blank, major.minor and the revision tag.
QString versionString();

// Hands the names and the version to the application object.
void applyIdentity();

// The application icon, or an empty icon when its image cannot be loaded.
QIcon icon();

// Whether this system is Windows XP, whose fonts lack μ, κ and the dot operator.
bool isWindowsXP();
bool isWindowsXP(const QString &productType, const QString &productVersion);

// "name (<a href="mailto:address">address</a>)" with the address HTML-escaped.
QString makeMailToLink(const Developer &developer);

extern const QVector<Developer> DEVELOPERS;

} // namespace Globals

#endif // ZONALYX_GLOBALS_H
