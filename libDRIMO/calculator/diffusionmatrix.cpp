/*
 * Builds the two factors of the diffusion matrix and multiplies them. makeDiffusionMatrix() first
 * derives one diffusion coefficient per form for makeMatrixD1(), fills makeMatrixD2() from the
 * deltas, and sums their product over the ionic forms. The form index must therefore mean the same
 * everywhere: the position in pack.ionicForms, the globalIFIdx that orders the coefficients, and
 * the place in each DeltaPack.
 */
#include "calculator/diffusionmatrix.h"

#include "calculator/conductivityshare.h"
#include "calculator/deltamatrix.h"
#include "calculator/formdiffusioncoefficients.h"
#include "calculator/matrixallocation.h"
#include "calculator/matrixtracing.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

Eigen::MatrixXd makeMatrixD1(const CalculatorSystemPack &pack, const std::vector<double> &formDiffusionCoefficients)
{
  const auto Ncon = static_cast<Eigen::Index>(pack.constituents.size());
  const auto NIF = static_cast<Eigen::Index>(pack.ionicForms.size());
  auto D1 = allocateMatrix<Eigen::MatrixXd>(Ncon, NIF);
  _QORVET_TRACE(DRIMOTracing::MATRIX_D1_DIMENSIONS, "Calculating Matrix D1(", Ncon, ", ", NIF, ")");

  for (Eigen::Index i = 0; i < Ncon; i++) {
    const CalculatorConstituent &constituent = pack.constituents[i];
    _QORVET_TRACE(DRIMOTracing::MATRIX_D1_UICIF_BLOCK_BEGIN, "Entering Matrix D1 uIcIF block ", constituent.name);
    // The lambda only traces the running sum. The sum has to be complete before the row is filled,
    // because the share r made from it enters every column of row i.
    const double s = signedCurrentSum(constituent, [](const CalculatorIonicForm &form, const double sum,
                                                      const int32_t weight) {
      traceSignedCurrentTerm<DRIMOTracing::MATRIX_D1_UICIF_BLOCK_OUTPUT>("D1", form, sum, weight);
    });
    const double r = conductivityShare(s, pack.baseConductivity);

    // The pack must end with the two water ions, which are filled in after the loop.
    for (Eigen::Index j = 0; j < NIF - 2; j++) {
      const CalculatorIonicForm &form = *pack.ionicForms[j];
      // The row index i doubles as the constituent position that the form's ligand list is
      // searched for. A form that does not hold i gives n = 0 and keeps only the current term,
      // while a neutral form keeps only n * D.
      const int32_t n = countInForm(form, i);
      // For example, n = 1, charge -1, r = -0.3 and D = 2 give (1 - 0.3) * 2 = 1.4.
      const double D = formDiffusionCoefficients[j];
      // Diffusion of form j itself, less the share of i in the current that its diffusion drives.
      D1(i, j) = (n - form.totalCharge * r) * D;
      _QORVET_TRACE(DRIMOTracing::MATRIX_D1_ROW_BLOCK, "D1 row block[", form.name, "], multiplicity = ", n,
                    ", col = ", j, ", diffCoeff = ", D);
    }
    // The water ions carry no constituent: only their diffusion current acts on i.
    D1(i, NIF - 2) = -r * formDiffusionCoefficients[NIF - 2];
    // Both water columns follow the formula of the loop with n = 0: charge +1 in column NIF - 2
    // gives -r and charge -1 in the last column gives +r, so the order of these two forms in the
    // pack decides the signs.
    D1(i, NIF - 1) = r * formDiffusionCoefficients[NIF - 1];
  }

  traceNamedMatrix<DRIMOTracing::MATRIX_D1_OUTPUT>("-- Matrix D1 --", "Columns -> ", writeFormNames, "Rows -> ",
                                                   writeConstituentNames, pack, D1);
  return D1;
}

Eigen::MatrixXd makeMatrixD2(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas)
{
  Eigen::MatrixXd D2 = makeDeltaMatrix(pack, deltas);
  _QORVET_TRACE(DRIMOTracing::MATRIX_D2_DIMENSIONS, "Calculating Matrix D2(", D2.rows(), ", ", D2.cols(), ")");

  traceNamedMatrix<DRIMOTracing::MATRIX_D2_OUTPUT>("-- Matrix D2 --", "Columns -> ", writeConstituentNames, "Rows -> ",
                                                   writeFormNames, pack, D2);
  return D2;
}

Eigen::MatrixXd makeDiffusionMatrix(const CalculatorSystemPack &pack, const std::vector<DeltaPack> &deltas)
{
  const std::vector<double> formDiffusionCoefficients = calculateFormDiffusionCoefficients(pack);
  Eigen::MatrixXd D;
  {
    // Freed as soon as their product is formed.
    const Eigen::MatrixXd D1 = makeMatrixD1(pack, formDiffusionCoefficients);
    const Eigen::MatrixXd D2 = makeMatrixD2(pack, deltas);
    // Ncon x NIF times NIF x Ncon gives Ncon x Ncon. D is declared outside the block so that it
    // outlives both factors.
    D = D1 * D2;
  }
  traceMatrix<DRIMOTracing::DIFFUSION_MATRIX>("-- Diffusion matrix --", D);
  return D;
}

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET
