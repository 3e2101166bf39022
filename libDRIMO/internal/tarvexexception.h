#ifndef QORVET_DRIMO_INTERNAL_TARVEXEXCEPTION_H
#define QORVET_DRIMO_INTERNAL_TARVEXEXCEPTION_H

#include <exception>
#include <string>

#include <libQORVETShared/retcode.h>

namespace QORVET {
namespace DRIMO {

/*!
 * A failure of the composition library with the code it reported. The standard base is private
 * so that only a handler for this very type catches it: a generic handler must not swallow a
 * composition failure that has to be reported with its own code.
 */
class TarvexException : private std::exception {
public:
  /*! The text is \p context, ": " and the name of \p tRet. */
  TarvexException(const std::string &context, const ::QORVET::RetCode tRet)
      : m_message(context + ": " + errorToString(tRet)), m_errorCode(tRet)
  {
  }

  ::QORVET::RetCode errorCode() const noexcept { return m_errorCode; }
  const char *what() const noexcept override { return m_message.c_str(); }

private:
  std::string m_message;
  ::QORVET::RetCode m_errorCode;
};

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_INTERNAL_TARVEXEXCEPTION_H
