/*
 * Builds the JSON root object of a system document from two compositions and a run setup, in the
 * layout that the document reader takes. Each composition is written twice over: its constituents
 * with their complex forms in one object, its concentrations by constituent name in another. The
 * data model's numbers are written as they are, while the run setup is checked first, so that a
 * value the reader would refuse raises SerializationException here. The functions only read their
 * arguments and return new JSON values.
 */
#include "persistencedocumentwriter.h"

#include <QJsonArray>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "gdmconstituentcomplexations.h"
#include "persistenceexceptions.h"
#include "persistenceformat.h"

namespace persistence {

using namespace format;

namespace {

/*! The data model keeps every number of a composition finite, so none is written as null. */
QJsonArray numberArray(const std::vector<double> &values)
{
  QJsonArray array;
  for (const double value : values)
    array.append(value);
  return array;
}

// The count is derived from the pBs and not stored apart, because the reader demands that it match
// the array's size.
QJsonObject ligandForm(const std::string &ligandName, const gdm::ComplexForm &form)
{
  return QJsonObject{{NAME, QString::fromStdString(ligandName)},
                     {CHARGE, form.ligandCharge()},
                     {MAX_COUNT, static_cast<qint64>(form.pBs().size())},
                     {PBS, numberArray(form.pBs())},
                     {MOBILITIES, numberArray(form.mobilities())}};
}

/*!
 * One entry per nucleus charge, ascending, each with one ligand group per complex form of that
 * nucleus charge: ligands in composition order, ligand charges ascending.
 */
QJsonArray complexForms(const gdm::GDM &composition, const gdm::GDM::const_iterator nucleus)
{
  // Collected once for the nucleus and then scanned again for each of its charges.
  const gdm::FoundComplexations complexations = gdm::findComplexations(composition, nucleus);
  const gdm::ChargeInterval &charges = nucleus->physicalProperties().charges();

  QJsonArray entries;
  // 64 bits, so that the loop ends after the highest 32-bit charge.
  for (int64_t wide = charges.low(); wide <= charges.high(); ++wide) {
    const auto charge = static_cast<int32_t>(wide);
    QJsonArray ligandGroups;
    for (const auto &[ligand, complexation] : complexations) {
      // Forms are sorted by nucleus charge and then by ligand charge, so the lowest possible
      // ligand charge leads to the first form of this nucleus charge. With keys (1, -2), (1, -1)
      // and (2, -1), charge 1 starts at the first, takes two and stops at the third. If a ligand
      // has no form at this charge, the loop ends at once.
      for (auto form = complexation.lower_bound({charge, std::numeric_limits<int32_t>::min()});
           form != complexation.end() && form->first.nucleusCharge == charge; ++form)
        ligandGroups.append(QJsonObject{{LIGANDS, QJsonArray{ligandForm(ligand->name(), form->second)}}});
    }
    // A charge that binds nothing still gets its entry, with an empty group array, which the
    // reader accepts.
    entries.append(QJsonObject{{NUCLEUS_CHARGE, charge}, {LIGAND_GROUPS, ligandGroups}});
  }
  return entries;
}

QJsonObject constituent(const gdm::GDM &composition, const gdm::GDM::const_iterator it)
{
  const gdm::PhysicalProperties &properties = it->physicalProperties();
  const bool nucleus = it->type() == gdm::ConstituentType::NUCLEUS;

  QJsonObject object{{TYPE, nucleus ? NUCLEUS_TYPE : LIGAND_TYPE},
                     {NAME, QString::fromStdString(it->name())},
                     {CHARGE_LOW, properties.charges().low()},
                     {CHARGE_HIGH, properties.charges().high()},
                     {PKAS, numberArray(properties.pKas())},
                     {MOBILITIES, numberArray(properties.mobilities())},
                     {VISCOSITY_COEFFICIENT, properties.viscosityCoefficient()}};
  // Written for a nucleus even when nothing binds to it, and left out for a ligand: the reader
  // requires the member in the first case and refuses it in the second.
  if (nucleus)
    object.insert(COMPLEX_FORMS, complexForms(composition, it));
  return object;
}

QJsonObject composition(const gdm::GDM &composition)
{
  QJsonArray constituents;
  for (auto it = composition.begin(); it != composition.end(); ++it)
    constituents.append(constituent(composition, it));
  return QJsonObject{{CONSTITUENTS, constituents}};
}

// Keyed by the constituent's name, under which the reader looks the values up. Names are unique in
// a composition, so no insert replaces another member.
QJsonObject concentrations(const gdm::GDM &composition)
{
  QJsonObject object;
  for (auto it = composition.begin(); it != composition.end(); ++it)
    object.insert(QString::fromStdString(it->name()), numberArray(composition.concentrations(it)));
  return object;
}

void refuseIf(const bool refused, const QString &message)
{
  if (refused)
    throw SerializationException(message.toStdString());
}

/*! Checked in the order the reader reads the values. */
QJsonObject systemObject(const System &system)
{
  // All checks precede the construction of the object, so a refused setup yields no partial
  // result.
  refuseIf(!isPositiveValue(system.totalLength), invalidValueDetail(TOTAL_LENGTH));
  refuseIf(!isPositiveValue(system.detectorPosition), invalidValueDetail(DETECTOR_POSITION));
  refuseIf(!isPositiveValue(system.drivingVoltage), invalidValueDetail(DRIVING_VOLTAGE));
  // JSON has no infinity or NaN: the writer would put null there, which the reader refuses.
  refuseIf(!std::isfinite(system.eofValue), invalidValueDetail(EOF_VALUE));
  refuseIf(!isEofType(system.eofType), QStringLiteral("Invalid EOF type"));
  refuseIf(!isPositiveValue(system.injectionZoneLength), INVALID_INJECTION_ZONE_LENGTH);

  return QJsonObject{{TOTAL_LENGTH, system.totalLength},
                     {DETECTOR_POSITION, system.detectorPosition},
                     {DRIVING_VOLTAGE, system.drivingVoltage},
                     {POSITIVE_VOLTAGE, system.positiveVoltage},
                     {EOF_TYPE, system.eofType},
                     {EOF_VALUE, system.eofValue},
                     {CORRECT_FOR_DEBYE_HUCKEL, system.correctForDebyeHuckel},
                     {CORRECT_FOR_ONSAGER_FUOSS, system.correctForOnsagerFuoss},
                     {CORRECT_FOR_VISCOSITY, system.correctForViscosity},
                     {INJECTION_ZONE_LENGTH, system.injectionZoneLength}};
}

} // namespace

// The setup is checked in the last step, but the root is local until the return, so a refusal
// gives the caller an exception and no half-filled document.
QJsonObject systemDocument(const gdm::GDM &backgroundComposition, const gdm::GDM &sampleComposition,
                           const System &system)
{
  QJsonObject root;
  root.insert(COMPOSITION_BGE, composition(backgroundComposition));
  root.insert(COMPOSITION_SAMPLE, composition(sampleComposition));
  root.insert(CONCENTRATIONS_BGE, concentrations(backgroundComposition));
  root.insert(CONCENTRATIONS_SAMPLE, concentrations(sampleComposition));
  root.insert(SYSTEM, systemObject(system));
  return root;
}

} // namespace persistence
