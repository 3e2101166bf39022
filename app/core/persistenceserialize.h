#ifndef ZLX_PERSISTENCESERIALIZE_H
#define ZLX_PERSISTENCESERIALIZE_H

#include "gdm.h"
#include "persistencesystem.h"
#include "persistencetarget.h"

namespace persistence {

/*!
 * Writes both compositions and the run setup as indented JSON to \p target: a file (".json"
 * appended unless the name ends so in any letter case) or the global clipboard. The whole text is
 * made first, so a refusal writes nothing, and a file is replaced only by the complete text.
 *
 * Raises SerializationException: "Invalid EOF type" for an unknown EOF code; "Invalid %1 value"
 * (totalLength, detectorPosition, drivingVoltage) for a value that is not positive, "Invalid
 * eofValue value" for one that is not finite, "Invalid value of \"injectionZoneLength\"" for one
 * that is not positive; "Cannot open output file"; "Cannot write output file".
 */
void serialize(const Target &target, const gdm::GDM &backgroundComposition, const gdm::GDM &sampleComposition,
               const System &system);

} // namespace persistence

#endif // ZLX_PERSISTENCESERIALIZE_H
