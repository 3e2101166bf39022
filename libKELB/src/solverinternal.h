#ifndef QORVET_KELB_SOLVERINTERNAL_H
#define QORVET_KELB_SOLVERINTERNAL_H

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <vector>

#include <libKELB/solveriterations.h>
#include <libQORVETShared/retcode.h>
#include <libTarvex/calculatedproperties.h>

#include "activitycoefficients.h"
#include "internals/newtonraphson.h"
#include "numericprecisionsetter.h"
#include "solvercontextimpl.h"
#include "vecmath/delogifier.h"
#include "vecmath/vecmath.h"
#include "x10.h"

namespace QORVET {
namespace KELB {

/*!
 * The equation system of the acid-base and complexation equilibria of one chemical system,
 * solved by Newton-Raphson inside a loop that refits Debye-Hueckel activity coefficients to
 * the ionic strength.
 *
 * Unknowns x_i = -log10 c_i, c_i the ionic concentration of variable i in mmol/L, numbered as
 * the context numbers them (equal to the chemical system's ionic forms). Equations, each
 * F_r(x) = 0, with pg_z = -log10 gamma_z of charge magnitude z (all 0 without correction):
 *   row 0, water:           8 - x_0 - x_1 - 2 pg_1
 *   row 1, charge balance:  sum over every form and free ligand form of z c, + c_0 - c_1
 *   first form of a nucleus or ligand, mass balance:
 *                           cA - every concentration that holds the constituent (a complex
 *                           counted once per bound ligand for a ligand's balance)
 *   form r of charge z above the lowest, p the form of charge z - 1, acid-base:
 *                           pKa - 3 - x_0 - x_p + x_r - pg_1 - pg_|z-1| + pg_|z|
 *   complex f = ancestor a + ligand form l, complexation:
 *                           x_f - x_a - x_l - (pB + 3) + pg_|z_f| - pg_|z_a| - pg_|z_l|
 * The shift by 3 takes pKa and pB from the mol/L to the mmol/L scale; 8 is -log10 of the ionic
 * product of water in (mmol/L)^2.
 *
 * A constituent of analytical concentration 0 is absent: its forms, and every complex that
 * holds it, have no logarithm. They keep concentration 0 in every sum and their rows become
 * x_v = const (F_v = 0, a unit row of J), so the rest of the system is solved as without them.
 *
 * One object serves one thread at a time; it only reads its context.
 */
template <typename KELBReal, InstructionSet ISet>
class SolverInternal : public NewtonRaphson<KELBReal, ISet> {
  using Base = NewtonRaphson<KELBReal, ISet>;
  using Traits = KELBRealTraits<KELBReal>;

public:
  using typename Base::MatrixView;
  using typename Base::Status;
  using typename Base::VectorView;

  /*! An infinite or NaN variable or residual; never leaves solve(). */
  class NumericErrorException : public std::exception {
  public:
    enum ExType : int32_t { ET_INF = 0, ET_NAN = 1 };

    explicit NumericErrorException(const ExType t) noexcept : m_t(t) {}

    const char *what() const noexcept override
    {
      switch (m_t) {
      case ET_INF:
        return "Result of numeric operation is infinity";
      case ET_NAN:
        return "Result of numeric operation is not a number";
      }
      return "Unknown";
    }

    const ExType m_t;
  };

  /*! Work storage for the context's N variables; throws std::bad_alloc. */
  explicit SolverInternal(const SolverContextImpl<KELBReal> &ctx);

