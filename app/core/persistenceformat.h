#ifndef ZLX_PERSISTENCEFORMAT_H
#define ZLX_PERSISTENCEFORMAT_H

// The layout of a system file, shared by its writer and its reader: the keys, the codes and the
// values a run setup must have, so that everything written can be read back.

#include <QString>

#include <cmath>

namespace persistence {
namespace format {

// Root object
inline const QString COMPOSITION_BGE = QStringLiteral("compositionBGE");
inline const QString COMPOSITION_SAMPLE = QStringLiteral("compositionSample");
inline const QString CONCENTRATIONS_BGE = QStringLiteral("concentrationsBGE");
inline const QString CONCENTRATIONS_SAMPLE = QStringLiteral("concentrationsSample");
inline const QString SYSTEM = QStringLiteral("system");

// Composition object and constituent object
inline const QString CONSTITUENTS = QStringLiteral("constituents");
inline const QString TYPE = QStringLiteral("type");
inline const QString NAME = QStringLiteral("name");
inline const QString CHARGE_LOW = QStringLiteral("chargeLow");
inline const QString CHARGE_HIGH = QStringLiteral("chargeHigh");
inline const QString PKAS = QStringLiteral("pKas");
inline const QString MOBILITIES = QStringLiteral("mobilities");
inline const QString VISCOSITY_COEFFICIENT = QStringLiteral("viscosityCoefficient");
inline const QString COMPLEX_FORMS = QStringLiteral("complexForms");
inline const QString NUCLEUS_TYPE = QStringLiteral("N");
inline const QString LIGAND_TYPE = QStringLiteral("L");

// Complex-form entry, ligand group and ligand form; a ligand form's "name" and "mobilities" are
// spelled as a constituent's.
inline const QString NUCLEUS_CHARGE = QStringLiteral("nucleusCharge");
inline const QString LIGAND_GROUPS = QStringLiteral("ligandGroups");
inline const QString LIGANDS = QStringLiteral("ligands");
inline const QString CHARGE = QStringLiteral("charge");
inline const QString MAX_COUNT = QStringLiteral("maxCount");
inline const QString PBS = QStringLiteral("pBs");

// System object
inline const QString TOTAL_LENGTH = QStringLiteral("totalLength");
inline const QString DETECTOR_POSITION = QStringLiteral("detectorPosition");
inline const QString DRIVING_VOLTAGE = QStringLiteral("drivingVoltage");
inline const QString POSITIVE_VOLTAGE = QStringLiteral("positiveVoltage");
inline const QString EOF_TYPE = QStringLiteral("eofType");
inline const QString EOF_VALUE = QStringLiteral("eofValue");
inline const QString CORRECT_FOR_DEBYE_HUCKEL = QStringLiteral("correctForDebyeHuckel");
inline const QString CORRECT_FOR_ONSAGER_FUOSS = QStringLiteral("correctForOnsagerFuoss");
inline const QString CORRECT_FOR_VISCOSITY = QStringLiteral("correctForViscosity");
inline const QString INJECTION_ZONE_LENGTH = QStringLiteral("injectionZoneLength");

/*! What a file without an injection zone length (or with one that is not a number) means (mm). */
constexpr double DEFAULT_INJECTION_ZONE_LENGTH = 1.0;

/*! "N" no EOF, "T" marker time, "U" mobility. */
inline bool isEofType(const QString &code)
{
  return code == QLatin1String("N") || code == QLatin1String("T") || code == QLatin1String("U");
}

/*! Lengths and the voltage magnitude. The parser never yields a non-finite number, the writer must not either. */
inline bool isPositiveValue(const double value) { return value > 0.0 && std::isfinite(value); }

/*! Detail of a length or voltage that is not positive. */
inline QString invalidValueDetail(const QString &key) { return QStringLiteral("Invalid %1 value").arg(key); }

inline const QString INVALID_INJECTION_ZONE_LENGTH = QStringLiteral("Invalid value of \"injectionZoneLength\"");

} // namespace format
} // namespace persistence

#endif // ZLX_PERSISTENCEFORMAT_H
