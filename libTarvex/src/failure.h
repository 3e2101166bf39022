#ifndef QORVET_TARVEX_FAILURE_H
#define QORVET_TARVEX_FAILURE_H

// Inside the library a refused input or an exhausted allocation unwinds as an exception, so the
// owners on the stack free what was made; the exported functions turn it into a RetCode.

#include <libQORVETShared/internal/failureguard.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>

namespace QORVET {
namespace Tarvex {

class Failure {
public:
  explicit Failure(const RetCode code) noexcept : m_code(code) {}
  RetCode code() const noexcept { return m_code; }

private:
  RetCode m_code;
};

inline void ensure(const bool condition, const RetCode code)
{
  if (!condition)
    throw Failure(code);
}

inline void ensureOK(const RetCode code) { ensure(code == OK, code); }

/*! \p object itself; a null object (a factory out of memory) fails with E_NO_MEMORY. */
template <typename T> T *allocated(T *object)
{
  ensure(object != nullptr, E_NO_MEMORY);
  return object;
}

/*!
 * Appends \p record, whose pointers the \p owners hold, and hands them over to the vector; when
 * the vector cannot grow the owners keep them and free them while unwinding.
 */
template <typename Record, typename... Owners>
void appendTakingOver(Vec<Record> &vec, const Record &record, Owners &...owners)
{
  ensureOK(vec.push_back(record));
  (static_cast<void>(owners.release()), ...);
}

/*!
 * Runs \p operation and reports how it ended. The library counts every failed allocation or
 * insertion, one beyond a container's limit included, as memory running out.
 */
template <typename Operation> RetCode runGuarded(Operation &&operation) noexcept
{
  try {
    operation();
    return OK;
  } catch (const Failure &failure) {
    return failure.code();
  } catch (...) {
    return failureCode<RetCode>(LengthFailure::NoMemory);
  }
}

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_FAILURE_H
