#ifndef QORVET_KELB_SOLVERCONTEXTIMPL_H
#define QORVET_KELB_SOLVERCONTEXTIMPL_H

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include <libKELB/solvercontext.h>

#include "contextrecords.h"
#include "kelbreal.h"

namespace QORVET {
namespace KELB {

/*!
 * Everything about one chemical system that does not depend on the concentrations, in the
 * real type of the solvers that use it. Built completely by its factory and only read
 * afterwards, so any number of solvers on any threads may share it.
 */
template <typename KELBReal>
class SolverContextImpl : public SolverContext {
public:
  SolverContextImpl(ContextRecords<KELBReal> &&records, SolverMatrix<KELBReal> &&preJacobian,
                    const size_t analyticalConcentrationCount, std::vector<int32_t> &&chargesSquared) noexcept
      : m_records(std::move(records)),
        m_preJacobian(std::move(preJacobian)),
        m_concentrationCount(static_cast<size_t>(m_preJacobian.rows())),
        m_analyticalConcentrationCount(analyticalConcentrationCount),
        m_chargesSquared(std::move(chargesSquared))
  {
  }

  void destroy() const noexcept override { delete this; }

  const RecordList<Ligand<KELBReal>> &allLigands() const noexcept { return m_records.allLigands; }
  const RecordList<LigandIonicForm<KELBReal>> &allLigandIFs() const noexcept { return m_records.allLigandIFs; }
  const RecordList<ComplexNucleus<KELBReal>> &complexNuclei() const noexcept { return m_records.complexNuclei; }
  const RecordList<Form<KELBReal>> &allForms() const noexcept { return m_records.allForms; }

  /*! The constant entries of the Jacobian: water, acid-base and complexation rows. */
  const SolverMatrix<KELBReal> &preJacobian() const noexcept { return m_preJacobian; }

  /*! N, the number of variables: H+, OH-, every nucleus form and every free ligand form. */
  size_t concentrationCount() const noexcept { return m_concentrationCount; }

  /*! The number of constituents of the chemical system. */
  size_t analyticalConcentrationCount() const noexcept { return m_analyticalConcentrationCount; }

  /*! Variable number of the first free ligand form. */
  size_t LGBlockOffset() const noexcept { return m_records.allForms.size() + 2; }

  /*! Element z is z^2 for z = 0 .. the largest charge magnitude in the system (at least 1). */
  const std::vector<int32_t> &chargesSquared() const noexcept { return m_chargesSquared; }

private:
  ~SolverContextImpl() noexcept override = default;

  const ContextRecords<KELBReal> m_records;
  const SolverMatrix<KELBReal> m_preJacobian;
  const size_t m_concentrationCount;
  const size_t m_analyticalConcentrationCount;
  const std::vector<int32_t> m_chargesSquared;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_SOLVERCONTEXTIMPL_H
