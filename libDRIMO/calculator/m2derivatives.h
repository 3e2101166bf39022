#ifndef QORVET_DRIMO_CALCULATOR_M2DERIVATIVES_H
#define QORVET_DRIMO_CALCULATOR_M2DERIVATIVES_H

// Concentration derivatives of the matrix M2 (mobilitymatrices.h): the second derivatives of the
// BGE's form concentrations, computed by the solver library in 665-bit precision.

#include <vector>

#include <Eigen/Core>

#include <libKELB/solver.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/chemicalsystem.h>

#include "calculator/calculatorsystempack.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * dM2/dC_X (NIF x Ncon, per mmol/L): dM2(j, k) = d2c_j / (dc_X dc_k) at
 * \p analyticalConcentrations (mmol/L, the pack's system in its own index order), central
 * differences with a step of 1e-17 mmol/L at the ionic strength held by the pack's calcProps.
 * \p solver is a derivator prepared for the pack's system; \p derivatives is the caller's work
 * vector of one element per ionic form of the system, overwritten by every call, so concurrent
 * calls need one each.
 *
 * Throws CalculationException when the solver library fails, std::bad_alloc when the matrix
 * cannot be allocated.
 */
Eigen::MatrixXd makeM2Derivative(const CalculatorSystemPack &pack, const RealVec &analyticalConcentrations,
                                 const Tarvex::Constituent *perturbedConstituent, KELB::Solver *solver,
                                 RealVec *derivatives);

/*!
 * dM2/dC of every constituent of \p pack, in pack order, equal to makeM2Derivative() of each. The
 * cross derivatives are symmetric to the bit, so each unordered pair of constituents is computed
 * once, by a task of its own; the tasks share one derivator prepared with \p corrections.
 * \p concentrationsBGE are the full system's analytical concentrations at the BGE state (mmol/L,
 * its own index order).
 *
 * Throws CalculationException: the failure of the lowest failing constituent (the one
 * makeM2Derivative() of each in turn would meet first), after every running task has finished and
 * the derivator has been released.
 */
std::vector<Eigen::MatrixXd> calculateM2Derivatives(const CalculatorSystemPack &pack,
                                                    const RealVec &concentrationsBGE,
                                                    const NonidealityCorrections corrections);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_M2DERIVATIVES_H
