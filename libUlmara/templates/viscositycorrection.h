#ifndef QORVET_ULMARA_TEMPLATES_VISCOSITYCORRECTION_H
#define QORVET_ULMARA_TEMPLATES_VISCOSITYCORRECTION_H

#include <cstddef>

#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace Ulmara {

/*!
 * Viscosity coefficient (L/mmol) of ionic form \p iF of a constituent: that of its nucleus plus,
 * for every building step from the form back to its plain form, that of the ligand the step
 * added, so n bound units of a ligand count its coefficient n times.
 */
inline QORVETReal formViscosityCoefficient(const Tarvex::IonicForm *iF) noexcept
{
  QORVETReal coefficient = iF->nucleus->viscosityCoefficient;
  for (const Tarvex::IonicForm *step = iF; step->ancestor != nullptr; step = step->ancestor)
    coefficient += step->ligand->viscosityCoefficient;
  return coefficient;
}

/*!
 * Slows the forms of viscous constituents: with the relative viscosity of the solution
 * k = 1 + sum over constituents of c * viscosityCoefficient (c in mmol/L from
 * \p analyticalConcentrations), u becomes u / k for every form of a constituent whose coefficient
 * is above 0. H+, OH- and forms with coefficient 0 keep their mobility. It divides the current
 * values, so a second call divides again.
 */
template <typename UlmaraReal>
void correctViscosity(const Tarvex::ChemicalSystem &chemSystem, const RealVec &analyticalConcentrations,
                      Tarvex::CalculatedProperties &calcProps)
{
  const Tarvex::ConstituentVec &constituents = *chemSystem.constituents;
  UlmaraReal totalViscosityCoeff(0);
  for (size_t idx = 0; idx < constituents.size(); idx++) {
    const Tarvex::Constituent *c = constituents.elem(idx);
    totalViscosityCoeff += UlmaraReal(analyticalConcentrations.elem(c->analyticalConcentrationIndex)) *
                           c->viscosityCoefficient;
  }
  const UlmaraReal k = totalViscosityCoeff + 1;

  const Tarvex::IonicFormVec &forms = *chemSystem.ionicForms;
  RealVec &mobilities = *calcProps.ionicMobilities;
  for (size_t idx = 0; idx < forms.size(); idx++) {
    const Tarvex::IonicForm *iF = forms.elem(idx);
    if (iF->ifType != Tarvex::CONSTITUENT || !(formViscosityCoefficient(iF) > 0.0))
      continue;
    QORVETReal &mobility = mobilities[iF->ionicMobilityIndex];
    mobility = static_cast<QORVETReal>(UlmaraReal(mobility) / k);
  }
}

} // namespace Ulmara
} // namespace QORVET

#endif // QORVET_ULMARA_TEMPLATES_VISCOSITYCORRECTION_H
