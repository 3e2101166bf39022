/*
 * Approximates second and mixed concentration derivatives by finite differences over repeated
 * equilibrium solves. crossConcentrationDerivatives picks the second or the mixed routine. Either
 * one looks up the perturbed positions, has solveSequence walk a single running copy of the
 * analytical concentrations through its points, and passes the solutions to storeDerivatives once
 * the whole sequence has succeeded.
 */
#include "derivatives/crossderivatives.h"

#include <array>

#include "derivatives/differenceformulas.h"
#include "derivatives/perturbedsolve.h"

namespace QORVET {
namespace KELB {

namespace {

/*! Solves at \p analytical from the common start of \p in; concentrations only. */
RetCode solveAt(const DerivatorInputs &in, const SolverVector<MPReal> &analytical, SolverVector<MPReal> &result)
{
  // A fresh copy per solve, so that each one starts from the same ionic strength whatever solveRaw
  // does to the variable.
  MPReal ionicStrength = in.startIonicStrength;
  return solveRaw(in.system, result, ionicStrength, analytical, in.estimate, CROSS_DERIVATIVE_ITERATIONS);
}

/*! One solve per shift, in order, each moving the analytical concentrations further. */
template <size_t Count, typename Shift>
RetCode solveSequence(const DerivatorInputs &in, const Shift &shift, std::array<SolverVector<MPReal>, Count> &results)
{
  // Shifts accumulate in this one copy, so each is relative to the point before it, not to the
  // centre; changing one moves all later points too.
  SolverVector<MPReal> analytical = in.analyticalConcentrations;
  for (size_t s = 0; s < Count; ++s) {
    shift(s, analytical);
    const RetCode tRet = solveAt(in, analytical, results[s]);
    if (tRet != OK)
      return tRet;
  }
  return OK;
}

template <typename Formula>
void storeDerivatives(RealVec &derivatives, const Formula &formula)
{
  for (size_t i = 0; i < derivatives.size(); ++i)
    derivatives[i] = formula(static_cast<Eigen::Index>(i));
}

} // namespace

RetCode calculateSecondConcentrationDerivatives(RealVec &derivatives, const DerivatorInputs &in,
                                                const Tarvex::Constituent *perturbed)
{
  Eigen::Index j;
  if (!perturbedIndex(perturbed, in, j))
    return E_INVALID_ARGUMENT;

  // Centre, c_j - h, c_j + h.
  const MPReal shifts[] = {MPReal(0), -in.h, in.h * 2};
  std::array<SolverVector<MPReal>, 3> solved;
  // With c_j = 5 and h = 1, the shifts 0, -1 and +2 visit 5, 4 and 6, which is the order in which
  // the results are unpacked below.
  const RetCode tRet = solveSequence(in, [&](const size_t s, SolverVector<MPReal> &c) { c[j] += shifts[s]; }, solved);
  if (tRet != OK)
    return tRet;

  const auto &[center, low, high] = solved;
  storeDerivatives(derivatives,
                   [&](const Eigen::Index i) { return secondDerivativeCalculator2O(low[i], center[i], high[i], in.h); });
  return OK;
}

RetCode calculateMixedConcentrationDerivatives(RealVec &derivatives, const DerivatorInputs &in,
                                               const Tarvex::Constituent *perturbedJ,
                                               const Tarvex::Constituent *perturbedK)
{
  Eigen::Index j;
  Eigen::Index k;
  if (!perturbedIndex(perturbedJ, in, j) || !perturbedIndex(perturbedK, in, k))
    return E_INVALID_ARGUMENT;

  // (c_j - h, c_k - h), (c_j - h, c_k + h), (c_j + h, c_k + h), (c_j + h, c_k - h).
  const MPReal twoH = in.h * 2;
  // The two tables are read in step: with c_j = 5, c_k = 3 and h = 1 the points are (4, 2), (4,
  // 4), (6, 4) and (6, 2).
  const MPReal shiftsJ[] = {-in.h, MPReal(0), twoH, MPReal(0)};
  const MPReal shiftsK[] = {-in.h, twoH, MPReal(0), -twoH};
  std::array<SolverVector<MPReal>, 4> solved;
  const RetCode tRet = solveSequence(
      in,
      [&](const size_t s, SolverVector<MPReal> &c) {
        c[j] += shiftsJ[s];
        c[k] += shiftsK[s];
      },
      solved);
  if (tRet != OK)
    return tRet;

  const auto &[LjLk, LjHk, HjHk, HjLk] = solved;
  storeDerivatives(derivatives, [&](const Eigen::Index i) {
    return mixedDerivativeCalculator2O(LjLk[i], LjHk[i], HjHk[i], HjLk[i], in.h, in.h);
  });
  return OK;
}

RetCode crossConcentrationDerivatives(RealVec &derivatives, const DerivatorInputs &in,
                                      const Tarvex::Constituent *perturbedJ,
                                      const Tarvex::Constituent *perturbedK)
{
  if (perturbedJ == nullptr || perturbedK == nullptr)
    return E_INVALID_ARGUMENT;
  // Names are compared by content, so two objects describing one constituent count as the same. On
  // the mixed path both tables would then shift a single element, visiting c - 2h, c, c + 2h and c
  // again: four solves at twice the step.
  if (*perturbedJ->name == *perturbedK->name)
    return calculateSecondConcentrationDerivatives(derivatives, in, perturbedJ);
  return calculateMixedConcentrationDerivatives(derivatives, in, perturbedJ, perturbedK);
}

} // namespace KELB
} // namespace QORVET
