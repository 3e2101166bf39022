#ifndef ZONALYX_REGISTERMETATYPES_H
#define ZONALYX_REGISTERMETATYPES_H

// Makes the value types that travel through queued connections and item data known to Qt's type
// system under the names they are looked up by: "Signal", "SoftwareUpdateResult" and
// "AdditionalFloatingValidatorVec".
void registerMetaTypes();

#endif // ZONALYX_REGISTERMETATYPES_H
