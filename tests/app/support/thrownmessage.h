#ifndef ZLX_TESTS_THROWNMESSAGE_H
#define ZLX_TESTS_THROWNMESSAGE_H

#include <QString>

namespace testing_support {

/*!
 * The what() text of the \p Exception that \p call raises, a null string when it raises nothing.
 * Exceptions of other types pass on and fail the test.
 */
template <typename Exception, typename Call> QString thrownMessage(Call call)
{
  try {
    call();
  } catch (const Exception &e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

} // namespace testing_support

#endif // ZLX_TESTS_THROWNMESSAGE_H
