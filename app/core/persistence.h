#ifndef ZLX_PERSISTENCE_H
#define ZLX_PERSISTENCE_H

#include <QObject>

#include "gdm.h"
#include "persistencesystem.h"
#include "persistencetarget.h"

namespace persistence {

/*!
 * Loads whole systems into the BGE and the sample composition it was made over. A load replaces
 * both compositions only when the whole text was read and checked.
 */
class Persistence : public QObject {
  Q_OBJECT

public:
  Persistence(gdm::GDM &backgroundComposition, gdm::GDM &sampleComposition);

  const gdm::GDM &backgroundComposition() const noexcept { return m_backgroundComposition; }
  const gdm::GDM &sampleComposition() const noexcept { return m_sampleComposition; }

  /*!
   * Reads a system from \p target: the file path as named, or the global clipboard for any other
   * kind. On success both compositions are replaced, \p system holds the run setup and
   * deserialized() has been emitted. Raises DeserializationException (or MalformedJSONException)
   * and leaves the compositions as they were; \p system may then be partly filled.
   */
  void deserialize(const Target &target, System &system);

signals:
  /*! After both compositions were replaced by a load. */
  void deserialized();

private:
  gdm::GDM &m_backgroundComposition;
  gdm::GDM &m_sampleComposition;
};

} // namespace persistence

#endif // ZLX_PERSISTENCE_H
