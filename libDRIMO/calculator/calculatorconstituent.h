#ifndef QORVET_DRIMO_CALCULATOR_CALCULATORCONSTITUENT_H
#define QORVET_DRIMO_CALCULATOR_CALCULATORCONSTITUENT_H

#include <string>
#include <utility>
#include <vector>

#include <libTarvex/chemicalsystem.h>

#include "calculator/calculatorionicform.h"

namespace QORVET {
namespace DRIMO {
namespace Calculator {

/*! One constituent as the model sees it; its position in the pack is its model row or column. */
class CalculatorConstituent {
public:
  CalculatorConstituent(std::string name, std::vector<CalculatorIonicForm *> ionicForms,
                        const Tarvex::Constituent *constituent, const bool isAnalyte) noexcept
      : name(std::move(name)),
        ionicForms(std::move(ionicForms)),
        constituent(constituent),
        isAnalyte(isAnalyte),
        concentrationBGE(-1.0),
        concentrationSample(-1.0)
  {
  }

  // Copies and moves copy every field; the forms stay shared.
  CalculatorConstituent(const CalculatorConstituent &) = default;
  CalculatorConstituent &operator=(const CalculatorConstituent &) = default;

  std::string name;
  /*!
   * The constituent's forms in the pack, in the order of its own form list; borrowed from the
   * pack. A complex is listed by its nucleus and by the ligand its last building step added.
   */
  std::vector<CalculatorIonicForm *> ionicForms;
  const Tarvex::Constituent *constituent; /*!< borrowed */
  bool isAnalyte;
  double concentrationBGE;    /*!< analytical concentration in the BGE, mmol/L; 0 for an analyte; -1 until bound */
  double concentrationSample; /*!< analytical concentration in the sample, mmol/L; -1 until bound */
};

} // namespace Calculator
} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CALCULATOR_CALCULATORCONSTITUENT_H
