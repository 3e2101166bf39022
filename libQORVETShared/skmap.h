#ifndef QORVET_SKMAP_H
#define QORVET_SKMAP_H

#include <cstdint>

#include <libQORVETShared/qorvetvisibility.h>
#include <libQORVETShared/retcode.h>

namespace QORVET {

/*!
 * Iterator over an SKMap in byte-wise key order. Operations that move return this iterator.
 * Must be destroyed before its map.
 */
template <typename T>
class QORVET_TYPE_VISIBLE SKMapIterator {
public:
  /*! Moves \p n entries forward (backward for negative n), without a bounds check. */
  virtual SKMapIterator *advance(const int32_t n) noexcept = 0;
  virtual void destroy() const noexcept = 0;
  /*!
   * Forward steps from this position to that of \p other, which belongs to the same map and
   * lies at or after this position; -1 for a null or foreign iterator.
   */
  virtual int32_t distance(const SKMapIterator *other) const noexcept = 0;
  /*! Moves to the end position, after the last entry. */
  virtual SKMapIterator *fastForward() noexcept = 0;
  /*! True while the position is not the end position, so key() and value() may be read. */
  virtual bool hasNext() const noexcept = 0;
  /*! Key at this position, null at the end position. */
  virtual const char *key() const noexcept = 0;
  virtual SKMapIterator *next() noexcept = 0;
  virtual SKMapIterator *prev() noexcept = 0;
  /*! Moves to the first entry. */
  virtual SKMapIterator *rewind() noexcept = 0;
  /*! Value at this position, which must not be the end position. */
  virtual const T &value() const noexcept = 0;
  virtual SKMapIterator *operator++() noexcept = 0;
  virtual SKMapIterator *operator--() noexcept = 0;

protected:
  virtual ~SKMapIterator() noexcept = default;
};

/*!
 * Read-only map from text keys to values, ordered by the byte-wise comparison of the keys.
 * Filled by the library that made it before it is handed out.
 */
template <typename T>
class QORVET_TYPE_VISIBLE SKMap {
public:
  /*! Writes the value of \p key to \p item; E_NOT_FOUND leaves \p item unchanged. */
  virtual RetCode at(T &item, const char *key) const noexcept = 0;
  /*! New iterator on the first entry, owned by the caller; null when out of memory. */
  virtual SKMapIterator<T> *begin() const noexcept = 0;
  virtual bool contains(const char *key) const noexcept = 0;
  virtual void destroy() const noexcept = 0;
  /*!
   * New iterator made exactly as begin() makes one, on the first entry; walk to the end
   * position with fastForward().
   */
  virtual SKMapIterator<T> *end() const noexcept = 0;
  /*! Value of a key that must be present (check with contains() first). */
  virtual const T &operator[](const char *key) const noexcept = 0;

protected:
  virtual ~SKMap() noexcept = default;
};

} // namespace QORVET

#endif // QORVET_SKMAP_H
