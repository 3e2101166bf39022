#ifndef QORVET_KELB_CONTEXTRECORDS_H
#define QORVET_KELB_CONTEXTRECORDS_H

// The solver's own description of a chemical system, made once per context. The index links
// let the equation system address its variables directly:
//   0: H+, 1: OH-, 2 .. F+1: the forms of allForms, F+2 (LGBlockOffset) .. N-1: the free
//   ligand ionic forms of allLigandIFs,
// which is also the chemical system's numbering of its ionic forms.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace QORVET {
namespace KELB {

/*! Marks an index link that a plain form does not have. */
constexpr size_t NO_INDEX = SIZE_MAX;

template <typename KELBReal>
struct Ligand;

/*! One charge state of a ligand that stays free (not bound in a complex). */
template <typename KELBReal>
struct LigandIonicForm {
  std::string name;              /*!< ligand name and charge, e.g. "acetate(-1)" */
  const Ligand<KELBReal> *base;  /*!< the owning ligand */
  size_t index;                  /*!< position in allLigandIFs */
  int32_t charge;
};

/*! A constituent that is bound by nuclei. */
template <typename KELBReal>
struct Ligand {
  std::string name;
  int32_t chargeLow;
  int32_t chargeHigh;
  size_t analyticalConcentrationIndex;
  /*! Element k between the charges chargeLow + k and chargeLow + k + 1, mol/L scale. */
  std::vector<KELBReal> pKas;
  /*! Charges chargeLow .. chargeHigh, ascending; owned by the context. */
  std::vector<const LigandIonicForm<KELBReal> *> ionicForms;
};

/*! One kind of ligand ionic form bound in a complex, with how many of it the complex holds. */
template <typename KELBReal>
struct ContainedLigandIonicForm {
  uint32_t count;
  const LigandIonicForm<KELBReal> *lIF;
};

/*! A plain or complex form of a nucleus. */
template <typename KELBReal>
struct Form {
  std::string name;
  int32_t totalCharge;
  size_t ligandIFIdx;       /*!< ligand form added to the ancestor, in allLigandIFs; NO_INDEX for a plain form */
  size_t myIdx;             /*!< own position in allForms for a complex form; 0 for a plain form */
  size_t ancestorIdx;       /*!< ancestor within the same charge's form list; NO_INDEX for a plain form */
  size_t ancestorGlobalIdx; /*!< ancestor in allForms; NO_INDEX for a plain form */
  std::vector<ContainedLigandIonicForm<KELBReal>> ligandsContained; /*!< empty for a plain form */
  KELBReal pB;              /*!< consecutive complexation constant, mol/L scale; NaN for a plain form */

  bool isComplex() const noexcept { return !ligandsContained.empty(); }
};

/*! A constituent that binds ligands (every acid-base constituent that is not a ligand). */
template <typename KELBReal>
struct ComplexNucleus {
  std::string name;
  int32_t chargeLow;
  int32_t chargeHigh;
  size_t analyticalConcentrationIndex;
  std::vector<KELBReal> pKas;
  /*!
   * One list per charge from chargeLow up: the plain form of that charge first, then every
   * complex of a nucleus of that charge, each after its ancestor. The forms are owned by the
   * context.
   */
  std::vector<std::vector<const Form<KELBReal> *>> forms;
};

/*! Records of one kind, each owned once. */
template <typename Record>
using RecordList = std::vector<std::unique_ptr<Record>>;

/*! Every record of a context. */
template <typename KELBReal>
struct ContextRecords {
  RecordList<Ligand<KELBReal>> allLigands;
  RecordList<LigandIonicForm<KELBReal>> allLigandIFs;
  RecordList<ComplexNucleus<KELBReal>> complexNuclei;
  RecordList<Form<KELBReal>> allForms;
};

} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_CONTEXTRECORDS_H
