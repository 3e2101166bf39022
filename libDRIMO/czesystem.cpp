#include "czesystem.h"

namespace QORVET {
namespace DRIMO {

RetCode makeCZESystem(const Tarvex::InConstituentVec *, const Tarvex::InConstituentVec *, CZESystem *&) noexcept
{
  // The model that evaluates a CZE system is not part of the library yet.
  return E_NOT_IMPLEMENTED;
}

void releaseCZESystem(const CZESystem *) noexcept
{
  // makeCZESystem makes no system yet, so any object handed in is of another kind and is left alone.
}

} // namespace DRIMO
} // namespace QORVET
