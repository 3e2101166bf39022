#include <limits>
#include <memory>
#include <new>

#include "calculatedpropertiesvectors.h"
#include "failure.h"

namespace QORVET {
namespace Tarvex {

namespace {

using PoolArray = std::unique_ptr<QORVETReal[]>;

PoolArray allocatePoolArray(const size_t length) { return PoolArray(new (std::nothrow) QORVETReal[length]); }

/*! Fixed-size view of the \p count reals of block \p block of \p pool. */
Owned<RealVec> blockView(QORVETReal *pool, const size_t block, const size_t count)
{
  return Owned<RealVec>(allocated(createRealVecPreallocated(count, pool + block * count)));
}

void deleteAndNull(QORVETReal *&array) noexcept
{
  delete[] array;
  array = nullptr;
}

} // namespace

RetCode allocateCalculatedPropertiesPools(CalculatedPropertiesPools &pools, const ChemicalSystem &chemSystem,
                                          const size_t numBlocks) noexcept
{
  pools.ionicConcentrations = nullptr;
  pools.ionicMobilities = nullptr;

  const size_t formCount = ionicFormCount(chemSystem);
  if (formCount == 0 || numBlocks == 0)
    return E_INVALID_ARGUMENT;
  // An array whose size in bytes does not fit a size_t cannot exist.
  if (numBlocks > std::numeric_limits<size_t>::max() / sizeof(QORVETReal) / formCount)
    return E_NO_MEMORY;

  PoolArray ionicConcentrations = allocatePoolArray(numBlocks * formCount);
  PoolArray ionicMobilities = allocatePoolArray(numBlocks * formCount);
  if (ionicConcentrations == nullptr || ionicMobilities == nullptr)
    return E_NO_MEMORY;

  pools.ionicConcentrations = ionicConcentrations.release();
  pools.ionicMobilities = ionicMobilities.release();
  return OK;
}

RetCode initializeCalculatedPropertiesWithPools(CalculatedProperties &calcProps, const ChemicalSystem &chemSystem,
                                                CalculatedPropertiesPools &pools, const int32_t block) noexcept
{
  calcProps.ionicConcentrations = nullptr;
  calcProps.ionicMobilities = nullptr;
  calcProps.effectiveMobilities = nullptr;
  // The record does not know how many blocks the pools hold; only what is plainly outside is refused.
  if (block < 0 || pools.ionicConcentrations == nullptr || pools.ionicMobilities == nullptr)
    return E_INVALID_ARGUMENT;

  return runGuarded([&] {
    const size_t formCount = ionicFormCount(chemSystem);
    Owned<RealVec> ionicConcentrations = blockView(pools.ionicConcentrations, static_cast<size_t>(block), formCount);
    Owned<RealVec> ionicMobilities = blockView(pools.ionicMobilities, static_cast<size_t>(block), formCount);
    Owned<RealVec> effectiveMobilities = zeroReals(constituentCount(chemSystem));
    presetLimitMobilities(*ionicMobilities, chemSystem);

    calcProps.ionicConcentrations = ionicConcentrations.release();
    calcProps.ionicMobilities = ionicMobilities.release();
    calcProps.effectiveMobilities = effectiveMobilities.release();
  });
}

void releaseCalculatedPropertiesWithPools(CalculatedProperties &calcProps) noexcept
{
  // Destroying a view leaves the pool array it looked at alone.
  releasePropertyVectors(calcProps);
}

void releaseCalculatedPropertiesPools(CalculatedPropertiesPools &pools) noexcept
{
  deleteAndNull(pools.ionicConcentrations);
  deleteAndNull(pools.ionicMobilities);
}

} // namespace Tarvex
} // namespace QORVET