  /*!
   * Solves for \p analyticalConcentrations (mmol/L, one per constituent, each >= 0) from the
   * start concentrations \p estimatedConcentrations (N values in mmol/L, all > 0 except those
   * of absent forms, which are not read) with at most
   * \p iterations Newton updates per pass. With \p isCorrection the activity coefficients
   * start at ionic strength \p inIonicStrength (mol/L, must be > 0) and are refitted until the
   * highest-charge one settles to 1e-5 relative.
   *
   * OK; E_INVALID_ARGUMENT for a start ionic strength <= 0 with correction; E_NRS_FAILURE for
   * an infinite or NaN variable or residual (a zero start concentration of a form that is not
   * absent, a singular Jacobian, an overflowing step); E_NRS_NO_CONVERGENCE, E_NRS_STUCK;
   * E_IS_NO_CONVERGENCE after more than 100 passes. The multiple-precision instance works at
   * 665 bits and restores the caller's default precision. Allocation failures throw
   * std::bad_alloc.
   */
  RetCode solve(const SolverVector<KELBReal> *analyticalConcentrations, const KELBReal *estimatedConcentrations,
                const bool isCorrection, const size_t iterations, const KELBReal &inIonicStrength);

  /*!
   * Writes c_i = 10^(-x_i) into element i of calcProps.ionicConcentrations (which must hold
   * N elements) and the final ionic strength; multiple-precision values rounded to nearest.
   */
  void resultsToOutput(Tarvex::CalculatedProperties &calcProps) const;

  /*! c_i = 10^(-x_i) of every variable at full precision, mmol/L. */
  SolverVector<KELBReal> rawConcentrations() const;

  /*! Ionic strength of the last successful solve, mol/L. */
  const KELBReal &rawIonicStrength() const noexcept { return m_finalIonicStrength; }

  /*! {ionic-strength passes, Newton iterations over all passes} of the last successful solve. */
  SolverIterations iterations() const noexcept { return {m_outerIterations, m_totalIterations}; }

  const SolverContextImpl<KELBReal> *context() const noexcept { return &m_ctx; }

  void ACalculateF(VectorView &Fx, const VectorView &x) override;
  void ACalculateJ(MatrixView &Jx, const VectorView &x) override;

private:
  static void validateVector(const VectorView &v);

  /*! Lists the variables of the absent constituents' forms for the current analytical concentrations. */
  void findAbsentForms();

  /*! I = 0.5 sum z^2 c / 1000, mol/L, from the current concentrations. */
  KELBReal calculateIonicStrength() const;

  /*! pg_z = -log10 gamma_z at ionic strength \p I (mol/L) for z >= 1. */
  void recalculatepACoeffs(const KELBReal &I);

  /*! Variable number of the mass-balance row of the ligand that \p lIF belongs to. */
  size_t ligandBalanceRow(const LigandIonicForm<KELBReal> &lIF) const noexcept
  {
    return m_LGB + lIF.index - static_cast<size_t>(lIF.charge - lIF.base->chargeLow);
  }

  const KELBReal &pg(const int32_t charge) const noexcept { return m_pACoeffs[static_cast<size_t>(std::abs(charge))]; }

  const SolverContextImpl<KELBReal> &m_ctx;
  const RecordList<Form<KELBReal>> &m_allForms;
  const RecordList<LigandIonicForm<KELBReal>> &m_allLigandIFs;
  const RecordList<Ligand<KELBReal>> &m_allLigands;
  const RecordList<ComplexNucleus<KELBReal>> &m_complexNuclei;
  const SolverMatrix<KELBReal> *m_preJacobian;
  const size_t m_N;
  const size_t m_LGB;

  const SolverVector<KELBReal> *m_analyticalConcentrations;
  KELBReal m_finalIonicStrength;
  KELBReal m_ln10;

  RawArrayPtr<KELBReal> m_pCx_raw;
  RawArrayPtr<KELBReal> m_rCx_raw;
  VectorView m_pCx;
  VectorView m_rCx;
  std::unique_ptr<VecMath<ISet>> m_vecMath;
  VectorizedDelogifier<KELBReal, ISet> m_vecDelog;

