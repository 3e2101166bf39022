#ifndef QORVET_TARVEX_CHEMICALSYSTEM_H
#define QORVET_TARVEX_CHEMICALSYSTEM_H

#include <cstddef>
#include <cstdint>

#include <libQORVETShared/skmap.h>
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/inputdescription.h>

namespace QORVET {
namespace Tarvex {

enum IonicFormType : int32_t {
  CONSTITUENT = 0, /*!< a form of a constituent, plain or complex */
  H = 1,           /*!< H+ */
  OH = 2           /*!< OH- */
};

struct Constituent;

/*! One distinct ligand form contained in a complex. */
struct ContainedLigandIonicForm {
  const Constituent *ligand;
  int charge;
};

using ContainedLigandIonicFormVec = Vec<ContainedLigandIonicForm>;

/*!
 * One ionic form of the system: H+, OH-, a plain form of a constituent at one charge, or a
 * complex. A complex is built from its ancestor by adding ligandCount ligands of one form.
 */
struct IonicForm {
  const Constituent *nucleus;   /*!< constituent (for a complex, the nucleus); null for H+ and OH- */
  const FixedString *name;      /*!< e.g. "Zn(2)Cl(-1)2"; null for H+ and OH- */
  int32_t nucleusCharge;        /*!< INT32_MIN for H+ and OH- */
  QORVETReal limitMobility;     /*!< 1e-9 m^2/(V.s) */
  int32_t totalCharge;
  const Constituent *ligand;    /*!< ligand added in the last building step; null otherwise */
  int32_t ligandCharge;         /*!< INT32_MIN without a ligand */
  int32_t ligandCount;          /*!< 0 without a ligand */
  IonicForm *ancestor;          /*!< form this complex was built on; null otherwise */
  QORVETReal pB;                /*!< consecutive constant of the last step; NaN for plain forms and complexes on complexes */
  ContainedLigandIonicFormVec *containedLigandIFs; /*!< null for plain forms, H+ and OH- */
  size_t ionicConcentrationIndex;
  size_t ionicMobilityIndex;
  IonicFormType ifType;
};

using IonicFormVec = Vec<IonicForm *>;

struct Constituent {
  ConstituentType ctype;
  FixedString *name;
  int32_t chargeLow;
  int32_t chargeHigh;
  IonicFormVec *ionicForms;  /*!< forms carrying this constituent; the vector is owned, the forms are not */
  RealVec *pKas;
  RealVec *limitMobilities;
  size_t analyticalConcentrationIndex;
  size_t effectiveMobilityIndex;
  QORVETReal viscosityCoefficient;
};

using ConstituentVec = Vec<Constituent *>;
using ConcentrationSKMap = SKMap<uint32_t>;

/*!
 * The expanded chemical system. The record belongs to the caller, everything it points to
 * belongs to libTarvex and is freed by releaseChemicalSystem.
 *
 * constituents: nuclei in input order, then ligands in input order.
 * ionicForms: H+ (0), OH- (1), then per nucleus and charge its plain form followed by the
 * complexes built on it, then the plain forms of every ligand.
 */
struct ChemicalSystem {
  ConstituentVec *constituents;
  IonicFormVec *ionicForms;
  ConcentrationSKMap *analyticalConcentrationsByName;
  ConcentrationSKMap *effectiveMobilitiesByName;
  ConcentrationSKMap *ionicConcentrationsByName;
  ConcentrationSKMap *ionicMobilitiesByName;
};

/*!
 * Expands \p inputData into \p chemSystem and sets \p calcProps up for it. On any code other
 * than OK both records hold only nulls and zeros and nothing of the attempt remains.
 */
LIBTARVEX_EXPORT RetCode makeComposition(ChemicalSystem &chemSystem, CalculatedProperties &calcProps,
                                         const InConstituentVec *inputData) noexcept;

/*! Frees what makeComposition put into \p chemSystem and nulls it; safe on a zeroed record. */
LIBTARVEX_EXPORT void releaseChemicalSystem(ChemicalSystem &chemSystem) noexcept;

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_CHEMICALSYSTEM_H
