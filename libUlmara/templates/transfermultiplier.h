#ifndef QORVET_ULMARA_TEMPLATES_TRANSFERMULTIPLIER_H
#define QORVET_ULMARA_TEMPLATES_TRANSFERMULTIPLIER_H

#include <cassert>
#include <cstring>

#include <libQORVETShared/retcode.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace Ulmara {

/*!
 * Units of constituent \p c carried by one particle of form \p iF: 1 for a nucleus; for a
 * ligand, 1 for a form without a ligand, otherwise the ligand count of the nearest step of the
 * form's building chain that added \p c (names compared as exact text). E_BAD_INPUT for any other
 * kind of constituent (xfrMult untouched) and, with xfrMult 0, when no step added \p c or the
 * count found is 0.
 */
inline RetCode transferMultiplier(const Tarvex::Constituent *c, const Tarvex::IonicForm *iF, int &xfrMult) noexcept
{
  assert(c != nullptr && iF != nullptr);

  if (c->ctype == Tarvex::NUCLEUS) {
    xfrMult = 1;
    return OK;
  }
  if (c->ctype != Tarvex::LIGAND)
    return E_BAD_INPUT;

  for (const Tarvex::IonicForm *step = iF; step != nullptr; step = step->ancestor) {
    if (step->ligand == nullptr) {
      xfrMult = 1;
      return OK;
    }
    if (std::strcmp(step->ligand->name->c_str(), c->name->c_str()) == 0) {
      xfrMult = step->ligandCount;
      return xfrMult == 0 ? E_BAD_INPUT : OK;
    }
  }
  xfrMult = 0;
  return E_BAD_INPUT;
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_TRANSFERMULTIPLIER_H
