#ifndef QORVET_VEC_H
#define QORVET_VEC_H

#include <cstddef>

#include <libQORVETShared/libqorvetshared_export.h>
#include <libQORVETShared/qorvetreal.h>
#include <libQORVETShared/qorvetvisibility.h>
#include <libQORVETShared/retcode.h>

namespace QORVET {

/*!
 * The only sequence type that crosses a library boundary.
 *
 * An interface without data: objects are made by a factory of one library and freed only
 * through destroy(), so memory always returns to the library that allocated it. The order
 * of the virtual operations is part of the interface between the libraries. No operation
 * throws; failures come back as a RetCode or a null result.
 */
template <typename T>
class QORVET_TYPE_VISIBLE Vec {
public:
  virtual RetCode append_vector(const Vec *vec) noexcept = 0;
  /*! Element \p idx; \p idx must be below size(). */
  virtual const T &at(const size_t idx) const noexcept = 0;
  virtual const T *cdata() const noexcept = 0;
  /*! Last element; the vector must not be empty. */
  virtual const T &back() const noexcept = 0;
  virtual T *data() noexcept = 0;
  virtual void destroy() const noexcept = 0;
  /*! Deep copy owned by the caller, null when memory runs out or for a fixed-size view. */
  virtual Vec *duplicate() const noexcept = 0;
  /*! Element \p idx without a bounds check. */
  virtual const T &elem(const size_t idx) const noexcept = 0;
  /*! First element; the vector must not be empty. */
  virtual const T &front() const noexcept = 0;
  virtual void pop_back() noexcept = 0;
  virtual RetCode push_back(const T &item) noexcept = 0;
  virtual RetCode push_front(const T &item) noexcept = 0;
  virtual void releaseContents() noexcept = 0;
  virtual RetCode reserve(const size_t size) noexcept = 0;
  virtual RetCode resize(const size_t size) noexcept = 0;
  virtual size_t size() const noexcept = 0;
  /*!
   * New growable copy of the elements \p from to \p to inclusive, owned by the caller.
   * \p to equal to SIZE_MAX stands for the last element. Null when the range is empty or
   * out of bounds, or when memory runs out.
   */
  virtual Vec *slice(const size_t from, const size_t to) const noexcept = 0;
  /*! Writable element \p idx without a bounds check. */
  virtual T &operator[](const size_t idx) noexcept = 0;

protected:
  virtual ~Vec() noexcept = default;
};

using RealVec = Vec<QORVETReal>;

/*!
 * New empty growable vector of reals that tries to reserve \p reserve elements; a failed
 * reservation still returns the empty vector. Null only when the object cannot be allocated.
 */
LIBQORVETSHARED_EXPORT RealVec *createRealVec(const size_t reserve) noexcept;

/*!
 * New fixed-size view of \p size reals starting at \p pool. The caller keeps the array alive
 * while the view exists and frees it after destroying the view. Null when the view cannot be
 * allocated.
 */
LIBQORVETSHARED_EXPORT RealVec *createRealVecPreallocated(const size_t size, QORVETReal *pool) noexcept;

} // namespace QORVET

#endif // QORVET_VEC_H
