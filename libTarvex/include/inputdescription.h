#ifndef QORVET_TARVEX_INPUTDESCRIPTION_H
#define QORVET_TARVEX_INPUTDESCRIPTION_H

#include <cstddef>
#include <cstdint>

#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/vec.h>
#include <libTarvex/libtarvex_export.h>

namespace QORVET {
namespace Tarvex {

enum ConstituentType : int32_t {
  INVALID = 0,
  NUCLEUS = 1, /*!< can bind ligands */
  LIGAND = 2   /*!< can be bound */
};

/*! One ligand form that binds to a nucleus form, with its consecutive complexation constants. */
struct InLigandForm {
  FixedString *ligandName; /*!< name of a LIGAND constituent of the same input list */
  int32_t charge;          /*!< charge of the binding ligand form */
  uint32_t maxCount;       /*!< most ligands of this form bound to one nucleus */
  RealVec *pBs;            /*!< maxCount consecutive constants, for 1..maxCount ligands */
  RealVec *mobilities;     /*!< maxCount limit mobilities of the complexes, 1e-9 m^2/(V.s) */
};

using InLFVec = Vec<InLigandForm>;

/*! Ligand forms that bind to one nucleus form together, in the order complexes are built. */
struct InLigandGroup {
  InLFVec *ligands;
};

using InLGVec = Vec<InLigandGroup>;

struct InComplexForm {
  int32_t nucleusCharge; /*!< charge of the nucleus form that binds */
  InLGVec *ligandGroups;
};

using InCFVec = Vec<InComplexForm>;

/*!
 * One constituent of the input description. Owns its name, both real vectors and the whole
 * complexation tree below complexForms.
 */
struct InConstituent {
  ConstituentType ctype;
  FixedString *name;  /*!< unique within one input list, compared by exact text */
  int32_t chargeLow;
  int32_t chargeHigh;
  RealVec *pKas;       /*!< chargeHigh - chargeLow values; element i between charges chargeLow + i and + i + 1 */
  RealVec *mobilities; /*!< chargeHigh - chargeLow + 1 magnitudes, 1e-9 m^2/(V.s); 0 exactly for charge 0 */
  InCFVec *complexForms; /*!< complexations of a nucleus (possibly empty); ignored for a ligand */
  QORVETReal viscosityCoefficient; /*!< L/mmol, not negative */
};

using InConstituentVec = Vec<InConstituent>;

LIBTARVEX_EXPORT InConstituentVec *createInConstituentVec(const size_t reserve) noexcept;
LIBTARVEX_EXPORT InCFVec *createInCFVec(const size_t reserve) noexcept;
LIBTARVEX_EXPORT InLGVec *createInLGVec(const size_t reserve) noexcept;
LIBTARVEX_EXPORT InLFVec *createInLFVec(const size_t reserve) noexcept;

/*! Deep copy of \p src into \p dst; E_NO_MEMORY leaves \p dst untouched and keeps nothing. */
LIBTARVEX_EXPORT RetCode duplicateInConstituent(InConstituent &dst, const InConstituent &src) noexcept;

/*! New list of deep copies of every element of \p src, or null on any failure. */
LIBTARVEX_EXPORT InConstituentVec *duplicateInConstituentVec(const InConstituentVec *src) noexcept;

/*!
 * Exact equality of two input constituents (a NaN is never equal); the complexations of a
 * nucleus count only when \p compareComplexations is true.
 */
LIBTARVEX_EXPORT bool compareInConstituents(const InConstituent &first, const InConstituent &second,
                                            const bool compareComplexations) noexcept;

LIBTARVEX_EXPORT bool compareInLigandForms(const InLigandForm &first, const InLigandForm &second) noexcept;

/*! Frees everything \p inC owns; its fields are not cleared. */
LIBTARVEX_EXPORT void releaseInConstituent(const InConstituent &inC) noexcept;

/*! Releases every element of \p inVec in order, then the vector itself. */
LIBTARVEX_EXPORT void releaseInputData(const InConstituentVec *inVec) noexcept;

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_INPUTDESCRIPTION_H
