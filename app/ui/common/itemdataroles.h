#ifndef ZONALYX_ITEMDATAROLES_H
#define ZONALYX_ITEMDATAROLES_H

#include <Qt>

// Item data roles of the program beyond Qt's own.
namespace ItemDataRoles {

// Number of decimals (int) with which a model wants its value shown.
constexpr int PRECISION = Qt::UserRole + 7;

} // namespace ItemDataRoles

#endif // ZONALYX_ITEMDATAROLES_H
