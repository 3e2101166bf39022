#ifndef QORVET_DRIMO_CZERESULTS_H
#define QORVET_DRIMO_CZERESULTS_H

#include <cstdint>

#include <libDRIMO/libdrimo_export.h>
#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/skmap.h>
#include <libQORVETShared/vec.h>

namespace QORVET {
namespace DRIMO {

// The tree in which CZESystem::evaluate hands its outcome to the caller. The caller owns the
// Results record; every map, vector and name it points to is made by this library and freed
// only by releaseResults. Maps iterate in byte order of their keys. Concentrations in mmol/L,
// ionic strength in mol/L, mobilities in 1e-9 m^2/(V.s), diffusion coefficients in 1e-9 m^2/s,
// conductivity in S/m.

/*! One constituent of a form: the nucleus comes first, then the ligands. */
struct RIon {
  FixedString *name; /*!< name of the constituent */
  int32_t charge;    /*!< the nucleus: the total charge of the form; a ligand: its own charge */
  int32_t count;     /*!< 1 for the nucleus; how many of the ligand the form binds at that charge */
};

/*! One ionic form of a constituent in a solution. */
struct RForm {
  int32_t totalCharge;
  double concentration; /*!< equilibrium concentration, mmol/L */
  Vec<RIon> *ions;      /*!< one entry for a plain form, more for a complex */
};

/*! One constituent of a solution. */
struct RConstituent {
  FixedString *name;
  double concentration;     /*!< analytical concentration, mmol/L */
  double effectiveMobility; /*!< signed, 1e-9 m^2/(V.s) */
  SKMap<RForm> *forms;      /*!< keyed by ionic-form name */
};

/*! One solution: the BGE, or the composition of one eigenzone. */
struct RSolutionProperties {
  double pH;
  double conductivity;   /*!< S/m */
  double bufferCapacity; /*!< mmol/L per pH unit; -1 when it was not computed */
  double ionicStrength;  /*!< mol/L */
  SKMap<RConstituent> *composition; /*!< every constituent of the solution, keyed by name */
};

enum class EigenzoneType : int32_t {
  ANALYTE = 1, /*!< the zone carries an analyte */
  SYSTEM = 2   /*!< a system zone of the BGE */
};

/*! One eigenzone: a zone that migrates with one eigenmobility of the linearised model. */
struct REigenzone {
  EigenzoneType ztype;         /*!< 0 while the entry is only prepared */
  double mobility;             /*!< eigenmobility, 1e-9 m^2/(V.s) */
  double diffusionCoefficient; /*!< 1e-9 m^2/s */
  double uEMD;                 /*!< electromigration-dispersion term, 1e-9 m^2/(V.s) */
  RSolutionProperties solution; /*!< the zone's solution, computed in the full system */
  bool tainted;                /*!< a negative concentration of the zone was clamped */
  bool valid;                  /*!< the zone's solution could be computed */
};

/*! Share of one ionic form in the analytical concentration of an analyte. */
struct RDissociationRatio {
  FixedString *name; /*!< ionic-form name */
  double fraction;   /*!< equilibrium concentration of the form / analytical concentration */
};

/*! Dissociation of one analyte at trace concentration in the BGE. */
struct RDissociatedConstituent {
  FixedString *name;
  double effectiveMobility;        /*!< 1e-9 m^2/(V.s) */
  Vec<RDissociationRatio> *ratios; /*!< one per ionic form of the analyte */
};

/*! Outcome of one evaluation. A zero-filled record is a valid empty record. */
struct Results {
  RSolutionProperties BGEProperties;
  Vec<REigenzone> *eigenzones;                     /*!< in the order of the model's eigenzones */
  Vec<RDissociatedConstituent> *analytesDissociation; /*!< one per analyte */
  bool isBGEValid; /*!< the BGE properties have been filled */
};

/*!
 * Frees every member of \p results that this library made and sets the freed member pointers
 * to null, so releasing a record twice is harmless; the numbers and flags stay as they are.
 * A null member, or one made by another implementation, is left alone.
 */
LIBDRIMO_EXPORT void releaseResults(Results &results) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_CZERESULTS_H