  uint32_t m_outerIterations;
  uint32_t m_totalIterations;
  std::vector<KELBReal> m_pACoeffs;
  std::vector<bool> m_isAbsentForm;  /*!< per variable */
  std::vector<size_t> m_absentForms; /*!< variables of absent forms; reserved to N, a solve allocates nothing */
};

template <typename KELBReal, InstructionSet ISet>
SolverInternal<KELBReal, ISet>::SolverInternal(const SolverContextImpl<KELBReal> &ctx)
    : Base(static_cast<size_t>(ctx.preJacobian().rows())),
      m_ctx(ctx),
      m_allForms(ctx.allForms()),
      m_allLigandIFs(ctx.allLigandIFs()),
      m_allLigands(ctx.allLigands()),
      m_complexNuclei(ctx.complexNuclei()),
      m_preJacobian(&ctx.preJacobian()),
      m_N(ctx.concentrationCount()),
      m_LGB(ctx.LGBlockOffset()),
      m_analyticalConcentrations(nullptr),
      m_finalIonicStrength(0),
      m_ln10(Traits::ln10()),
      m_pCx_raw(AlignedAllocator<KELBReal, ISet>::allocate(m_N)),
      m_rCx_raw(AlignedAllocator<KELBReal, ISet>::allocate(m_N)),
      m_pCx(m_pCx_raw.get(), static_cast<Eigen::Index>(m_N)),
      m_rCx(m_rCx_raw.get(), static_cast<Eigen::Index>(m_N)),
      m_vecMath(std::make_unique<VecMath<ISet>>()),
      m_vecDelog(*m_vecMath, m_N),
      m_outerIterations(0),
      m_totalIterations(0),
      m_pACoeffs(ctx.chargesSquared().size(), KELBReal(0)),
      m_isAbsentForm(m_N, false)
{
  m_absentForms.reserve(m_N);
}

template <typename KELBReal, InstructionSet ISet>
RetCode SolverInternal<KELBReal, ISet>::solve(const SolverVector<KELBReal> *analyticalConcentrations,
                                             const KELBReal *estimatedConcentrations, const bool isCorrection,
                                             const size_t iterations, const KELBReal &inIonicStrength)
{
  const NumericPrecisionSetter<KELBReal> precision;

  // The work arrays may have been made at a lower precision than the one in force now.
  Base::adoptWorkingPrecision();
  Traits::adoptWorkingPrecision(m_pCx_raw.get(), m_N);
  Traits::adoptWorkingPrecision(m_rCx_raw.get(), m_N);
  Traits::adoptWorkingPrecision(m_pACoeffs.data(), m_pACoeffs.size());
  m_ln10 = Traits::ln10();

  m_totalIterations = 0;
  m_outerIterations = 0;
  m_finalIonicStrength = 0;
  m_analyticalConcentrations = analyticalConcentrations;
  findAbsentForms();

  for (size_t i = 0; i < m_N; ++i)
    m_pCx[static_cast<Eigen::Index>(i)] = -VMath::log10(Traits::atWorkingPrecision(estimatedConcentrations[i]));
  for (const size_t v : m_absentForms)
    m_pCx[static_cast<Eigen::Index>(v)] = 0;

  if (isCorrection) {
    if (inIonicStrength <= 0)
      return E_INVALID_ARGUMENT;
    recalculatepACoeffs(Traits::atWorkingPrecision(inIonicStrength));
  }

  this->maxIterations = iterations;
  uint32_t outer = 0;
  uint32_t total = 0;

  for (;;) {
    const KELBReal previous = m_pACoeffs.back();

    try {
      this->ASolve(&m_pCx);
    } catch (const NumericErrorException &) {
      return E_NRS_FAILURE;
    }

    switch (this->GetStatus()) {
    case Status::SUCCEEDED:
      break;
    case Status::NO_CONVERGENCE:
      return E_NRS_NO_CONVERGENCE;
    case Status::STUCK:
      return E_NRS_STUCK;
    case Status::NO_SOLUTION:
      return E_NRS_NO_SOLUTION;
    default:
      return E_NRS_FAILURE;
    }

    // At most maxOuterIterations passes are refitted; the pass after them still runs so its
    // own failure wins.
    if (++outer > Traits::maxOuterIterations)
      return E_IS_NO_CONVERGENCE;
    total += static_cast<uint32_t>(this->GetIterations());

    const KELBReal I = calculateIonicStrength();
    if (isCorrection) {
      recalculatepACoeffs(I);
      if (!hasIonicStrengthConverged(X10(previous), X10(m_pACoeffs.back())))
        continue;
    }

    m_finalIonicStrength = I;
    m_outerIterations = outer;
    m_totalIterations = total;
    return OK;
  }
}

template <typename KELBReal, InstructionSet ISet>
void SolverInternal<KELBReal, ISet>::resultsToOutput(Tarvex::CalculatedProperties &calcProps) const
{
  RealVec &out = *calcProps.ionicConcentrations;
  for (size_t i = 0; i < m_N; ++i)
    out[i] = toDouble(X10(m_pCx[static_cast<Eigen::Index>(i)]));
  for (const size_t v : m_absentForms)
    out[v] = 0;
  calcProps.ionicStrength = toDouble(m_finalIonicStrength);
}

template <typename KELBReal, InstructionSet ISet>
SolverVector<KELBReal> SolverInternal<KELBReal, ISet>::rawConcentrations() const
{
  SolverVector<KELBReal> c(static_cast<Eigen::Index>(m_N));
  for (Eigen::Index i = 0; i < c.size(); ++i)
    c[i] = X10(m_pCx[i]);
  for (const size_t v : m_absentForms)
    c[static_cast<Eigen::Index>(v)] = 0;
  return c;
}

template <typename KELBReal, InstructionSet ISet>
void SolverInternal<KELBReal, ISet>::ACalculateF(VectorView &Fx, const VectorView &x)
{
  validateVector(x);
  m_vecDelog(m_rCx.data(), x.data());
  for (const size_t v : m_absentForms)
    m_rCx[static_cast<Eigen::Index>(v)] = 0;
  const VectorView &c = m_rCx;
  const auto &cA = *m_analyticalConcentrations;
  const auto LGB = static_cast<Eigen::Index>(m_LGB);
  const auto N = static_cast<Eigen::Index>(m_N);

  // The charge balance and the ligands' mass balances are accumulated below.
  Fx.segment(LGB, N - LGB).setZero();
  Fx[1] = 0;
  Fx[0] = Traits::PKW_MMOL - x[0] - x[1] - 2 * pg(1);

  Eigen::Index r = 2;
  for (const auto &nucleus : m_complexNuclei) {
    const Eigen::Index first = r;
    Eigen::Index formCount = 0;
    for (const auto &chargeForms : nucleus->forms)
      formCount += static_cast<Eigen::Index>(chargeForms.size());

    Eigen::Index previousPlain = r;
    for (size_t k = 0; k < nucleus->forms.size(); ++k) {
      const int32_t z = nucleus->chargeLow + static_cast<int32_t>(k);
      if (k == 0) {
        Fx[r] = cA[static_cast<Eigen::Index>(nucleus->analyticalConcentrationIndex)];
        for (Eigen::Index v = first; v < first + formCount; ++v)
          Fx[r] -= c[v];
      } else {
        Fx[r] = nucleus->pKas[k - 1] - Traits::MMOL_SHIFT - x[0] - x[previousPlain] + x[r] - pg(1) - pg(z - 1) + pg(z);
      }
      Fx[1] += z * c[r];

      const auto &chargeForms = nucleus->forms[k];
      for (size_t j = 1; j < chargeForms.size(); ++j) {
        const Form<KELBReal> &f = *chargeForms[j];
        const Eigen::Index row = r + static_cast<Eigen::Index>(j);
        for (const auto &contained : f.ligandsContained)
          Fx[static_cast<Eigen::Index>(ligandBalanceRow(*contained.lIF))] -= contained.count * c[row];
        Fx[1] += f.totalCharge * c[row];

        // The ancestor's activity is that of its own charge, which differs from the
        // nucleus's charge when it is itself a complex with a charged ligand.
        const Form<KELBReal> &ancestor = *m_allForms[f.ancestorGlobalIdx];
        const LigandIonicForm<KELBReal> &lIF = *m_allLigandIFs[f.ligandIFIdx];
        const auto a = static_cast<Eigen::Index>(f.ancestorGlobalIdx + 2);
        const auto l = static_cast<Eigen::Index>(m_LGB + f.ligandIFIdx);
        Fx[row] = x[row] - x[a] - x[l] - (f.pB + Traits::MMOL_SHIFT) + pg(f.totalCharge) - pg(ancestor.totalCharge) -
                  pg(lIF.charge);
      }

      previousPlain = r;
      r += static_cast<Eigen::Index>(chargeForms.size());
    }
  }

  for (const auto &ligand : m_allLigands) {
    const auto first = static_cast<Eigen::Index>(m_LGB + ligand->ionicForms.front()->index);
    for (size_t k = 0; k < ligand->ionicForms.size(); ++k) {
      const Eigen::Index row = first + static_cast<Eigen::Index>(k);
      const int32_t z = ligand->chargeLow + static_cast<int32_t>(k);
      if (k == 0) {
        for (size_t own = 0; own < ligand->ionicForms.size(); ++own)
          Fx[row] -= c[first + static_cast<Eigen::Index>(own)];
        Fx[row] += cA[static_cast<Eigen::Index>(ligand->analyticalConcentrationIndex)];
      } else {
        Fx[row] = ligand->pKas[k - 1] - Traits::MMOL_SHIFT - x[0] - x[row - 1] + x[row] - pg(1) - pg(z - 1) + pg(z);
      }
      Fx[1] += z * c[row];
    }
  }

  Fx[1] += c[0] - c[1];
  for (const size_t v : m_absentForms)
    Fx[static_cast<Eigen::Index>(v)] = 0;
  validateVector(Fx);
}

template <typename KELBReal, InstructionSet ISet>
void SolverInternal<KELBReal, ISet>::ACalculateJ(MatrixView &Jx, const VectorView &)
{
  assert(Jx.size() == m_preJacobian->size());
  Jx = *m_preJacobian;
  const VectorView &c = m_rCx;
  const KELBReal &ln10 = m_ln10;

  // dc/dx = -ln10 c, so a mass balance cA - sum c has +ln10 c in every column it sums.
  Eigen::Index r = 2;
  for (const auto &nucleus : m_complexNuclei) {
    const Eigen::Index first = r;
    for (const auto &chargeForms : nucleus->forms)
      r += static_cast<Eigen::Index>(chargeForms.size());
    for (Eigen::Index v = first; v < r; ++v)
      Jx(first, v) = ln10 * c[v];
  }

  for (const auto &ligand : m_allLigands) {
    const auto first = static_cast<Eigen::Index>(m_LGB + ligand->ionicForms.front()->index);
    for (size_t own = 0; own < ligand->ionicForms.size(); ++own) {
      const Eigen::Index v = first + static_cast<Eigen::Index>(own);
      Jx(first, v) = ln10 * c[v];
    }
  }

  for (size_t p = 0; p < m_allForms.size(); ++p) {
    const auto v = static_cast<Eigen::Index>(p + 2);
    for (const auto &contained : m_allForms[p]->ligandsContained)
      Jx(static_cast<Eigen::Index>(ligandBalanceRow(*contained.lIF)), v) += contained.count * ln10 * c[v];
  }

  for (size_t p = 0; p < m_allForms.size(); ++p) {
    const auto v = static_cast<Eigen::Index>(p + 2);
    Jx(1, v) = -ln10 * m_allForms[p]->totalCharge * c[v];
  }
  for (const auto &lIF : m_allLigandIFs) {
    const auto v = static_cast<Eigen::Index>(m_LGB + lIF->index);
    Jx(1, v) = -ln10 * lIF->charge * c[v];
  }
  Jx(1, 0) = -ln10 * c[0];
  Jx(1, 1) = ln10 * c[1];

  // The other rows see an absent form only through its concentration, 0.
  for (const size_t v : m_absentForms) {
    const auto row = static_cast<Eigen::Index>(v);
    Jx.row(row).setZero();
    Jx(row, row) = 1;
  }
}

template <typename KELBReal, InstructionSet ISet>
void SolverInternal<KELBReal, ISet>::validateVector(const VectorView &v)
{
  for (Eigen::Index i = 0; i < v.size(); ++i) {
    if (VMath::isinf(v[i]))
      throw NumericErrorException(NumericErrorException::ET_INF);
    if (VMath::isnan(v[i]))
      throw NumericErrorException(NumericErrorException::ET_NAN);
  }
}

template <typename KELBReal, InstructionSet ISet>
void SolverInternal<KELBReal, ISet>::findAbsentForms()
{
  const auto isAbsent = [this](const size_t analyticalConcentrationIndex) {
    return (*m_analyticalConcentrations)[static_cast<Eigen::Index>(analyticalConcentrationIndex)] == 0;
  };
  std::fill(m_isAbsentForm.begin(), m_isAbsentForm.end(), false);

  // A nucleus's forms, plain and complex, are consecutive variables.
  size_t first = 2;
  for (const auto &nucleus : m_complexNuclei) {
    size_t formCount = 0;
    for (const auto &chargeForms : nucleus->forms)
      formCount += chargeForms.size();
    if (isAbsent(nucleus->analyticalConcentrationIndex))
      std::fill_n(m_isAbsentForm.begin() + static_cast<std::ptrdiff_t>(first), formCount, true);
    first += formCount;
  }

  for (const auto &ligand : m_allLigands) {
    if (!isAbsent(ligand->analyticalConcentrationIndex))
      continue;
    for (const LigandIonicForm<KELBReal> *lIF : ligand->ionicForms)
      m_isAbsentForm[m_LGB + lIF->index] = true;
    for (size_t p = 0; p < m_allForms.size(); ++p) {
      const auto &contained = m_allForms[p]->ligandsContained;
      if (std::any_of(contained.cbegin(), contained.cend(),
                      [&ligand](const auto &entry) { return entry.lIF->base == ligand.get(); }))
        m_isAbsentForm[p + 2] = true;
    }
  }

  m_absentForms.clear();
  for (size_t v = 0; v < m_N; ++v) {
    if (m_isAbsentForm[v])
      m_absentForms.push_back(v);
  }
}

template <typename KELBReal, InstructionSet ISet>
KELBReal SolverInternal<KELBReal, ISet>::calculateIonicStrength() const
{
  const std::vector<int32_t> &chargesSquared = m_ctx.chargesSquared();
  KELBReal sum = m_rCx[0] + m_rCx[1];
  for (size_t p = 0; p < m_allForms.size(); ++p)
    sum += chargesSquared[static_cast<size_t>(std::abs(m_allForms[p]->totalCharge))] * m_rCx[static_cast<Eigen::Index>(p + 2)];
  for (const auto &lIF : m_allLigandIFs)
    sum += chargesSquared[static_cast<size_t>(std::abs(lIF->charge))] * m_rCx[static_cast<Eigen::Index>(m_LGB + lIF->index)];
  return sum * 0.5 / 1000;
}

template <typename KELBReal, InstructionSet ISet>
void SolverInternal<KELBReal, ISet>::recalculatepACoeffs(const KELBReal &I)
{
  for (size_t z = 1; z < m_pACoeffs.size(); ++z)
    m_pACoeffs[z] = -PhChConsts::log10ActivityCoefficient(I, static_cast<int>(z));
}

extern template class SolverInternal<double, GENERIC>;
extern template class SolverInternal<MPReal, GENERIC>;

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_SOLVERINTERNAL_H
