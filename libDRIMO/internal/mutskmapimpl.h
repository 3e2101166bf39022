#ifndef QORVET_DRIMO_INTERNAL_MUTSKMAPIMPL_H
#define QORVET_DRIMO_INTERNAL_MUTSKMAPIMPL_H

#include <cassert>
#include <utility>

#include <libDRIMO/mutskmap.h>
#include <libQORVETShared/containers/skmapimpl.h>

namespace QORVET {

/*! Writable map over a standard ordered map whose keys are all given when it is made. */
template <typename T>
class QORVET_TYPE_VISIBLE MutSKMapImpl : public SKMapReader<MutSKMap<T>, T> {
public:
  explicit MutSKMapImpl(STLMap<T> &&map) noexcept : SKMapReader<MutSKMap<T>, T>(std::move(map)) {}

  T &item(const char *key) noexcept override
  {
    const auto it = this->m_map.find(key);
    assert(it != this->m_map.end());
    return it->second;
  }

protected:
  ~MutSKMapImpl() noexcept override = default;
};

} // namespace QORVET

#endif // QORVET_DRIMO_INTERNAL_MUTSKMAPIMPL_H
