#ifndef QORVET_DRIMO_CALCULATOR_CONDUCTIVITYSHARE_H
#define QORVET_DRIMO_CALCULATOR_CONDUCTIVITYSHARE_H

// How much of the current a constituent carries, and how many units of a constituent a form
// holds: the quantities every row of the mobility and diffusion matrices is built from.

#include <cstddef>
#include <cstdint>

#include <libQORVETShared/internal/physicalconstants.h>

#include "calculator/calculatorconstituent.h"
#include "calculator/calculatorionicform.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*! Faraday constant, C/mol. */
constexpr double FARADAY_CONSTANT = PhysicalConstants::FARADAY.value;
/*! Mobilities are kept in units of 1e-9 m^2/(V.s). */
constexpr double MOBILITY_UNIT_FACTOR = 1.0e9;

/*! sgn(z): -1, 0 or +1, the direction a form of total charge \p z migrates in. */
constexpr int32_t chargeSign(const int32_t z) noexcept
{
  return (z > 0) - (z < 0);
}

/*!
 * w_f, the weight of a form in the conductivity share of each constituent that lists it: the
 * count of the ligand added by the form's outermost complexation step, 1 for a form without
 * ligand. A complex weighs the same in its nucleus's list and in its ligand's list.
 */
inline int32_t formWeight(const CalculatorIonicForm &form) noexcept
{
  const Tarvex::IonicForm *ionicForm = form.ionicForm;
  return ionicForm->ligand != nullptr ? ionicForm->ligandCount : 1;
}

/*! m_ij, the units of the constituent at \p constituentPosition that one particle of \p form holds; 0 when none. */
inline int32_t countInForm(const CalculatorIonicForm &form, const size_t constituentPosition) noexcept
{
  for (const CalculatorIonicForm::Ligand &ligand : form.ligands) {
    if (ligand.constituentPosition == constituentPosition)
      return ligand.count;
  }
  return 0;
}

/*!
 * Sum over the constituent's own forms, in list order, of term(form) (a term of the kind
 * w_f * sgn(z_f) * u_f * x_f); after each addition onTerm(form, running sum, w_f) is called.
 * 0 for a constituent without forms.
 */
template <typename Term, typename OnTerm>
double sumOverOwnForms(const CalculatorConstituent &constituent, Term &&term, OnTerm &&onTerm)
{
  double sum = 0.0;
  for (const CalculatorIonicForm *form : constituent.ionicForms) {
    sum += term(*form, formWeight(*form));
    onTerm(*form, sum, formWeight(*form));
  }
  return sum;
}

/*!
 * s_i = sum of w_f * sgn(z_f) * c_f * u_f over the constituent's own forms (mmol/L times
 * 1e-9 m^2/(V.s)): the signed current the constituent carries per unit field, up to F.
 */
template <typename OnTerm>
double signedCurrentSum(const CalculatorConstituent &constituent, OnTerm &&onTerm)
{
  return sumOverOwnForms(
    constituent,
    [](const CalculatorIonicForm &form, const int32_t weight) {
      return weight * chargeSign(form.totalCharge) * form.concentration * form.mobility;
    },
    onTerm);
}

/*!
 * r_i = F * s_i / (kappa * 1e9), dimensionless: the constituent's signed share of the
 * conductivity \p conductivity (S/m).
 */
inline double conductivityShare(const double signedCurrentSum, const double conductivity) noexcept
{
  return signedCurrentSum * FARADAY_CONSTANT / (conductivity * MOBILITY_UNIT_FACTOR);
}

/*! Logs one term of s_i at the "uIcIF intermediate" tracepoint of the matrix named \p matrixName. */
template <DRIMOTracing id>
void traceSignedCurrentTerm(const char *matrixName, const CalculatorIonicForm &form, const double sum,
                            const int32_t weight)
{
  if (!tracepointIsOn(id))
    return;

  auto stream = traceStream();
  const Tarvex::Constituent *ligand = form.ionicForm->ligand;
  stream << "Entering Matrix " << matrixName << " uIcIF intermediate(" << form.name << "):\n"
         << "s(current) = " << sum << "\n"
         << "concentration = " << form.concentration << "\n"
         << "totalCharge = " << form.totalCharge << "\n"
         << "mobility = " << form.mobility << "\n"
         << "ligand " << (ligand != nullptr ? ligand->name->c_str() : "(NO LIGAND)") << " multiplicity = " << weight
         << "\n";
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_CONDUCTIVITYSHARE_H
