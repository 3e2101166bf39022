#ifndef QORVET_DRIMO_CALCULATOR_CALCULATORSYSTEMPACK_H
#define QORVET_DRIMO_CALCULATOR_CALCULATORSYSTEMPACK_H

#include <functional>
#include <string>
#include <vector>

#include <libQORVETShared/vec.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>

#include "calculator/calculatorconstituent.h"
#include "calculator/calculatorionicform.h"
#include "internal/tarvexsupport.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * The model's view of one chemical system: its constituents in model order and the ionic forms
 * the model matrices work with, and, once bound, the BGE's equilibrium concentrations and ionic
 * mobilities of the forms and the analytical concentrations of the constituents. The orders fixed
 * here are the row and column orders of every model matrix.
 *
 * Invariants: the form at position i of ionicForms has globalIFIdx i; the last two forms are
 * H3O+ and OH-; every form a constituent lists is one of ionicForms; every ligand position
 * indexes constituents. The pack owns its forms but neither the chemical system nor the
 * calculated properties, which must outlive it.
 */
class CalculatorSystemPack {
public:
  CalculatorSystemPack() noexcept;
  CalculatorSystemPack(std::vector<CalculatorConstituent> constituents, std::vector<CalculatorIonicForm *> ionicForms,
                       const Tarvex::ChemicalSystem *chemSystem, Tarvex::CalculatedProperties *calcProps) noexcept;
  CalculatorSystemPack(const CalculatorSystemPack &) = delete;
  CalculatorSystemPack &operator=(const CalculatorSystemPack &) = delete;
  /*! The target takes the constituents and the forms; the source keeps its form pointers but no longer owns them. */
  CalculatorSystemPack(CalculatorSystemPack &&other) noexcept;
  CalculatorSystemPack &operator=(CalculatorSystemPack &&other) noexcept;
  ~CalculatorSystemPack() noexcept;

  std::vector<CalculatorConstituent> constituents;
  std::vector<CalculatorIonicForm *> ionicForms; /*!< owned unless ionicFormsMoved */
  const Tarvex::ChemicalSystem *chemSystem;      /*!< borrowed */
  Tarvex::CalculatedProperties *calcProps;       /*!< borrowed; the record the pack is bound from */
  double baseConductivity;                       /*!< conductivity of the BGE, S/m; -1 until set */
  bool ionicFormsMoved;                          /*!< the forms were handed to another pack */

private:
  void deleteOwnForms() noexcept;
};

/*! Whether the constituent of a given name is an analyte. */
using IsAnalytePredicate = std::function<bool(const std::string &)>;

/*!
 * The constituents of \p chemSystem in model order: every constituent that is not a ligand, in
 * system order, then the ligands in system order.
 */
std::vector<const Tarvex::Constituent *> tarvexToDRIMOOrdering(const ChemicalSystemPtr &chemSystem);

/*!
 * Pack of \p chemSystem bound later from \p calcProps. With \p allForms false only the forms of a
 * non-zero total charge are taken (the pack of the mobility matrices), otherwise every form (the
 * pack of the diffusion matrices). A complex, which its nucleus and the ligand of its last building
 * step both list, is one shared form.
 *
 * Throws CalculationException (E_INTERNAL_ERROR) when a ligand is not a constituent of the system;
 * nothing is left allocated when anything, the predicate included, throws.
 */
CalculatorSystemPack makeSystemPack(const ChemicalSystemPtr &chemSystem, const CalculatedPropertiesPtr &calcProps,
                                    const IsAnalytePredicate &isAnalyte, const bool allForms);

/*!
 * Binds \p pack to the solution held by its calcProps: every form's ionic mobility and
 * concentration (0 for a form that contains an analyte), and every constituent's analytical
 * concentrations in the BGE (0 for an analyte) and in the sample, taken from
 * \p concentrationsBGE and \p concentrationsSample (mmol/L, in the system's own index order).
 *
 * Throws CalculationException (E_INTERNAL_ERROR) when a form's name has no index; the pack is then
 * partly bound.
 */
void bindSystemPack(CalculatorSystemPack &pack, const RealVec &concentrationsBGE, const RealVec &concentrationsSample);

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_CALCULATORSYSTEMPACK_H
