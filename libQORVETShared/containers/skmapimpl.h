#ifndef QORVET_CONTAINERS_SKMAPIMPL_H
#define QORVET_CONTAINERS_SKMAPIMPL_H

// Compiled into every library that makes maps of its own value types.

#include <cassert>
#include <iterator>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <utility>

#include <libQORVETShared/skmap.h>

namespace QORVET {

/*!
 * Standard map behind an SKMap. std::string orders by unsigned bytes (shorter first on a
 * common prefix); the transparent comparator looks a C string up without copying it.
 */
template <typename T>
using STLMap = std::map<std::string, T, std::less<>>;

template <typename T>
class QORVET_TYPE_VISIBLE SKMapIteratorImpl : public SKMapIterator<T> {
public:
  using Position = typename STLMap<T>::const_iterator;

  explicit SKMapIteratorImpl(const STLMap<T> &map) noexcept
      : m_iterator(map.cbegin()), m_begin(map.cbegin()), m_end(map.cend())
  {
  }

  SKMapIterator<T> *advance(const int32_t n) noexcept override
  {
    std::advance(m_iterator, n);
    return this;
  }

  void destroy() const noexcept override { delete this; }

  int32_t distance(const SKMapIterator<T> *other) const noexcept override
  {
    const auto *impl = dynamic_cast<const SKMapIteratorImpl *>(other);
    if (impl == nullptr)
      return -1;
    return static_cast<int32_t>(std::distance(m_iterator, impl->m_iterator));
  }

  SKMapIterator<T> *fastForward() noexcept override
  {
    m_iterator = m_end;
    return this;
  }

  bool hasNext() const noexcept override { return m_iterator != m_end; }

  const char *key() const noexcept override
  {
    return m_iterator == m_end ? nullptr : m_iterator->first.c_str();
  }

  SKMapIterator<T> *next() noexcept override
  {
    ++m_iterator;
    return this;
  }

  SKMapIterator<T> *prev() noexcept override
  {
    --m_iterator;
    return this;
  }

  SKMapIterator<T> *rewind() noexcept override
  {
    m_iterator = m_begin;
    return this;
  }

  const T &value() const noexcept override
  {
    assert(m_iterator != m_end);
    return m_iterator->second;
  }

  SKMapIterator<T> *operator++() noexcept override { return next(); }
  SKMapIterator<T> *operator--() noexcept override { return prev(); }

protected:
  ~SKMapIteratorImpl() noexcept override = default;

private:
  Position m_iterator;
  const Position m_begin;
  const Position m_end;
};

/*!
 * The read operations of a map over its standard map, shared by the read-only map and by the
 * writable variants that other libraries derive from their own interfaces.
 */
template <typename Interface, typename T>
class QORVET_TYPE_VISIBLE SKMapReader : public Interface {
public:
  SKMapReader() = default;
  explicit SKMapReader(STLMap<T> &&map) noexcept : m_map(std::move(map)) {}

  RetCode at(T &item, const char *key) const noexcept override
  {
    assert(key != nullptr);
    const auto it = m_map.find(key);
    if (it == m_map.cend())
      return E_NOT_FOUND;
    item = it->second;
    return OK;
  }

  SKMapIterator<T> *begin() const noexcept override
  {
    return new (std::nothrow) SKMapIteratorImpl<T>(m_map);
  }

  bool contains(const char *key) const noexcept override
  {
    assert(key != nullptr);
    return m_map.find(key) != m_map.cend();
  }

  void destroy() const noexcept override { delete this; }

  SKMapIterator<T> *end() const noexcept override { return begin(); }

  const T &operator[](const char *key) const noexcept override
  {
    const auto it = m_map.find(key);
    assert(it != m_map.cend());
    return it->second;
  }

protected:
  ~SKMapReader() noexcept override = default;

  STLMap<T> m_map;
};

template <typename T>
class QORVET_TYPE_VISIBLE SKMapImpl : public SKMapReader<SKMap<T>, T> {
public:
  STLMap<T> &STL() noexcept { return this->m_map; }
  const STLMap<T> &cSTL() const noexcept { return this->m_map; }

protected:
  ~SKMapImpl() noexcept override = default;
};

/*! New empty map, filled by the making library through STL(); null when out of memory. */
template <typename T>
SKMapImpl<T> *createSKMap() noexcept
{
  return new (std::nothrow) SKMapImpl<T>();
}

} // namespace QORVET

#endif // QORVET_CONTAINERS_SKMAPIMPL_H
