/*
 * Implements the FixedString interface on top of a std::string member. The protected destructor
 * keeps outside code from deleting an object or declaring one on the stack, so its lifetime ends
 * through destroy(), as Owned does it.
 */
#ifndef QORVET_INTERNAL_FIXEDSTRINGIMPL_H
#define QORVET_INTERNAL_FIXEDSTRINGIMPL_H

#include <string>

#include <libQORVETShared/fixedstring.h>

namespace QORVET {

class FixedStringImpl : public FixedString {
public:
  explicit FixedStringImpl(std::string str);

  FixedStringImpl &operator=(const std::string &str);
  bool operator==(const std::string &other) const noexcept;

  const char *c_str() const noexcept override;
  void destroy() const noexcept override;
  size_t length() const noexcept override;
  bool operator==(const FixedString &other) const noexcept override;
  bool operator!=(const FixedString &other) const noexcept override;

protected:
  ~FixedStringImpl() noexcept override = default;

private:
  std::string m_stlStr;
};

} // namespace QORVET

#endif // QORVET_INTERNAL_FIXEDSTRINGIMPL_H
