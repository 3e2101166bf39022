#ifndef QORVET_DRIMO_INTERNAL_MUTSKMAPIMPL_H
#define QORVET_DRIMO_INTERNAL_MUTSKMAPIMPL_H

#include <cassert>
#include <new>
#include <utility>

#include "containers/skmapimpl.h"
#include "mutskmap.h"

namespace QORVET {

/*! Writable map over a standard ordered map whose keys are all given when it is made. */
template <typename T>
class QORVET_TYPE_VISIBLE MutSKMapImpl : public MutSKMap<T> {
public:
  explicit MutSKMapImpl(STLMap<T> &&map) noexcept : m_map(std::move(map)) {}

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

  T &item(const char *key) noexcept override
  {
    const auto it = m_map.find(key);
    assert(it != m_map.end());
    return it->second;
  }

  const T &operator[](const char *key) const noexcept override
  {
    const auto it = m_map.find(key);
    assert(it != m_map.cend());
    return it->second;
  }

protected:
  ~MutSKMapImpl() noexcept override = default;

private:
  STLMap<T> m_map;
};

} // namespace QORVET

#endif // QORVET_DRIMO_INTERNAL_MUTSKMAPIMPL_H
