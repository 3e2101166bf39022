/*
 * Makes real vectors, either growable or laid over an array of the caller.
 */
#include <libQORVETShared/containers/vecimpl.h>

namespace QORVET {

RealVec *createRealVec(const size_t reserve) noexcept { return createQORVETVec<QORVETReal>(reserve); }

RealVec *createRealVecPreallocated(const size_t size, QORVETReal *pool) noexcept
{
  // A throwing new would end the program here, because the function is noexcept.
  return new (std::nothrow) VecImplPreallocated<QORVETReal>(pool, size);
}

} // namespace QORVET
