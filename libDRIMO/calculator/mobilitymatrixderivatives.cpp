/*
 * Fans the mobility-matrix derivatives out as one task per constituent, handing each runTaskWave()
 * call a factory that builds the task for position n.
 */
#include "calculator/mobilitymatrixderivatives.h"

#include <cstddef>

#include "calculator/mobilitymatrices.h"
#include "calculator/taskwave.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

std::vector<Eigen::MatrixXd> calculateM1Derivatives(const CalculatorSystemPack &pack,
                                                    const std::vector<DeltaPack> &deltas)
{
  return runTaskWave(deltas.size(), [&pack, &deltas](const size_t n) {
    // Binds the element itself, because n belongs to the factory call and is gone once the task
    // runs; deltas must outlive the wave.
    return [&pack, &delta = deltas[n]]() { return makeM1Derivative(pack, delta); };
  });
}

std::vector<Eigen::MatrixXd> calculateMDerivatives(const Eigen::MatrixXd &M1, const Eigen::MatrixXd &M2,
                                                   const std::vector<Eigen::MatrixXd> &dM1s,
                                                   const std::vector<Eigen::MatrixXd> &dM2s)
{
  return runTaskWave(dM1s.size(), [&M1, &M2, &dM1s, &dM2s](const size_t n) {
    // The explicit return type forces the product to be evaluated inside the task instead of
    // returning a lazy Eigen expression.
    return [&M1, &M2, &dM1 = dM1s[n], &dM2 = dM2s[n]]() -> Eigen::MatrixXd { return dM1 * M2 + M1 * dM2; };
  });
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
