#ifndef QORVET_TARVEX_CALCULATEDPROPERTIES_H
#define QORVET_TARVEX_CALCULATEDPROPERTIES_H

#include <cstddef>
#include <cstdint>

#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/libtarvex_export.h>

namespace QORVET {
namespace Tarvex {

struct ChemicalSystem;

/*! Results of one calculation on one ChemicalSystem; the record belongs to the caller. */
struct CalculatedProperties {
  RealVec *ionicConcentrations; /*!< per ionic form, mmol/L; 0 is H+, 1 is OH- */
  RealVec *ionicMobilities;     /*!< per ionic form, 1e-9 m^2/(V.s) */
  RealVec *effectiveMobilities; /*!< per constituent, signed, 1e-9 m^2/(V.s) */
  QORVETReal ionicStrength;     /*!< mol/L */
  QORVETReal conductivity;      /*!< S/m */
};

/*! Arrays of numBlocks x N reals (N ionic forms); block b spans elements b*N .. b*N + N - 1. */
struct CalculatedPropertiesPools {
  QORVETReal *ionicConcentrations;
  QORVETReal *ionicMobilities;
};

/*!
 * Sets up N zero concentrations, the N limit mobilities of the forms and C zero effective
 * mobilities; ionicStrength and conductivity are not touched.
 */
LIBTARVEX_EXPORT RetCode initializeCalculatedProperties(CalculatedProperties &calcProps,
                                                        const ChemicalSystem &chemSystem) noexcept;

/*! Destroys the three vectors that are not null and nulls them. */
LIBTARVEX_EXPORT void releaseCalculatedProperties(CalculatedProperties &calcProps) noexcept;

/*! New vector of one zero analytical concentration per constituent, owned by the caller. */
LIBTARVEX_EXPORT RetCode makeAnalyticalConcentrationsVec(RealVec *&acVec, const ChemicalSystem &chemSystem) noexcept;

/*!
 * Allocates both pool arrays with numBlocks x N reals each, their contents not cleared.
 * E_INVALID_ARGUMENT for a system without ionic forms or for no blocks; E_NO_MEMORY, with both
 * members null, when either array cannot be allocated or its size in bytes would not fit a size_t.
 */
LIBTARVEX_EXPORT RetCode allocateCalculatedPropertiesPools(CalculatedPropertiesPools &pools,
                                                           const ChemicalSystem &chemSystem,
                                                           const size_t numBlocks) noexcept;

/*!
 * Sets the record up over block \p block of the pools: fixed-size views for the ionic data
 * (concentrations keep the pool's contents, mobilities are preset to the limit mobilities) and
 * a new vector of zero effective mobilities. \p block must be below the number of blocks the
 * pools were allocated with, which the record does not hold; a negative block or missing pool
 * arrays give E_INVALID_ARGUMENT. On any code other than OK the three vectors are null.
 */
LIBTARVEX_EXPORT RetCode initializeCalculatedPropertiesWithPools(CalculatedProperties &calcProps,
                                                                 const ChemicalSystem &chemSystem,
                                                                 CalculatedPropertiesPools &pools,
                                                                 const int32_t block) noexcept;

/*! Destroys the effective mobilities and the two views; the pool arrays stay the caller's. */
LIBTARVEX_EXPORT void releaseCalculatedPropertiesWithPools(CalculatedProperties &calcProps) noexcept;

/*! Frees both arrays that are not null and nulls them, so a second call is harmless. */
LIBTARVEX_EXPORT void releaseCalculatedPropertiesPools(CalculatedPropertiesPools &pools) noexcept;

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_CALCULATEDPROPERTIES_H
