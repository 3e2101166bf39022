#ifndef QORVET_REAL_H
#define QORVET_REAL_H

namespace QORVET {

/*!
 * Real number of every library interface, a 64-bit IEEE double.
 * Concentrations are in mmol/L, ionic strength in mol/L, mobilities in 1e-9 m^2/(V.s),
 * conductivity in S/m.
 */
using QORVETReal = double;

} // namespace QORVET

#endif // QORVET_REAL_H
