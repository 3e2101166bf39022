#ifndef QORVET_FIXEDSTRING_H
#define QORVET_FIXEDSTRING_H

#include <cstddef>

#include <libQORVETShared/libqorvetshared_export.h>
#include <libQORVETShared/qorvetvisibility.h>

namespace QORVET {

/*!
 * Immutable text that crosses library boundaries; made by createFixedString and freed
 * through destroy().
 */
class QORVET_TYPE_VISIBLE FixedString {
public:
  /*! The NUL-terminated text. */
  virtual const char *c_str() const noexcept = 0;
  virtual void destroy() const noexcept = 0;
  /*! Length in bytes without the terminator. */
  virtual size_t length() const noexcept = 0;
  /*! Byte-wise, case-sensitive equality; false for a string of another implementation. */
  virtual bool operator==(const FixedString &other) const noexcept = 0;
  virtual bool operator!=(const FixedString &other) const noexcept = 0;

protected:
  virtual ~FixedString() noexcept = default;
};

/*!
 * New string holding a copy of \p str up to its first NUL byte; a null \p str gives an empty
 * string. Null when the object cannot be allocated.
 */
LIBQORVETSHARED_EXPORT FixedString *createFixedString(const char *str) noexcept;

} // namespace QORVET

#endif // QORVET_FIXEDSTRING_H
