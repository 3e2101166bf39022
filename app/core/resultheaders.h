#ifndef ZONALYX_RESULTHEADERS_H
#define ZONALYX_RESULTHEADERS_H

#include <QString>

// Header texts of the result tables. Windows XP's fonts lack μ and the dot operator, so there the
// texts use plain letters.
namespace ResultHeaders {

QString type();
QString time();         // migration time, min
QString conductivity(); // S/m
QString pH();
QString mobility(bool windowsXP);                   // eigenmobility, 1e-9 m^2/(V.s)
QString electromigrationDispersion(bool windowsXP); // 1e-9 m^2/(V.s)
QString effectiveMobility(bool windowsXP);          // 1e-9 m^2/(V.s)
QString conductivityMaximum(bool windowsXP);        // at a peak's maximum, S/m

} // namespace ResultHeaders

#endif // ZONALYX_RESULTHEADERS_H
