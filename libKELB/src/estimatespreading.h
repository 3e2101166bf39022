#ifndef QORVET_KELB_ESTIMATESPREADING_H
#define QORVET_KELB_ESTIMATESPREADING_H

// Spreading of an estimate onto the full concentration vector of the equation system: the
// free forms keep their estimated concentrations and every complex is computed from its
// complexation constant at unit activities.

#include <cstddef>
#include <type_traits>

#include "kelbreal.h"
#include "phestimators.h"
#include "solvercontextimpl.h"
#include "x10.h"

namespace QORVET {
namespace KELB {

/*! \p v as an element of the caller's concentration vector (doubles are rounded to nearest). */
template <typename Out, typename KELBReal>
Out toOutput(const KELBReal &v)
{
  if constexpr (std::is_same_v<Out, double>)
    return toDouble(v);
  else
    return v;
}

/*! Copies the first \p count values; the layouts agree when the system has no ligands. */
template <typename KELBReal, typename Out>
void setDistributionFast(const KELBReal *estConcentrations, const size_t count, Out *estimatedConcentrations)
{
  for (size_t i = 0; i < count; ++i)
    estimatedConcentrations[i] = toOutput<Out>(estConcentrations[i]);
}

/*!
 * Places the free forms of the estimator array \p estConcentrations at their variables of
 * \p estimatedConcentrations and sets every complex f to 10^(-(pB + 3)) c(ancestor) c(ligand
 * form), mmol/L. The context lists each complex after its ancestor, so the ancestor is set
 * first. The free forms keep the whole analytical concentration; the solve restores the mass
 * balances.
 */
template <typename KELBReal, typename Out>
void estimateComplexesDistribution(const SolverContextImpl<KELBReal> &ctx, const KELBReal *estConcentrations,
                                   Out *estimatedConcentrations)
{
  const size_t LGB = ctx.LGBlockOffset();
  size_t row = 2;
  size_t ecRow = 2;
  for (const auto &nucleus : ctx.complexNuclei()) {
    for (const auto &chargeForms : nucleus->forms) {
      estimatedConcentrations[row] = toOutput<Out>(estConcentrations[ecRow++]);
      row += chargeForms.size();
    }
  }
  for (const auto &ligand : ctx.allLigands()) {
    for (size_t k = 0; k < ligand->ionicForms.size(); ++k)
      estimatedConcentrations[row++] = toOutput<Out>(estConcentrations[ecRow++]);
  }

  for (const auto &nucleus : ctx.complexNuclei()) {
    for (const auto &chargeForms : nucleus->forms) {
      for (size_t j = 1; j < chargeForms.size(); ++j) {
        const Form<KELBReal> &f = *chargeForms[j];
        const KELBReal complexConcentration = X10(f.pB + 3) * estimatedConcentrations[2 + f.ancestorGlobalIdx] *
                                              estimatedConcentrations[LGB + f.ligandIFIdx];
        estimatedConcentrations[2 + f.myIdx] = toOutput<Out>(complexConcentration);
      }
    }
  }
}

/*!
 * Writes the estimate \p results into the full vector \p estimatedConcentrations (the
 * context's concentrationCount elements, in variable order) and its ionic strength into
 * \p ionicStrength. \p totalLigandCopyCount is totalLigandCopyCount() of the context.
 */
template <typename KELBReal, typename Out>
void fillResults(const Estimate<KELBReal> &results, const SolverContextImpl<KELBReal> &ctx,
                 const size_t totalLigandCopyCount, Out *estimatedConcentrations, Out &ionicStrength)
{
  estimatedConcentrations[0] = toOutput<Out>(results.concentrations[0]);
  estimatedConcentrations[1] = toOutput<Out>(results.concentrations[1]);
  if (totalLigandCopyCount == 0)
    setDistributionFast(results.concentrations, ctx.LGBlockOffset(), estimatedConcentrations);
  else
    estimateComplexesDistribution(ctx, results.concentrations, estimatedConcentrations);
  ionicStrength = toOutput<Out>(results.ionicStrength);
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_ESTIMATESPREADING_H
