/*
 * Supplies the program's identity, its icon and a check of the operating system. The texts are
 * constants that the accessors turn into QString at each call, and applyIdentity() passes them on
 * to QCoreApplication. The icon's pixmap and the system check are worked out at the first call and
 * then kept in function-local statics.
 */
#include "globals.h"

#include <QCoreApplication>
#include <QPixmap>
#include <QSysInfo>

// Resources of a static library are registered explicitly; this cannot live in a namespace.
static void registerIconResource() { Q_INIT_RESOURCE(zonalyx); }

namespace Globals {

namespace {

// The system has no web site or mail service of its own: every host is in the reserved domain.
constexpr char ORGANIZATION_DOMAIN[] = "zonalyx.invalid";
constexpr char ORGANIZATION_NAME[] = "QORVET";
// Also begins the names of the crash report and minidump files, so after a change here a report
// saved under the former name is no longer found.
constexpr char SOFTWARE_NAME[] = "Zonalyx";
constexpr char SOFTWARE_NAME_FULL[] = "Zonalyx";
constexpr char REVISION_STRING[] = "g3";
constexpr char QORVET_SITE_LINK[] = "https://www.zonalyx.invalid/";
constexpr char PELAR_SITE_LINK[] = "https://partner.zonalyx.invalid/";
constexpr char ICON_RESOURCE[] = ":/images/res/Zonalyx_icon.ico";

QPixmap loadIcon()
{
  // Must come before the pixmap is made: until the resource is registered, its ":/" path leads to
  // nothing and the pixmap is null.
  registerIconResource();
  return QPixmap(QString::fromUtf8(ICON_RESOURCE));
}

} // namespace

const QVector<Developer> DEVELOPERS = {
    {QStringLiteral("Project lead"), QStringLiteral("lead@zonalyx.invalid"), false},
    {QStringLiteral("Maintainer"), QStringLiteral("maintainer@zonalyx.invalid"), true},
    {QStringLiteral("Model developer"), QStringLiteral("model@zonalyx.invalid"), false},
    {QStringLiteral("Solver developer"), QStringLiteral("solver@zonalyx.invalid"), false},
    {QStringLiteral("User interface developer"), QStringLiteral("ui@zonalyx.invalid"), false},
    {QStringLiteral("Database curator"), QStringLiteral("database@zonalyx.invalid"), false},
    {QStringLiteral("Release engineer"), QStringLiteral("release@zonalyx.invalid"), false},
    {QStringLiteral("Chemistry reviewer"), QStringLiteral("chemistry@zonalyx.invalid"), false},
};

QString organizationDomain() { return QString::fromUtf8(ORGANIZATION_DOMAIN); }
QString organizationName() { return QString::fromUtf8(ORGANIZATION_NAME); }
QString softwareName() { return QString::fromUtf8(SOFTWARE_NAME); }
QString softwareNameFull() { return QString::fromUtf8(SOFTWARE_NAME_FULL); }
QString revisionString() { return QString::fromUtf8(REVISION_STRING); }
QString qorvetSiteLink() { return QString::fromUtf8(QORVET_SITE_LINK); }
QString pelarSiteLink() { return QString::fromUtf8(PELAR_SITE_LINK); }

QString versionString()
{
  // The revision follows the minor number without a separator: version numbers 1 and 2 would give
  // "Zonalyx 1.2g3".
  return QStringLiteral("%1 %2.%3%4")
      .arg(softwareName(), QString::number(VERSION_MAJOR), QString::number(VERSION_MINOR), revisionString());
}

// Qt derives the default QSettings location and the application's standard paths from these names,
// so call this before anything uses them.
void applyIdentity()
{
  QCoreApplication::setOrganizationDomain(organizationDomain());
  QCoreApplication::setOrganizationName(organizationName());
  QCoreApplication::setApplicationName(softwareName());
  QCoreApplication::setApplicationVersion(versionString());
}

QIcon icon()
{
  // Loaded at the first call and not during static initialization, because a QPixmap needs the GUI
  // application object. A null result is kept too, so a failed load is not tried again.
  static const QPixmap pixmap = loadIcon();
  if (pixmap.isNull())
    return QIcon();
  return QIcon(pixmap);
}

bool isWindowsXP()
{
  static const bool windowsXP = isWindowsXP(QSysInfo::productType(), QSysInfo::productVersion());
  return windowsXP;
}

bool isWindowsXP(const QString &productType, const QString &productVersion)
{
  return productType.toLower() == QLatin1String("windows") && productVersion.toLower() == QLatin1String("xp");
}

QString makeMailToLink(const Developer &developer)
{
  // Both arguments are filled in by one arg() call, so a "%2" inside a name stays plain text; with
  // chained calls it would be replaced by the address.
  return QStringLiteral("%1 (<a href=\"mailto:%2\">%2</a>)").arg(developer.name, developer.mail.toHtmlEscaped());
}

} // namespace Globals
