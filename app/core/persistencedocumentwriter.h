#ifndef ZLX_PERSISTENCEDOCUMENTWRITER_H
#define ZLX_PERSISTENCEDOCUMENTWRITER_H

#include <QJsonObject>

#include "gdm.h"
#include "persistencesystem.h"

namespace persistence {

/*!
 * The root object of the system file of both compositions and the run setup. Raises
 * SerializationException for a run setup that the reader would refuse: "Invalid EOF type" for an
 * unknown EOF code, and the reader's own detail for a length, voltage or EOF value out of range.
 */
QJsonObject systemDocument(const gdm::GDM &backgroundComposition, const gdm::GDM &sampleComposition,
                           const System &system);

} // namespace persistence

#endif // ZLX_PERSISTENCEDOCUMENTWRITER_H
