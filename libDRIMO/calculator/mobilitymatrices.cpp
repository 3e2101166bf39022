/*
 * Fills the two factors of the mobility matrix and the concentration derivative of the first one.
 * Both M1 and its derivative are built row by row: a sum over the constituent's own forms gives
 * one factor for the row, which is then spread over the form columns, with the two water columns
 * filled separately. This relies on the water forms closing the pack and on column j being form j.
 * M2 is only assembled from deltas computed beforehand, and the derivative takes its deltas from
 * the same kind of record.
 */
#include "calculator/mobilitymatrices.h"

#include <cstdlib>

#include "calculator/conductivityshare.h"
#include "calculator/deltamatrix.h"
#include "calculator/matrixallocation.h"
#include "calculator/matrixtracing.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

namespace {

// Signed on purpose, like formCount(): the loops compare with Eigen indices and subtract 2 from
// the form count, which in an unsigned type would wrap round for a count below 2.
Eigen::Index constituentCount(const CalculatorSystemPack &pack) noexcept
{
  return static_cast<Eigen::Index>(pack.constituents.size());
}

Eigen::Index formCount(const CalculatorSystemPack &pack) noexcept
{
  return static_cast<Eigen::Index>(pack.ionicForms.size());
}

/*! Mobilities of H3O+ and OH-, the last two forms of every pack. */
struct WaterMobilities {
  // Needs at least two forms in the pack, H3O+ before OH-; with fewer, the subtraction wraps and
  // the access is out of range.
  explicit WaterMobilities(const CalculatorSystemPack &pack) noexcept
      : h3o(pack.ionicForms[pack.ionicForms.size() - 2]->mobility),
        oh(pack.ionicForms[pack.ionicForms.size() - 1]->mobility)
  {
  }

