#ifndef QORVET_OWNED_H
#define QORVET_OWNED_H

#include <memory>

namespace QORVET {

/*! Deleter for the interface objects that are freed through their own destroy(). */
template <typename T>
struct DestroyDeleter {
  void operator()(const T *object) const noexcept
  {
    if (object != nullptr)
      object->destroy();
  }
};

/*! Sole owner of an interface object made by a factory of one of the libraries. */
template <typename T>
using Owned = std::unique_ptr<T, DestroyDeleter<T>>;

} // namespace QORVET

#endif // QORVET_OWNED_H
