#ifndef QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCORRECTION_H
#define QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCORRECTION_H

#include <cstddef>
#include <cstdlib>
#include <vector>

#include <Eigen/Core>

#include <libQORVETShared/internal/vmath.h>
#include <libTarvex/calculatedproperties.h>
#include <libUlmara/templates/computationcontextimpl.h>
#include <libUlmara/templates/onsagerfuossconstants.h>
#include <libUlmara/templates/onsagerfuosspack.h>

namespace QORVET {
namespace Ulmara {

namespace internal {

/*! True when both values are positive or both negative; false for zeros and NaN. */
template <typename UlmaraReal>
bool haveSameSign(const UlmaraReal &a, const UlmaraReal &b)
{
  return (a > 0 && b > 0) || (a < 0 && b < 0);
}

/*!
 * Onsager-Fuoss mobilities (1e-9 m^2/(V.s)) of the ions of \p ctx, in the order of ctx.ions,
 * at the ionic concentrations \p concentrations (mmol/L) and ionic strength \p ionicStrength (mol/L).
 * Every result comes from the ion's limit mobility. Throws std::bad_alloc or std::length_error.
 */
template <typename UlmaraReal>
std::vector<UlmaraReal> onsagerFuossMobilities(const typename ComputationContextImpl<UlmaraReal>::IonVec &ions,
                                               const IonicConcentrationsView<UlmaraReal> &concentrations,
                                               const UlmaraReal &ionicStrength, OnsagerFuossPack<UlmaraReal> &pack)
{
  using Constants = OnsagerFuossConstants<UlmaraReal>;
  using Vector = Eigen::Matrix<UlmaraReal, Eigen::Dynamic, 1>;
  static const double SERIES_COEFFICIENTS[OnsagerFuossPack<UlmaraReal>::SERIES_LENGTH] = {
    0.2929, -0.3536, 0.0884, -0.0442, 0.0276, -0.0193};

  const auto N = static_cast<Eigen::Index>(ions.size());
  const auto charge = [&](const Eigen::Index i) { return ions[static_cast<size_t>(i)].charge; };
  const auto limitMobility = [&](const Eigen::Index i) -> const UlmaraReal & {
    return ions[static_cast<size_t>(i)].limitMobility;
  };

  // Twice the ionic strength in mol/m^3.
  const UlmaraReal gammaTotal = ionicStrength * 2000;

  // Share of every ion in the ionic strength: z_i^2 c_i / Gamma.
  for (size_t i = 0; i < ions.size(); i++) {
    const Ion<UlmaraReal> &ion = ions[i];
    pack.mu_I[i] = (ion.charge * concentrations[ion.ionicConcentrationIndex]) * ion.charge / gammaTotal;
  }
  const auto mu = [&](const Eigen::Index i) -> const UlmaraReal & { return pack.mu_I[static_cast<size_t>(i)]; };

  // Mobility per unit of charge: u_i / (|z_i| e).
  const UlmaraReal elementaryCharge = Constants::elementaryCharge();
  Vector omega(N);
  for (Eigen::Index i = 0; i < N; i++)
    omega(i) = limitMobility(i) / (elementaryCharge * std::abs(charge(i)));

  // Interaction matrix of the relaxation effect.
  for (Eigen::Index j = 0; j < N; j++) {
    UlmaraReal diagonal(0);
    for (Eigen::Index i = 0; i < N; i++) {
      pack.H(j, i) = omega(i) * mu(i) / (omega(i) + omega(j));
      diagonal += pack.H(j, i);
    }
    pack.H(j, j) += diagonal;
  }

  UlmaraReal sum_zIuI(0);
  UlmaraReal sum_zIuILim(0);
  for (Eigen::Index i = 0; i < N; i++) {
    sum_zIuI += mu(i) * charge(i);
    sum_zIuILim += mu(i) * VMath::abs(charge(i) / limitMobility(i));
  }
  const UlmaraReal sums_ratio = sum_zIuI / sum_zIuILim;

  // Series of the relaxation term: R_0 = z - |z/u| * ratio, R_n = (2H - I) R_(n-1).
  for (Eigen::Index i = 0; i < N; i++)
    pack.R(i, 0) = charge(i) - VMath::abs(charge(i) / limitMobility(i)) * sums_ratio;
  for (Eigen::Index n = 1; n < OnsagerFuossPack<UlmaraReal>::SERIES_LENGTH; n++)
    pack.R.col(n) = (pack.H * pack.R.col(n - 1)) * UlmaraReal(2) - pack.R.col(n - 1);

  const UlmaraReal sqrtGammaT = VMath::sqrt(gammaTotal);
  // 1 + 0.04743 sqrt(Gamma / 2), which is 1 + 1.5 sqrt(I) to four digits.
  const UlmaraReal denominator = VMath::sqrt(gammaTotal / 2) * 0.04743 + 1;
  const UlmaraReal b1 = Constants::b1();
  const UlmaraReal b2 = Constants::b2();

  std::vector<UlmaraReal> corrected;
  corrected.reserve(ions.size());
  for (Eigen::Index i = 0; i < N; i++) {
    UlmaraReal rTot(0);
    for (Eigen::Index n = 0; n < OnsagerFuossPack<UlmaraReal>::SERIES_LENGTH; n++)
      rTot += pack.R(i, n) * SERIES_COEFFICIENTS[n];
    // Relaxation plus electrophoretic retardation per sqrt(Gamma), m^2/(V.s).
    const UlmaraReal v = b1 * limitMobility(i) * charge(i) * rTot + b2 * std::abs(charge(i));
    corrected.push_back((limitMobility(i) - v * sqrtGammaT / denominator) * 1.0e9);
  }
  return corrected;
}

} // namespace internal

/*!
 * Onsager-Fuoss correction of the ions of \p ctx at the context's concentrations for \p calcProps
 * and at calcProps.ionicStrength (mol/L); see correctMobilities(). An ion's element of
 * calcProps.ionicMobilities is replaced only when the result has the sign of its limit mobility;
 * elements are written only after all results are computed. An ionic strength of 0 changes nothing.
 * Throws std::bad_alloc or std::length_error, with nothing written.
 */
template <typename UlmaraReal>
void correctOnsagerFuoss(const ComputationContextImpl<UlmaraReal> &ctx, OnsagerFuossPack<UlmaraReal> &pack,
                         Tarvex::CalculatedProperties &calcProps)
{
  const std::vector<UlmaraReal> corrected = internal::onsagerFuossMobilities<UlmaraReal>(
    ctx.ions, ctx.concentrations(calcProps), UlmaraReal(calcProps.ionicStrength), pack);

  RealVec &mobilities = *calcProps.ionicMobilities;
  for (size_t idx = 0; idx < ctx.ions.size(); idx++) {
    const Ion<UlmaraReal> &ion = ctx.ions[idx];
    if (internal::haveSameSign(corrected[idx], ion.limitMobility))
      mobilities[ion.ionicMobilityIndex] = static_cast<QORVETReal>(corrected[idx]);
  }
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_ONSAGERFUOSSCORRECTION_H
