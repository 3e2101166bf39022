#ifndef ZLX_PERSISTENCEDOCUMENTREADER_H
#define ZLX_PERSISTENCEDOCUMENTREADER_H

#include <QJsonObject>

#include "gdm.h"
#include "persistencesystem.h"

namespace persistence {

/*! The two compositions of a system file, read into compositions of their own. */
struct ReadCompositions {
  gdm::GDM background{1};
  gdm::GDM sample{1};
};

/*!
 * Reads the root object of a system file: both compositions with their concentrations and, into
 * \p system, the run setup. Every BGE constituent must be defined in the sample exactly as in the
 * BGE. Raises DeserializationException or MalformedJSONException; \p system may then be partly
 * filled.
 */
ReadCompositions readSystemDocument(const QJsonObject &root, System &system);

} // namespace persistence

#endif // ZLX_PERSISTENCEDOCUMENTREADER_H