  double h3o;
  double oh;
};

void traceM1DerivativeInput(const CalculatorSystemPack &pack, const DeltaPack &delta)
{
  if (!tracepointIsOn(DRIMOTracing::DM1DC_INPUT))
    return;

  auto stream = traceStream();
  stream << "dM1/dC imput\n"
         << "base conductivity = " << pack.baseConductivity << " (S/m)\n"
         << "concentrations deltas (mmol/dm3)\n"
         << delta.deltas;
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

// In the message the first two values are A and B before the Faraday constant is applied, while
// termTwo is T, which already includes it.
void traceM1DerivativeRow(const double A, const double B, const double T, const WaterMobilities &water)
{
  if (!tracepointIsOn(DRIMOTracing::DM1DC_ROW_BLOCK))
    return;

  auto stream = traceStream();
  stream << "dM1/dC row block\n"
         << "uIcIcKcD = " << A << ", uIdcIdcJ = " << B << "\n"
         << "termTwo = " << T << "water mobs = " << water.h3o << ", " << water.oh;
  TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
}

} // namespace

Eigen::MatrixXd makeMatrixM1(const CalculatorSystemPack &pack)
{
  const Eigen::Index Ncon = constituentCount(pack);
  const Eigen::Index NIF = formCount(pack);
  // The elements start uninitialised, so the loop over NIF - 2 columns and the two water
  // assignments must together write each element of a row.
  auto M1 = allocateMatrix<Eigen::MatrixXd>(Ncon, NIF);
  _QORVET_TRACE(DRIMOTracing::MATRIX_M1_DIMENSIONS, "Calculating Matrix M1(", Ncon, ", ", NIF, ")");

  const WaterMobilities water(pack);
  for (Eigen::Index i = 0; i < Ncon; i++) {
    const CalculatorConstituent &constituent = pack.constituents[i];
    _QORVET_TRACE(DRIMOTracing::MATRIX_M1_UICIF_BLOCK_BEGIN, "Entering Matrix M1 uIcIF block ", constituent.name);
    // The sum s depends on the constituent alone, so it is computed once per row; the lambda only
    // traces the terms.
    const double s = signedCurrentSum(constituent, [](const CalculatorIonicForm &form, const double sum,
                                                      const int32_t weight) {
      traceSignedCurrentTerm<DRIMOTracing::MATRIX_M1_UICIF_BLOCK_OUTPUT>("M1", form, sum, weight);
    });
    const double r = conductivityShare(s, pack.baseConductivity);

    for (Eigen::Index j = 0; j < NIF - 2; j++) {
      const CalculatorIonicForm &form = *pack.ionicForms[j];
      // Counts units, not mere presence. With m = 2, charge -1, mobility 50 and r = 0.1 the
      // element is 50 * (2 * -1 - 1 * 0.1) = -105; with m = 0 only the conductivity part is left,
      // 50 * -0.1 = -5.
      const int32_t m = countInForm(form, i);
      _QORVET_TRACE(DRIMOTracing::MATRIX_M1_ROW_BLOCK, "M1 row block[", constituent.name, "], multiplicity = ", m,
                    ", col = ", j, "[", form.name, "], mobility = ", form.mobility);
      // Flux of i carried by form j itself, less the share of i in the current that form j's
      // change of conductivity takes away.
      M1(i, j) = form.mobility * (m * chargeSign(form.totalCharge) - std::abs(form.totalCharge) * r);
    }
    // The water ions carry no constituent; they only change the conductivity.
    M1(i, NIF - 2) = -r * water.h3o;
    // Same sign as for H3O+ although the charge is opposite, because the conductivity depends on
    // |z|, which is 1 for both.
    M1(i, NIF - 1) = -r * water.oh;
  }

  traceNamedMatrix<DRIMOTracing::MATRIX_M1_OUTPUT>("-- Matrix M1 --", "Columns -> ", writeFormNames, "Rows -> ",
                                                   writeConstituentNames, pack, M1);
  return M1;
}

Eigen::MatrixXd makeMatrixM2(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas)
{
  Eigen::MatrixXd M2 = makeDeltaMatrix(pack, deltas);
  _QORVET_TRACE(DRIMOTracing::MATRIX_M2_DIMENSIONS, "Calculating Matrix M2(", M2.rows(), ", ", M2.cols(), ")");

  traceNamedMatrix<DRIMOTracing::MATRIX_M2_OUTPUT>("-- Matrix M2 --", "Rows -> ", writeFormNames, "Columns ->",
                                                   writeConstituentNames, pack, M2);
  return M2;
}

// Differentiates M1 / kappa and multiplies by kappa again, which is why the result is not the
// plain derivative of M1. It must follow makeMatrixM1() term by term: a change to the formula or
// to the column order there has to be repeated here.
Eigen::MatrixXd makeM1Derivative(const CalculatorSystemPack &pack, const DeltaPack &delta)
{
  const Eigen::Index Ncon = constituentCount(pack);
  const Eigen::Index NIF = formCount(pack);
  auto dM1 = allocateMatrix<Eigen::MatrixXd>(Ncon, NIF);
  traceM1DerivativeInput(pack, delta);

  // Divides A, B and each form column below, so it must be set and not zero.
  const double kappa = pack.baseConductivity;
  const double dKappa = delta.conductivityDelta;
  const WaterMobilities water(pack);
  for (Eigen::Index i = 0; i < Ncon; i++) {
    const CalculatorConstituent &constituent = pack.constituents[i];
    const double s = signedCurrentSum(constituent, [](const CalculatorIonicForm &form, const double sum,
                                                      const int32_t weight) {
      _QORVET_TRACE(DRIMOTracing::DM1DC_DCONDUCTIVITY_DC, "dM1/dC dConductivity/dC\n", "s = ", sum,
                    ", mobility = ", form.mobility, ", charge = ", chargeSign(form.totalCharge),
                    ", multiplicity = ", weight);
    });
    // s'_i: the change of s_i per unit change of c_X.
    const double sPrime = sumOverOwnForms(
      constituent,
      [&delta](const CalculatorIonicForm &form, const int32_t weight) {
        // The derivative of one term of s with the mobility held constant: the form's
        // concentration is replaced by its change per unit of c_X. The lookup by globalIFIdx
        // requires the deltas to cover the whole pack, in its form order.
        return weight * chargeSign(form.totalCharge) * form.mobility * delta.deltas(form.globalIFIdx);
      },
      [&delta](const CalculatorIonicForm &form, const double sum, const int32_t weight) {
        _QORVET_TRACE(DRIMOTracing::DM1DC_DCI_DCJ, "dM1/dC dCi/dCj\n", form.name, ", Global IFIdx = ",
                      form.globalIFIdx, ", concDelta = ", delta.deltas(form.globalIFIdx), ", s = ", sum,
                      ", multiplicity = ", weight);
      });

    // kappa * d(r_i / kappa)/dc_X = -T_i, split into its conductivity part A and its
    // concentration part B.
    const double A = 2.0 * s * dKappa / (kappa * kappa * MOBILITY_UNIT_FACTOR);
    // The share r_i has kappa in its denominator and is divided by kappa once more, hence the
    // factor 2 and the square in A, while B keeps a single kappa. With s = 3, sPrime = 2, kappa =
    // 0.1 and dKappa = 0.01, A is 6e-9 and B is -20e-9, so T is -14e-9 times the Faraday constant,
    // about -0.00135.
    const double B = -sPrime / (kappa * MOBILITY_UNIT_FACTOR);
    const double T = FARADAY_CONSTANT * (A + B);

    for (Eigen::Index j = 0; j < NIF - 2; j++) {
      // The signs are the reverse of those in M1: T is already the negated change of the share,
      // and 1 / kappa falls as kappa rises. With mobility 50, charge -1, m = 2, T = -0.00135 and
      // dKappa / kappa = 0.1 the element is 50 * (-0.00135 + 0.2), about 9.93.
      const CalculatorIonicForm &form = *pack.ionicForms[j];
      const int32_t m = countInForm(form, i);
      dM1(i, j) = form.mobility * (std::abs(form.totalCharge) * T - m * chargeSign(form.totalCharge) * dKappa / kappa);
      _QORVET_TRACE(DRIMOTracing::DM1DC_KRONECKER_DELTA, "Kroenecker delta = ", m);
    }
    // No dKappa / kappa term here, since the water ions hold no unit of a constituent and |z| is
    // 1.
    dM1(i, NIF - 2) = water.h3o * T;
    dM1(i, NIF - 1) = water.oh * T;
    traceM1DerivativeRow(A, B, T, water);
  }

  traceMatrix<DRIMOTracing::DM1DC_OUTPUT>("-- Matrix dM1/dC --", dM1);
  return dM1;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
