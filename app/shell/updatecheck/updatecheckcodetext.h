#ifndef QORVET_UPDATECHECK_UPDATECHECKCODETEXT_H
#define QORVET_UPDATECHECK_UPDATECHECKCODETEXT_H

namespace QORVET {
namespace UpdateCheck {

/*! Static text of a code of updateCheck; the codes without a meaning share one text. */
const char *codeToString(int code) noexcept;

} // namespace UpdateCheck
} // namespace QORVET

#endif // QORVET_UPDATECHECK_UPDATECHECKCODETEXT_H
