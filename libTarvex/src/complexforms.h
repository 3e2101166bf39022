#ifndef QORVET_TARVEX_COMPLEXFORMS_H
#define QORVET_TARVEX_COMPLEXFORMS_H

#include <cstdint>
#include <vector>

#include "systemrecords.h"

namespace QORVET {
namespace Tarvex {

/*! What the generation of one ligand group's complexes looks at and extends. */
struct ComplexationTarget {
  const Constituent &nucleus;                   /*!< its forms so far must not share a name with a new complex */
  const std::vector<OwnedConstituent> &ligands; /*!< the ligands of the input, searched by name */
  std::vector<OwnedIonicForm> &systemForms;     /*!< takes over every new complex */
};

/*!
 * Number of complexes one ligand group yields: every non-empty combination of bound counts,
 * prod_j (1 + maxCount_j) - 1.
 */
uint64_t calculateMaximumVariants(const InLFVec &ligandForms);

/*!
 * Makes every complex of the ligand group \p ligandForms on the plain form \p plainForm and
 * returns them in order of creation. The ligand forms of a complex are always added in the order
 * of the group; complexes of one ligand form come in ascending count, and the group is extended
 * breadth-first, each complex serving in turn as the base of the next ones. Each new complex is
 * also appended to its ligand's form list. Fails with E_INVALID_COMPLEXATION on a group that
 * names a form twice, lacks constants or mobilities, names no ligand of the input or a charge
 * outside its range, repeats a name of the nucleus's forms or pairs a zero mobility with a
 * non-zero charge (or the reverse).
 */
std::vector<IonicForm *> generateComplexForms(IonicForm &plainForm, const InLFVec &ligandForms,
                                              const ComplexationTarget &target);

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_COMPLEXFORMS_H
