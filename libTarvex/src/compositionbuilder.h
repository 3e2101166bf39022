#ifndef QORVET_TARVEX_COMPOSITIONBUILDER_H
#define QORVET_TARVEX_COMPOSITIONBUILDER_H

#include <cstdint>
#include <vector>

#include "systemrecords.h"

namespace QORVET {
namespace Tarvex {

/*!
 * Turns an input list into the constituents and ionic forms of a chemical system. Ligands are
 * built first, so that the complexations of any nucleus can refer to any ligand of the list.
 * Until assembleInto hands them over, the builder owns everything it made.
 */
class CompositionBuilder {
public:
  explicit CompositionBuilder(const InConstituentVec &input) noexcept;

  /*! Validates and expands the input; throws Failure with the code of the first fault. */
  void build();

  /*!
   * Moves the results into the empty lists of \p system: nuclei then ligands; H+, OH-, the forms
   * of the nuclei, then the plain forms of the ligands.
   */
  void assembleInto(ChemicalSystem &system);

private:
  OwnedConstituent buildConstituent(const InConstituent &input) const;
  void buildLigand(const InConstituent &input);
  void buildNucleus(const InConstituent &input);
  void addNucleusForms(Constituent &nucleus, const InConstituent &input, const int32_t charge, const size_t chargeIdx);
  const InComplexForm *complexFormOfCharge(const InConstituent &input, const int32_t charge) const;
  bool isNameTaken(const FixedString &name) const noexcept;

  const InConstituentVec &m_input;
  std::vector<OwnedConstituent> m_nuclei;
  std::vector<OwnedConstituent> m_ligands;
  std::vector<OwnedIonicForm> m_nucleusForms;
  std::vector<OwnedIonicForm> m_ligandForms;
};

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_COMPOSITIONBUILDER_H
