/*
 * Supplies the column titles, four of them fixed and four chosen between a plain and a Unicode
 * spelling. The caller passes the flag, as nothing here detects the platform.
 */
#include "resultheaders.h"

namespace ResultHeaders {

QString type() { return QStringLiteral("Type"); }
QString time() { return QStringLiteral("Time (min)"); }
QString conductivity() { return QStringLiteral("Conductivity (S/m)"); }
QString pH() { return QStringLiteral("pH"); }

QString mobility(bool windowsXP)
{
  return windowsXP ? QStringLiteral("Mobility (. 1e-9)") : QStringLiteral("Mobility (\u22C5 1e-9)");
}

QString electromigrationDispersion(bool windowsXP)
{
  return windowsXP ? QStringLiteral("u EMD (. 1e-9)") : QStringLiteral("\u03BC EMD (\u22C5 1e-9)");
}

QString effectiveMobility(bool windowsXP)
{
  return windowsXP ? QStringLiteral("u Eff (. 1e-9)") : QStringLiteral("\u03BC Eff (\u22C5 1e-9)");
}

QString conductivityMaximum(bool windowsXP)
{
  return windowsXP ? QStringLiteral("K Max (S/m)") : QStringLiteral("\u03BA Max (S/m)");
}

} // namespace ResultHeaders
