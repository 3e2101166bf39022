#ifndef QORVET_DRIMO_CALCULATOR_DELTAPACK_H
#define QORVET_DRIMO_CALCULATOR_DELTAPACK_H

#include <Eigen/Core>

#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*! How the BGE responds to a change of the analytical concentration of one constituent X. */
class DeltaPack {
public:
  DeltaPack() noexcept : conductivityDelta(0.0), perturbedConstituent(nullptr) {}
  DeltaPack(const Eigen::RowVectorXd &deltas, const double conductivityDelta,
            const Tarvex::Constituent *perturbedConstituent)
      : deltas(deltas), conductivityDelta(conductivityDelta), perturbedConstituent(perturbedConstituent)
  {
  }

  /*! dc(form) / dc(X), dimensionless, one per form of the pack at its globalIFIdx */
  Eigen::RowVectorXd deltas;
  double conductivityDelta;                        /*!< dkappa / dc(X), S/m per mmol/L */
  const Tarvex::Constituent *perturbedConstituent; /*!< X; borrowed */
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_DELTAPACK_H
