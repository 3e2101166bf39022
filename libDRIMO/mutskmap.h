#ifndef QORVET_DRIMO_MUTSKMAP_H
#define QORVET_DRIMO_MUTSKMAP_H

#include <libQORVETShared/qorvetvisibility.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/skmap.h>

namespace QORVET {

/*!
 * Map from text keys to values whose keys the making library has fixed and whose values the
 * caller writes. Keys are ordered by byte-wise comparison and never change, so references
 * returned by item() and operator[] stay valid while the map lives. Keys must not be null.
 * The order of the virtual operations is part of the interface between the libraries.
 */
template <typename T>
class QORVET_TYPE_VISIBLE MutSKMap {
public:
  /*! Writes the value of \p key to \p item; E_NOT_FOUND leaves \p item unchanged. */
  virtual RetCode at(T &item, const char *key) const noexcept = 0;
  /*! New iterator on the first key, owned by the caller; null when out of memory. */
  virtual SKMapIterator<T> *begin() const noexcept = 0;
  virtual bool contains(const char *key) const noexcept = 0;
  virtual void destroy() const noexcept = 0;
  /*! New iterator made exactly as begin() makes one, on the first key. */
  virtual SKMapIterator<T> *end() const noexcept = 0;
  /*! Writable value of a key that must be present (check with contains() when in doubt). */
  virtual T &item(const char *key) noexcept = 0;
  /*! Value of a key that must be present. */
  virtual const T &operator[](const char *key) const noexcept = 0;

protected:
  virtual ~MutSKMap() noexcept = default;
};

} // namespace QORVET

#endif // QORVET_DRIMO_MUTSKMAP_H
