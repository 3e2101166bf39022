#ifndef QORVET_INTERNAL_FAILUREGUARD_H
#define QORVET_INTERNAL_FAILUREGUARD_H

// The one translation of failures into results at a library boundary. No exception crosses a
// library boundary: every exported function and every operation of an interface object that can
// fail runs its work through guarded() (result codes), guardedObject() (factories) or guardedOr()
// (queries with a neutral answer), or ends its own handlers with failureCode(); inside a library
// these failures are not caught, except where a step turns them into a failure of its own.
//
//   failure inside the library          result code                            factory (query)
//   std::bad_alloc                      noMemory                               null (fallback)
//   std::length_error (a size beyond    dataTooLarge; noMemory where the       null (fallback)
//     a container's limit)              operation counts every failed growth
//                                       as memory running out (a vector's
//                                       growth, the composition library, the
//                                       mobility correction's work pack)
//   any other exception                 otherFailure where the library has     null (fallback)
//                                       one; otherwise a defect, and the
//                                       process ends as it would without a
//                                       guard
//
// The codes come from FailureCodes<Code> of the library's result-code enumeration: for the shared
// RetCode, E_NO_MEMORY and E_DATA_TOO_LARGE and no otherFailure.
// A library's own exceptions that carry a code of their own are caught by the operation first.

#include <exception>
#include <new>
#include <stdexcept>
#include <type_traits>
#include <utility>

#include <libQORVETShared/retcode.h>

namespace QORVET {

/*! What a length failure (std::length_error) means to an operation. */
enum class LengthFailure {
  DataTooLarge, /*!< a size beyond a container's limit: the too-large code */
  NoMemory      /*!< the operation counts every failed growth as memory running out */
};

/*! The codes of one result-code enumeration that the guards give; specialised per enumeration. */
template <typename Code>
struct FailureCodes;

template <>
struct FailureCodes<RetCode> {
  static constexpr RetCode noMemory = E_NO_MEMORY;
  static constexpr RetCode dataTooLarge = E_DATA_TOO_LARGE;
};

/*! Whether FailureCodes \p Codes name a code for any other failure. */
template <typename Codes, typename = void>
struct HasOtherFailureCode : std::false_type {};

template <typename Codes>
struct HasOtherFailureCode<Codes, std::void_t<decltype(Codes::otherFailure)>> : std::true_type {};

/*! The code of the failure being handled; call it only inside a catch block. */
template <typename Code>
Code failureCode(const LengthFailure length = LengthFailure::DataTooLarge) noexcept
{
  using Codes = FailureCodes<Code>;
  try {
    throw;
  } catch (const std::bad_alloc &) {
    return Codes::noMemory;
  } catch (const std::length_error &) {
    return length == LengthFailure::NoMemory ? Codes::noMemory : Codes::dataTooLarge;
  } catch (...) {
    if constexpr (HasOtherFailureCode<Codes>::value)
      return Codes::otherFailure;
    else
      std::terminate(); // a defect, which ends the process as it would without a guard
  }
}

/*! Runs \p body, which returns a result code, and gives the code of any failure instead. */
template <typename Body>
auto guarded(Body &&body, const LengthFailure length = LengthFailure::DataTooLarge) noexcept
  -> decltype(std::forward<Body>(body)())
{
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return failureCode<decltype(std::forward<Body>(body)())>(length);
  }
}

/*! Runs \p body and gives \p fallback on any failure: the answer of a query that cannot fail. */
template <typename Result, typename Body>
Result guardedOr(const Result &fallback, Body &&body) noexcept
{
  try {
    return std::forward<Body>(body)();
  } catch (...) {
    return fallback;
  }
}

/*! Runs \p body, which makes an object and returns a pointer to it, and gives null on any failure. */
template <typename Body>
auto guardedObject(Body &&body) noexcept -> decltype(std::forward<Body>(body)())
{
  using Pointer = decltype(std::forward<Body>(body)());
  static_assert(std::is_pointer_v<Pointer>, "a factory returns a pointer");
  return guardedOr<Pointer>(nullptr, std::forward<Body>(body));
}

} // namespace QORVET

#endif // QORVET_INTERNAL_FAILUREGUARD_H
