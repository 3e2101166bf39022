#ifndef QORVET_CONTAINERS_VECIMPL_H
#define QORVET_CONTAINERS_VECIMPL_H

// Compiled into every library that makes vectors of its own element types; all copies are
// this one code, so a growable vector made by one library passes the run-time type check of
// another.

#include <cassert>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

#include <libQORVETShared/internal/failureguard.h>
#include <libQORVETShared/vec.h>

namespace QORVET {

template <typename T, bool ContentReleasable>
class VecImpl;

namespace internal {

/*!
 * Copy of the elements \p from..to (inclusive) of \p first[0..size) as a new growable vector.
 * A \p to of SIZE_MAX stands for the last element; an empty or out-of-bounds range gives null.
 */
template <typename T, bool ContentReleasable>
Vec<T> *sliceOf(const T *first, const size_t size, const size_t from, size_t to) noexcept
{
  if (to == SIZE_MAX)
    to = size - 1; // wraps back to SIZE_MAX on an empty vector, which the next test refuses
  if (to < from || to >= size)
    return nullptr;

  return guardedObject(
    [&] { return new VecImpl<T, ContentReleasable>(std::vector<T>(first + from, first + to + 1)); });
}

/*!
 * Runs a growth operation on a standard vector. A vector counts every failure to grow, one beyond
 * the largest element count included, as memory running out.
 */
template <typename Operation>
RetCode guardedGrowth(Operation &&operation) noexcept
{
  return guarded(
    [&] {
      operation();
      return OK;
    },
    LengthFailure::NoMemory);
}

} // namespace internal

/*! Growable vector backed by a standard dynamic array. Elements are values, never owners. */
template <typename T, bool ContentReleasable = false>
class QORVET_TYPE_VISIBLE VecImpl : public Vec<T> {
public:
  using STLVec = std::vector<T>;

  VecImpl() = default;
  explicit VecImpl(const STLVec &stlVec) : m_stlVec(stlVec) {}
  explicit VecImpl(STLVec &&stlVec) noexcept : m_stlVec(std::move(stlVec)) {}

  RetCode append_vector(const Vec<T> *vec) noexcept override
  {
    const auto *other = dynamic_cast<const VecImpl *>(vec);
    if (other == nullptr)
      return E_INVALID_ARGUMENT;

    return internal::guardedGrowth([&] {
      if (other == this) {
        // Inserting a vector's own range into itself is undefined; append a copy instead.
        const STLVec copy(m_stlVec);
        m_stlVec.insert(m_stlVec.end(), copy.cbegin(), copy.cend());
      } else {
        m_stlVec.insert(m_stlVec.end(), other->m_stlVec.cbegin(), other->m_stlVec.cend());
      }
    });
  }

  const T &at(const size_t idx) const noexcept override
  {
    assert(idx < m_stlVec.size());
    return m_stlVec[idx];
  }

  const T *cdata() const noexcept override { return m_stlVec.data(); }

  const T &back() const noexcept override
  {
    assert(!m_stlVec.empty());
    return m_stlVec.back();
  }

  T *data() noexcept override { return m_stlVec.data(); }

  void destroy() const noexcept override { delete this; }

  Vec<T> *duplicate() const noexcept override
  {
    return guardedObject([this] { return new VecImpl(m_stlVec); });
  }

  const T &elem(const size_t idx) const noexcept override { return m_stlVec[idx]; }

  const T &front() const noexcept override
  {
    assert(!m_stlVec.empty());
    return m_stlVec.front();
  }

  void pop_back() noexcept override
  {
    assert(!m_stlVec.empty());
    m_stlVec.pop_back();
  }

  RetCode push_back(const T &item) noexcept override
  {
    return internal::guardedGrowth([&] { m_stlVec.push_back(item); });
  }

  RetCode push_front(const T &item) noexcept override
  {
    return internal::guardedGrowth([&] { m_stlVec.insert(m_stlVec.begin(), item); });
  }

  void releaseContents() noexcept override
  {
    static_assert(!ContentReleasable, "No vector of the system owns what its elements hold");
  }

  RetCode reserve(const size_t size) noexcept override
  {
    return internal::guardedGrowth([&] { m_stlVec.reserve(size); });
  }

  RetCode resize(const size_t size) noexcept override
  {
    return internal::guardedGrowth([&] { m_stlVec.resize(size); });
  }

  size_t size() const noexcept override { return m_stlVec.size(); }

  Vec<T> *slice(const size_t from, const size_t to) const noexcept override
  {
    return internal::sliceOf<T, ContentReleasable>(m_stlVec.data(), m_stlVec.size(), from, to);
  }

  T &operator[](const size_t idx) noexcept override { return m_stlVec[idx]; }

  STLVec &STL() noexcept { return m_stlVec; }
  const STLVec &STL() const noexcept { return m_stlVec; }

protected:
  ~VecImpl() noexcept override = default;

private:
  STLVec m_stlVec;
};

/*! Fixed-size view over an array that the caller owns; it never allocates element storage. */
template <typename T, bool ContentReleasable = false>
class QORVET_TYPE_VISIBLE VecImplPreallocated : public Vec<T> {
public:
  VecImplPreallocated(T *pool, const size_t size) noexcept : m_pool(pool), m_size(size) {}

  RetCode append_vector(const Vec<T> *) noexcept override { return E_UNSUPPORTED; }

  const T &at(const size_t idx) const noexcept override
  {
    assert(idx < m_size);
    return m_pool[idx];
  }

  const T *cdata() const noexcept override { return m_pool; }

  const T &back() const noexcept override
  {
    assert(m_size > 0);
    return m_pool[m_size - 1];
  }

  T *data() noexcept override { return m_pool; }

  void destroy() const noexcept override { delete this; }

  Vec<T> *duplicate() const noexcept override { return nullptr; }

  const T &elem(const size_t idx) const noexcept override { return m_pool[idx]; }

  const T &front() const noexcept override
  {
    assert(m_size > 0);
    return m_pool[0];
  }

  void pop_back() noexcept override {}
  RetCode push_back(const T &) noexcept override { return E_UNSUPPORTED; }
  RetCode push_front(const T &) noexcept override { return E_UNSUPPORTED; }
  void releaseContents() noexcept override {}
  RetCode reserve(const size_t) noexcept override { return E_UNSUPPORTED; }
  RetCode resize(const size_t) noexcept override { return E_UNSUPPORTED; }

  size_t size() const noexcept override { return m_size; }

  Vec<T> *slice(const size_t from, const size_t to) const noexcept override
  {
    return internal::sliceOf<T, ContentReleasable>(m_pool, m_size, from, to);
  }

  T &operator[](const size_t idx) noexcept override { return m_pool[idx]; }

protected:
  ~VecImplPreallocated() noexcept override = default;

private:
  T *const m_pool;
  const size_t m_size;
};

/*!
 * New empty growable vector of T that tries to reserve \p reserve elements; a failed
 * reservation still returns the empty vector. Null only when the object cannot be allocated.
 */
template <typename T, bool ContentReleasable = false>
Vec<T> *createQORVETVec(const size_t reserve) noexcept
{
  auto *vec = new (std::nothrow) VecImpl<T, ContentReleasable>();
  if (vec != nullptr && reserve > 0)
    static_cast<void>(vec->reserve(reserve));
  return vec;
}

} // namespace QORVET

#endif // QORVET_CONTAINERS_VECIMPL_H
