#include "createsolvercontextinternal.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

#include <libQORVETShared/internal/failureguard.h>

#include "globaldatatointernal.h"
#include "solvercontextimpl.h"

namespace QORVET {
namespace KELB {

namespace {

int32_t largerMagnitude(const int32_t a, const int32_t b) { return std::max(std::abs(a), std::abs(b)); }

/*! Whether z * z fits the int32 table of squared charges. */
bool isTabulatedCharge(const int32_t z) noexcept
{
  const int64_t z64 = z;
  return z64 * z64 <= std::numeric_limits<int32_t>::max();
}

/*!
 * Every charge of \p chemSystem has its square in the table; checked before any record is made,
 * since the records hold one form per charge of a constituent's range.
 */
bool hasTabulatedCharges(const Tarvex::ChemicalSystem &chemSystem) noexcept
{
  const Tarvex::ConstituentVec &constituents = *chemSystem.constituents;
  for (size_t idx = 0; idx < constituents.size(); ++idx) {
    const Tarvex::Constituent &constituent = *constituents.elem(idx);
    if (!isTabulatedCharge(constituent.chargeLow) || !isTabulatedCharge(constituent.chargeHigh))
      return false;
  }
  const Tarvex::IonicFormVec &forms = *chemSystem.ionicForms;
  for (size_t idx = 0; idx < forms.size(); ++idx) {
    if (!isTabulatedCharge(forms.elem(idx)->totalCharge))
      return false;
  }
  return true;
}

// Derivatives of the water, acid-base and complexation rows, which are linear in the
// variables; the charge-balance and mass-balance rows stay zero and are filled per iteration.
template <typename KELBReal>
SolverMatrix<KELBReal> makePreJacobian(const ContextRecords<KELBReal> &records)
{
  const size_t N = records.allForms.size() + 2 + records.allLigandIFs.size();
  const size_t LGB = records.allForms.size() + 2;
  SolverMatrix<KELBReal> J = SolverMatrix<KELBReal>::Zero(N, N);

  // Acid-base rows of the plain forms above each nucleus's lowest charge.
  size_t variable = 2;
  for (const auto &nucleus : records.complexNuclei) {
    size_t previousPlain = variable;
    for (size_t k = 0; k < nucleus->forms.size(); ++k) {
      if (k > 0) {
        J(variable, variable) = 1;
        J(variable, previousPlain) = -1;
        J(variable, 0) = -1;
      }
      previousPlain = variable;
      variable += nucleus->forms[k].size();
    }
  }

  // Acid-base rows of the ligand forms above each ligand's lowest charge.
  for (const auto &ligand : records.allLigands) {
    for (size_t k = 1; k < ligand->ionicForms.size(); ++k) {
      const size_t r = LGB + ligand->ionicForms[k]->index;
      J(r, r) = 1;
      J(r, r - 1) = -1;
      J(r, 0) = -1;
    }
  }

  // Complexation rows: x_f - x_ancestor - x_ligandForm.
  for (size_t p = 0; p < records.allForms.size(); ++p) {
    const Form<KELBReal> &form = *records.allForms[p];
    if (!form.isComplex())
      continue;
    const size_t r = 2 + p;
    J(r, form.ancestorGlobalIdx + 2) = -1;
    J(r, form.myIdx + 2) = 1;
    J(r, LGB + form.ligandIFIdx) = -1;
  }

  // Water: 8 - x_0 - x_1.
  J(0, 0) = -1;
  J(0, 1) = -1;

  return J;
}

template <typename KELBReal>
int32_t largestChargeMagnitude(const ContextRecords<KELBReal> &records)
{
  int32_t zMax = 1;
  for (const auto &nucleus : records.complexNuclei) {
    zMax = std::max(zMax, largerMagnitude(nucleus->chargeLow, nucleus->chargeHigh));
    for (const auto &chargeForms : nucleus->forms) {
      for (const Form<KELBReal> *form : chargeForms)
        zMax = std::max(zMax, std::abs(form->totalCharge));
    }
  }
  for (const auto &ligand : records.allLigands)
    zMax = std::max(zMax, largerMagnitude(ligand->chargeLow, ligand->chargeHigh));
  return zMax;
}

template <typename KELBReal>
RetCode buildContext(SolverContext *&ctx, const Tarvex::ChemicalSystem &chemSystem)
{
  ContextRecords<KELBReal> records;
  const RetCode tRet = globalDataToInternal(records, *chemSystem.ionicForms, *chemSystem.constituents);
  if (tRet != OK)
    return tRet;

  SolverMatrix<KELBReal> preJacobian = makePreJacobian(records);
  std::vector<int32_t> chargesSquared = makeChargesSquared(largestChargeMagnitude(records));

  ctx = new SolverContextImpl<KELBReal>(std::move(records), std::move(preJacobian),
                                        chemSystem.constituents->size(), std::move(chargesSquared));
  return OK;
}

} // namespace

std::vector<int32_t> makeChargesSquared(const int32_t chMax)
{
  std::vector<int32_t> squares(static_cast<size_t>(chMax) + 1);
  for (int64_t z = 0; z <= chMax; ++z)
    squares[static_cast<size_t>(z)] = static_cast<int32_t>(z * z);
  return squares;
}

template <typename KELBReal>
RetCode createSolverContextInternal(SolverContext *&ctx, const Tarvex::ChemicalSystem &chemSystem) noexcept
{
  if (chemSystem.ionicForms == nullptr || chemSystem.constituents == nullptr || !hasTabulatedCharges(chemSystem))
    return E_INVALID_ARGUMENT;

  // An N x N matrix beyond the largest allocation runs out of memory (Eigen's std::bad_alloc); a
  // list reserved beyond its largest size is too large.
  return guarded([&] { return buildContext<KELBReal>(ctx, chemSystem); });
}

template RetCode createSolverContextInternal<double>(SolverContext *&, const Tarvex::ChemicalSystem &) noexcept;
template RetCode createSolverContextInternal<MPReal>(SolverContext *&, const Tarvex::ChemicalSystem &) noexcept;

} // namespace KELB
} // namespace QORVET
