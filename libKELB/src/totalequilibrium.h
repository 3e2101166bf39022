#ifndef QORVET_KELB_TOTALEQUILIBRIUM_H
#define QORVET_KELB_TOTALEQUILIBRIUM_H

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include <libKELB/instructionset.h>

#include "solvercontextimpl.h"
#include "x10.h"

namespace QORVET {
namespace KELB {

/*!
 * Cumulative acid-base products of a constituent with n pKa values (element i between the
 * charges numLow + i and numLow + i + 1, mol/L scale): Ls[0] = 1, Ls[i] = Ls[i-1] 10^(pKa[i-1] - 3).
 * 10^(pKa - 3) is 1/Ka in L/mmol, so Ls[j] c(H+)^j is the abundance of the form of charge
 * numLow + j relative to that of charge numLow.
 */
template <typename KELBReal>
std::vector<KELBReal> calculateLsBase(const std::vector<KELBReal> &pKas)
{
  std::vector<KELBReal> Ls;
  Ls.reserve(pKas.size() + 1);
  Ls.emplace_back(1);
  for (const KELBReal &pKa : pKas)
    Ls.push_back(Ls.back() / X10(pKa - 3));
  return Ls;
}

/*! Scratch vectors of the distribution: kept in the equilibrium when one thread uses it. */
template <typename KELBReal, bool ThreadSafe>
class DistributionScratch;

template <typename KELBReal>
class DistributionScratch<KELBReal, false> {
public:
  using Vector = std::vector<KELBReal> &;

  explicit DistributionScratch(const size_t len) : m_Ts(len), m_dTsdV(len) {}

  Vector Ts() const noexcept { return m_Ts; }
  Vector dTsdV() const noexcept { return m_dTsdV; }

private:
  mutable std::vector<KELBReal> m_Ts;
  mutable std::vector<KELBReal> m_dTsdV;
};

/*! Fresh vectors for every evaluation, so several threads may evaluate at once. */
template <typename KELBReal>
class DistributionScratch<KELBReal, true> {
public:
  using Vector = std::vector<KELBReal>;

  explicit DistributionScratch(const size_t len) noexcept : m_len(len) {}

  Vector Ts() const { return Vector(m_len); }
  Vector dTsdV() const { return Vector(m_len); }

private:
  const size_t m_len;
};

/*!
 * The acid-base description of one constituent (a nucleus or a ligand) for the pH
 * estimators: its free forms of the charges numLow .. numHigh, complexes left out.
 */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
class TotalEquilibrium {
public:
  using TsVector = typename DistributionScratch<KELBReal, ThreadSafe>::Vector;

  /*! The relative abundances and, for the fast estimator, their derivatives. */
  struct DDPack {
    TsVector Ts;
    TsVector dTsdV;
  };

  TotalEquilibrium(const int32_t numLow, const int32_t numHigh, const std::vector<KELBReal> &pKas,
                   const size_t concentrationIndex)
      : concentrationIndex(concentrationIndex),
        Ls(calculateLsBase(pKas)),
        numLow(numLow),
        numHigh(numHigh),
        len(Ls.size()),
        m_scratch(len)
  {
  }

  /*!
   * Relative abundances at c(H+) = \p v (mmol/L) with activity coefficients \p gamma indexed by
   * charge magnitude: u = v gamma[1], Ts[0] = 1 and
   * Ts[j] = Ls[j] gamma[|numLow|] / gamma[|numLow + j|] u^j; X is their sum.
   */
  TsVector Ts(const KELBReal &v, const std::vector<KELBReal> &gamma, KELBReal &X) const
  {
    TsVector Ts = m_scratch.Ts();
    const KELBReal u = v * gamma[1];
    KELBReal uj = 1;
    Ts[0] = 1;
    X = 1;
    for (size_t j = 1; j < len; ++j) {
      const KELBReal a = Ls[j] * gamma[magnitude(0)] / gamma[magnitude(j)];
      uj *= u;
      Ts[j] = a * uj;
      X += Ts[j];
    }
    return Ts;
  }

  /*!
   * Ts() together with dTsdV[j] = j a u^(j-1), the derivative with respect to u (the chain
   * factor gamma[1] is not applied), and its sum dX.
   */
  DDPack TsAnddTsdV(const KELBReal &v, const std::vector<KELBReal> &gamma, KELBReal &X, KELBReal &dX) const
  {
    DDPack pack{m_scratch.Ts(), m_scratch.dTsdV()};
    const KELBReal u = v * gamma[1];
    KELBReal ujm1 = 1;
    pack.Ts[0] = 1;
    pack.dTsdV[0] = 0;
    X = 1;
    dX = 0;
    for (size_t j = 1; j < len; ++j) {
      const KELBReal a = Ls[j] * gamma[magnitude(0)] / gamma[magnitude(j)];
      pack.dTsdV[j] = a * ujm1 * static_cast<int32_t>(j);
      ujm1 *= u;
      pack.Ts[j] = a * ujm1;
      X += pack.Ts[j];
      dX += pack.dTsdV[j];
    }
    return pack;
  }

  const size_t concentrationIndex; /*!< the constituent's analyticalConcentrationIndex */
  const std::vector<KELBReal> Ls;
  const int32_t numLow;
  const int32_t numHigh;
  const size_t len; /*!< numHigh - numLow + 1 */

private:
  size_t magnitude(const size_t j) const noexcept
  {
    return static_cast<size_t>(std::abs(numLow + static_cast<int32_t>(j)));
  }

  const DistributionScratch<KELBReal, ThreadSafe> m_scratch;
};

/*! One total equilibrium per complex nucleus of \p ctx in order, then one per ligand. */
template <typename KELBReal, InstructionSet ISet, bool ThreadSafe>
std::vector<TotalEquilibrium<KELBReal, ISet, ThreadSafe>> makeTotalEquilibria(const SolverContextImpl<KELBReal> &ctx)
{
  std::vector<TotalEquilibrium<KELBReal, ISet, ThreadSafe>> equilibria;
  equilibria.reserve(ctx.complexNuclei().size() + ctx.allLigands().size());
  for (const auto &nucleus : ctx.complexNuclei())
    equilibria.emplace_back(nucleus->chargeLow, nucleus->chargeHigh, nucleus->pKas,
                            nucleus->analyticalConcentrationIndex);
  for (const auto &ligand : ctx.allLigands())
    equilibria.emplace_back(ligand->chargeLow, ligand->chargeHigh, ligand->pKas,
                            ligand->analyticalConcentrationIndex);
  return equilibria;
}

/*! Length of the estimator array: H+, OH- and every free form of every total equilibrium. */
template <typename Equilibria>
size_t estimatorArrayLength(const Equilibria &equilibria) noexcept
{
  size_t count = 2;
  for (const auto &te : equilibria)
    count += te.len;
  return count;
}

/*! Number of free ligand ionic forms of \p ctx; 0 when the system has no complexation. */
template <typename KELBReal>
size_t totalLigandCopyCount(const SolverContextImpl<KELBReal> &ctx) noexcept
{
  size_t count = 0;
  for (const auto &ligand : ctx.allLigands())
    count += static_cast<size_t>(ligand->chargeHigh - ligand->chargeLow + 1);
  return count;
}

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_TOTALEQUILIBRIUM_H
