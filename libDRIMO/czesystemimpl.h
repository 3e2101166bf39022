#ifndef QORVET_DRIMO_CZESYSTEMIMPL_H
#define QORVET_DRIMO_CZESYSTEMIMPL_H

#include <memory>
#include <string>

#include <libDRIMO/czesystem.h>
#include <libQORVETShared/owned.h>

#include "calculator/calculatorsystempack.h"
#include "inputcomposition.h"
#include "internal/tarvexsupport.h"

namespace QORVET {
namespace DRIMO {

/*!
 * The chemical systems of a BGE and of the full system (BGE plus analytes), with the full
 * system's two model packs. The packs borrow the full system and its calculated properties;
 * members are declared so that they are freed in reverse: the texts and the analyte map first,
 * the packs, the calculated properties, the chemical systems last.
 */
class CZESystemImpl final : public CZESystem {
public:
  /*!
   * Composes both inputs and checks that the BGE fits the full input.
   * Throws TarvexException when an input cannot be composed, InvalidComposition when the BGE
   * does not fit, CalculationException when a pack cannot be made, std::bad_alloc.
   */
  static std::unique_ptr<CZESystemImpl> make(const Tarvex::InConstituentVec *inBGE,
                                             const Tarvex::InConstituentVec *inFull);

  CZESystemImpl(ChemicalSystemPtr chemSystemBGE, CalculatedPropertiesPtr calcPropsBGE, ChemicalSystemPtr chemSystemFull,
                CalculatedPropertiesPtr calcPropsFull, IsAnalyteMap isAnalyte);
  ~CZESystemImpl() noexcept override = default;
  CZESystemImpl(const CZESystemImpl &) = delete;
  CZESystemImpl &operator=(const CZESystemImpl &) = delete;

  RetCode evaluate(const MutSKMap<double> *acBGE, const MutSKMap<double> *acFull,
                   const NonidealityCorrections corrections, Results &results) noexcept override;
  const char *lastErrorString() const noexcept override;
  RetCode makeAnalyticalConcentrationsMaps(MutSKMap<double> *&acBGE, MutSKMap<double> *&acFull) const noexcept override;

  /*! Whether the constituent \p name of the full system is an analyte; throws for an unknown name. */
  bool isAnalyte(const std::string &name) const;

private:
  /*! Analytical concentrations, mmol/L, each in its chemical system's index order. */
  struct ConcentrationVectors {
    Owned<RealVec> bge;        /*!< the BGE system at the BGE composition */
    Owned<RealVec> background; /*!< the full system at the BGE composition, analytes at a trace level */
    Owned<RealVec> sample;     /*!< the full system at the sample composition */
  };

  /*! How a model step reports its failures. */
  struct ModelStep;

  /*! Makes the vectors and reads both maps into them; on failure the caller's record is not touched. */
  RetCode readInput(const MutSKMap<double> *acBGE, const MutSKMap<double> *acFull,
                    ConcentrationVectors &vectors) noexcept;
  /*! Throws ConcentrationTooLowException or CannotApplyConcentrationException. */
  void readConcentrations(const MutSKMap<double> *acBGE, const MutSKMap<double> *acFull,
                          ConcentrationVectors &vectors) const;
  /*! Overwrites \p results with a prepared record, or leaves it as it was. */
  RetCode prepareRecord(Results &results) noexcept;
  /*! The BGE, the model data, the linear and the nonlinear model, filling the prepared \p results. */
  RetCode calculate(const ConcentrationVectors &vectors, const NonidealityCorrections corrections,
                    Results &results) noexcept;
  /*! Runs \p run; on a failure calls \p onFailure, which sets the record's state, and reports it. */
  template <typename Step, typename OnFailure>
  RetCode runModelStep(const ModelStep &step, Step &&run, OnFailure &&onFailure) noexcept;

  /*! The explanation for lastErrorString(), joined from \p parts; kept unchanged when that fails. */
  template <typename... Parts>
  void setLastError(const Parts &...parts) noexcept;
  Calculator::IsAnalytePredicate analytePredicate() const;

  ChemicalSystemPtr m_chemSystemBGE;
  ChemicalSystemPtr m_chemSystemFull;
  CalculatedPropertiesPtr m_calcPropsBGE;
  CalculatedPropertiesPtr m_calcPropsFull;
  Calculator::CalculatorSystemPack m_chargedFormsPack;
  Calculator::CalculatorSystemPack m_allFormsPack;
  IsAnalyteMap m_isAnalyte;
  std::string m_lastErrorString;
};

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CZESYSTEMIMPL_H
