/*
 * Keeps the text of a FixedString in a std::string; objects come from new in the factory and end
 * through destroy().
 */
#include "internal/fixedstringimpl.h"

#include <utility>

#include <libQORVETShared/internal/failureguard.h>

namespace QORVET {

FixedStringImpl::FixedStringImpl(std::string str) : m_stlStr(std::move(str)) {}

FixedStringImpl &FixedStringImpl::operator=(const std::string &str)
{
  m_stlStr = str;
  return *this;
}

bool FixedStringImpl::operator==(const std::string &other) const noexcept { return m_stlStr == other; }

const char *FixedStringImpl::c_str() const noexcept { return m_stlStr.c_str(); }

void FixedStringImpl::destroy() const noexcept { delete this; }

size_t FixedStringImpl::length() const noexcept { return m_stlStr.length(); }

bool FixedStringImpl::operator==(const FixedString &other) const noexcept
{
  // The cast gives null for another implementation, so == is then false and != true, even for
  // equal text.
  const auto *impl = dynamic_cast<const FixedStringImpl *>(&other);
  return impl != nullptr && m_stlStr == impl->m_stlStr;
}

bool FixedStringImpl::operator!=(const FixedString &other) const noexcept { return !(*this == other); }

FixedString *createFixedString(const char *str) noexcept
{
  // Constructing std::string from a null pointer is undefined, hence the test; a failed allocation
  // of text or object becomes null in guardedObject.
  return guardedObject([str] { return new FixedStringImpl(str == nullptr ? std::string() : std::string(str)); });
}

} // namespace QORVET
