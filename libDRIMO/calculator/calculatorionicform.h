#ifndef QORVET_DRIMO_CALCULATOR_CALCULATORIONICFORM_H
#define QORVET_DRIMO_CALCULATOR_CALCULATORIONICFORM_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*!
 * One ionic form as the model sees it. Its position in the pack (globalIFIdx) is its row or
 * column in every model matrix. Owned by the pack whose form list holds it.
 */
class CalculatorIonicForm {
public:
  /*! One constituent the form is built from and how many units of it the form holds. */
  struct Ligand {
    uint32_t constituentPosition; /*!< index into the pack's constituents */
    int32_t count;
  };

  CalculatorIonicForm(std::string name, const int32_t totalCharge, const Tarvex::IonicForm *ionicForm,
                      const uint32_t ionicConcentrationIndex, const uint32_t globalIFIdx, std::vector<Ligand> ligands,
                      const bool containsAnalyte) noexcept
      : name(std::move(name)),
        totalCharge(totalCharge),
        ionicForm(ionicForm),
        ionicConcentrationIndex(ionicConcentrationIndex),
        globalIFIdx(globalIFIdx),
        ligands(std::move(ligands)),
        containsAnalyte(containsAnalyte),
        concentration(-1.0),
        mobility(-1.0)
  {
  }

  // Assignments copy every field, moves included.
  CalculatorIonicForm(const CalculatorIonicForm &) = default;
  CalculatorIonicForm &operator=(const CalculatorIonicForm &) = default;

  std::string name; /*!< the composition library's name; "H3O+" and "OH-" for the water forms */
  int32_t totalCharge;
  const Tarvex::IonicForm *ionicForm; /*!< borrowed; the system's H+ and OH- for the water forms */
  /*! Index into the ionic vectors of CalculatedProperties and into derivative vectors; 0 for H3O+, 1 for OH- */
  uint32_t ionicConcentrationIndex;
  uint32_t globalIFIdx; /*!< position in the pack's form list */
  /*!
   * From the outermost building step inwards, each added ligand with that step's count, then the
   * constituent whose form list created the form with count 1; empty for the water forms.
   */
  std::vector<Ligand> ligands;
  bool containsAnalyte;  /*!< the creating constituent or one of the ligands is an analyte */
  double concentration;  /*!< equilibrium concentration in the BGE, mmol/L; -1 until bound, 0 when containsAnalyte */
  double mobility;       /*!< ionic mobility corrected for ionic strength, 1e-9 m^2/(V.s); -1 until bound */
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_CALCULATORIONICFORM_H
