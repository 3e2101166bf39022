/*
 * Turns the JSON root object of a system document into two checked compositions and a run setup.
 * Each composition is read in stages: constituents are parsed one by one, then inserted, then
 * linked by their complexations, which name ligands that may come later in the array. Next the two
 * compositions are compared, and their concentrations are read by constituent name, which needs
 * the constituents in place. The run setup is read last. A failure at any stage leaves by
 * exception, and errors that the data model raises are turned into DeserializationException.
 */
#include "persistencedocumentreader.h"

#include <QJsonArray>
#include <QJsonValue>

#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "gdmexceptions.h"
#include "persistenceexceptions.h"
#include "persistenceformat.h"
#include "persistencejsonfields.h"

namespace persistence {

using namespace format;
using namespace fields;

namespace {

/*! The complexations of one nucleus by ligand name, in name order. */
using ComplexationsByLigand = std::map<std::string, gdm::Complexation>;

// A parsed constituent waiting for insertion. Its complexations stay beside it under ligand names,
// because the ligands can be looked up only when the whole composition is filled; for a ligand the
// map is empty.
struct ReadConstituent {
  gdm::Constituent constituent;
  ComplexationsByLigand complexations;
};

/*! The object held by \p value; an empty one (also any other JSON type) raises \p detail. */
QJsonObject nonEmptyObject(const QJsonValue &value, const QString &detail)
{
  // toObject gives an empty object for any other JSON type, so one test covers both cases.
  const QJsonObject object = value.toObject();
  if (object.isEmpty())
    malformed(detail);
  return object;
}

/*! \p array must hold \p size elements (64 bits, as the extreme charges give 2^32 - 1), else \p detail. */
void requireSize(const QJsonArray &array, const int64_t size, const QString &detail)
{
  if (array.size() != size)
    malformed(detail);
}

/*! The ligand's name and the complex form. */
std::pair<std::string, gdm::ComplexForm> readLigandForm(const QJsonObject &form, const int32_t nucleusCharge)
{
  const QString name = stringField(form, NAME);
  if (name.isEmpty())
    malformed(QStringLiteral("Invalid ligand name"));
  const int32_t ligandCharge = wholeNumberField(form, CHARGE);
  const int32_t maxCount = wholeNumberField(form, MAX_COUNT);

  const QJsonArray pBs = arrayField(form, PBS);
  // Both arrays must have exactly maxCount elements: a maxCount of 2 needs two pBs and two
  // mobilities. A negative count matches no array size and is refused here too.
  requireSize(pBs, maxCount, QStringLiteral("Invalid size of \"pBs\" array"));
  std::vector<double> pBValues = numbers(pBs, QStringLiteral("Unexpected type of pBs value"));
  const QJsonArray mobilities = arrayField(form, MOBILITIES);
  requireSize(mobilities, maxCount, QStringLiteral("Invalid size of complex \"mobilities\" array"));
  std::vector<double> mobilityValues = numbers(mobilities, QStringLiteral("Unexpected type of mobility value"));

  return {name.toStdString(),
          gdm::ComplexForm(nucleusCharge, ligandCharge, maxCount, std::move(pBValues), std::move(mobilityValues))};
}

/*! Entries may repeat a nucleus charge and come in any order; each ligand group holds one ligand form. */
ComplexationsByLigand readComplexForms(const QJsonArray &entries, const gdm::ChargeInterval &charges)
{
  ComplexationsByLigand complexations;
  for (const QJsonValue &value : entries) {
    const QJsonObject entry = nonEmptyObject(value, QStringLiteral("Invalid complex form entry"));
    const int32_t nucleusCharge = wholeNumberField(entry, NUCLEUS_CHARGE);
    // Both bounds are allowed: for a nucleus with charges -1 to 2, an entry for 2 passes and one
    // for 3 is refused.
    if (nucleusCharge < charges.low() || nucleusCharge > charges.high())
      malformed(QStringLiteral("Nucleus charge in complexForm definition is outside nucleus' charge range"));

    for (const QJsonValue &group : arrayField(entry, LIGAND_GROUPS)) {
      // A group of another JSON type becomes an empty object here, in which the ligands member is
      // absent.
      const QJsonArray ligands = arrayField(group.toObject(), LIGANDS);
      if (ligands.size() != 1)
        throw DeserializationException("Invalid number of ligands in \"ligands\" array");
      const QJsonObject ligandForm = nonEmptyObject(ligands.first(), QStringLiteral("Invalid ligand entry"));

      const auto [ligandName, form] = readLigandForm(ligandForm, nucleusCharge);
      const gdm::ChargeCombination combination{form.nucleusCharge(), form.ligandCharge()};
      // The index operator makes the ligand's map when its name is first met, and emplace reports
      // a charge pair that is already there. Two entries for nucleus charge 1 may thus give the
      // same ligand at charges -1 and -2, but a second form for 1 and -1 raises.
      if (!complexations[ligandName].emplace(combination, form).second)
        malformed(QStringLiteral("Duplicit charge combinations"));
    }
  }
  return complexations;
}

// Checks run from the type through the charge range to the array sizes, since the sizes depend on
// the range. Members are read by key, so their order in the document does not matter.
ReadConstituent readConstituent(const QJsonValue &value)
{
  const QJsonObject object = nonEmptyObject(value, QStringLiteral("Invalid constituent object"));

  const QString typeCode = stringField(object, TYPE);
  if (typeCode != NUCLEUS_TYPE && typeCode != LIGAND_TYPE)
    malformed(QStringLiteral("Invalid \"type\" value"));
  const gdm::ConstituentType type =
      typeCode == NUCLEUS_TYPE ? gdm::ConstituentType::NUCLEUS : gdm::ConstituentType::LIGAND;

  const QString name = stringField(object, NAME);
  const int32_t chargeLow = wholeNumberField(object, CHARGE_LOW);
  const int32_t chargeHigh = wholeNumberField(object, CHARGE_HIGH);
  const double viscosityCoefficient = numberField(object, VISCOSITY_COEFFICIENT);
  // Must come before the subtraction below, so that the number of transitions cannot be negative.
  // Equal bounds are legal and mean a single charge state.
  if (chargeHigh < chargeLow)
    malformed(QStringLiteral("Invalid charge values"));
  // One pKa belongs to each step between neighbouring charges and one mobility to each charge.
  // Charges -1 to 2 give 3 transitions, so 3 pKas and 4 mobilities. The widest range gives
  // 4294967295, which 32 bits with a sign cannot hold, hence the widening before the subtraction.
  const int64_t transitions = int64_t{chargeHigh} - int64_t{chargeLow};

  const QJsonArray pKas = arrayField(object, PKAS);
  requireSize(pKas, transitions, QStringLiteral("Invalid pKa array size"));
  std::vector<double> pKaValues = numbers(pKas, QStringLiteral("Unexpected type of pKa value"));
  const QJsonArray mobilities = arrayField(object, MOBILITIES);
  requireSize(mobilities, transitions + 1, QStringLiteral("Invalid mobilities array size"));
  std::vector<double> mobilityValues = numbers(mobilities, QStringLiteral("Unexpected type of mobility value"));

  gdm::PhysicalProperties properties(gdm::ChargeInterval(chargeLow, chargeHigh), std::move(pKaValues),
                                     std::move(mobilityValues), viscosityCoefficient);

  ComplexationsByLigand complexations;
  if (type == gdm::ConstituentType::LIGAND) {
    // The test is for the key, so even an empty array is refused for a ligand.
    if (object.contains(COMPLEX_FORMS))
      malformed(QStringLiteral("Ligands must not have \"complexForms\""));
  } else {
    // A nucleus goes through the array read even if it binds nothing; the array may then be empty.
    complexations = readComplexForms(arrayField(object, COMPLEX_FORMS), properties.charges());
  }

  return {gdm::Constituent(type, name.toStdString(), std::move(properties)), std::move(complexations)};
}

/*! All constituents are read before any is inserted, and all are inserted before the complexations. */
void readComposition(const QJsonObject &object, gdm::GDM &composition)
{
  const QJsonArray constituents = arrayField(object, CONSTITUENTS);
  // Spans parsing as well as insertion, because the data model's types are already constructed
  // while a constituent is read and their errors need the same translation.
  try {
    std::vector<ReadConstituent> read;
    read.reserve(static_cast<size_t>(constituents.size()));
    for (const QJsonValue &value : constituents)
      read.push_back(readConstituent(value));

    for (const ReadConstituent &entry : read) {
      // insert reports false for a constituent that the composition already holds, so a repeated
      // one is an error and does not silently lose its data.
      if (!composition.insert(entry.constituent).second)
        throw DeserializationException("Duplicit constituents");
    }

    for (const ReadConstituent &entry : read) {
      // Found again by name, as the insertion loop keeps no iterators. The nucleus is present,
      // because that loop inserted every entry or threw.
      const auto nucleus = composition.find(entry.constituent.name());
      for (const auto &[ligandName, complexation] : entry.complexations) {
        const auto ligand = composition.find(ligandName);
        if (ligand == composition.end())
          throw DeserializationException("ComplexForm refers to missing ligand");
        composition.setComplexation(nucleus, ligand, complexation);
      }
    }
  } catch (const gdm::LogicError &e) {
    throw DeserializationException(std::string("Failed to parse constituents: ") + e.what());
  }
}

// Numbers are compared exactly, without a tolerance, so a last-digit difference counts as another
// definition. Names are not compared: the caller has found the second constituent by the first
// one's name.
bool sameDefinition(const gdm::Constituent &first, const gdm::Constituent &second)
{
  const gdm::PhysicalProperties &a = first.physicalProperties();
  const gdm::PhysicalProperties &b = second.physicalProperties();
  return first.type() == second.type() && a.charges().low() == b.charges().low() &&
         a.charges().high() == b.charges().high() && a.pKas() == b.pKas() && a.mobilities() == b.mobilities() &&
         a.viscosityCoefficient() == b.viscosityCoefficient();
}

/*! The complex forms stored for the pair of \p composition; none when it stores none. */
gdm::Complexation complexationOf(const gdm::GDM &composition, const std::string &nucleus, const std::string &ligand)
{
  // Both names must be in the composition, as the lookups are not checked here. The caller ensures
  // it by first finding every BGE constituent in the sample.
  const auto first = composition.find(nucleus);
  const auto second = composition.find(ligand);
  return composition.haveComplexation(first, second) ? composition.complexation(first, second) : gdm::Complexation();
}

bool sameComplexation(const gdm::Complexation &first, const gdm::Complexation &second)
{
  // This form of std::equal takes both ends, so maps of different length are unequal and the
  // shorter one is not read past its end. Two empty maps are equal.
  return std::equal(first.begin(), first.end(), second.begin(), second.end(), [](const auto &a, const auto &b) {
    return a.first == b.first && a.second.pBs() == b.second.pBs() && a.second.mobilities() == b.second.mobilities();
  });
}

/*!
 * The calculation takes the BGE constituents from the sample, which holds every constituent; one
 * missing there or defined otherwise would fail every calculation. A complexation between two BGE
 * constituents must be the same in both: the BGE is solved from one composition and the zones
 * from the other. Those of a BGE nucleus with an analyte are in the sample only.
 */
void requireBackgroundInSample(const gdm::GDM &background, const gdm::GDM &sample)
{
  // This loop must finish before the complexations are compared, since that step looks up the same
  // names in the sample without checking.
  for (const gdm::Constituent &constituent : background) {
    const auto inSample = sample.find(constituent.name());
    const std::string quoted = "BGE constituent \"" + constituent.name() + "\"";
    if (inSample == sample.end())
      throw DeserializationException(quoted + " is missing from the sample composition");
    if (!sameDefinition(constituent, *inSample))
      throw DeserializationException(quoted + " is defined differently in the sample composition");
  }

  for (const gdm::Constituent &nucleus : background) {
    if (nucleus.type() != gdm::ConstituentType::NUCLEUS)
      continue;
    for (const gdm::Constituent &ligand : background) {
      if (ligand.type() != gdm::ConstituentType::LIGAND)
        continue;
      // A pair stored on one side only is caught too: the other side gives an empty complexation,
      // which differs from one that holds forms.
      if (!sameComplexation(complexationOf(background, nucleus.name(), ligand.name()),
                            complexationOf(sample, nucleus.name(), ligand.name())))
        throw DeserializationException("Complexation of BGE constituents \"" + nucleus.name() + "\" and \"" +
                                       ligand.name() + "\" is defined differently in the sample composition");
    }
  }
}

/*! One concentration per constituent of \p composition; members of other names are ignored. */
void readConcentrations(const QJsonObject &object, gdm::GDM &composition)
{
  for (auto it = composition.begin(); it != composition.end(); ++it) {
    // The composition decides which names are looked up, so a constituent without its member in
    // the object is not passed over.
    const QJsonArray values = arrayField(object, QString::fromStdString(it->name()));
    requireSize(values, 1, QStringLiteral("Invalid concentrations array size"));
    if (!values.first().isDouble())
      malformed(QStringLiteral("Unexpected type of concentration value"));
    try {
      composition.setConcentrations(it, {values.first().toDouble()});
    } catch (const gdm::LogicError &e) {
      throw DeserializationException(e.what());
    }
  }
}

double positiveNumberField(const QJsonObject &object, const QString &key)
{
  const double value = numberField(object, key);
  if (!isPositiveValue(value))
    malformed(invalidValueDetail(key));
  return value;
}

void readSystem(const QJsonObject &object, System &system)
{
  // Each member is assigned as soon as its value is accepted, so a failure further down leaves the
  // earlier ones changed.
  system.totalLength = positiveNumberField(object, TOTAL_LENGTH);
  system.detectorPosition = positiveNumberField(object, DETECTOR_POSITION);
  system.drivingVoltage = positiveNumberField(object, DRIVING_VOLTAGE);
  // Takes any number, zero and negative ones included, unlike the three values above.
  system.eofValue = numberField(object, EOF_VALUE);
  system.eofType = stringField(object, EOF_TYPE);
  if (!isEofType(system.eofType))
    malformed(QStringLiteral("Invalid \"eofType\" value"));
  system.positiveVoltage = boolField(object, POSITIVE_VOLTAGE);
  system.correctForDebyeHuckel = boolField(object, CORRECT_FOR_DEBYE_HUCKEL);
  system.correctForOnsagerFuoss = boolField(object, CORRECT_FOR_ONSAGER_FUOSS);
  system.correctForViscosity = boolField(object, CORRECT_FOR_VISCOSITY);

  // Files of older versions have no injection zone length.
  const QJsonValue injectionZoneLength = object.value(INJECTION_ZONE_LENGTH);
  // A member of another type, such as a string, gets the default as well. A number is kept as it
  // stands and must then pass the check below.
  system.injectionZoneLength =
      injectionZoneLength.isDouble() ? injectionZoneLength.toDouble() : DEFAULT_INJECTION_ZONE_LENGTH;
  if (!isPositiveValue(system.injectionZoneLength))
    malformed(INVALID_INJECTION_ZONE_LENGTH);
}

} // namespace

// The order matters: concentrations are set on constituents that must exist already, and the
// comparison with the sample comes before them. With the run setup read last, an error in a
// composition or its concentrations leaves the system untouched.
ReadCompositions readSystemDocument(const QJsonObject &root, System &system)
{
  ReadCompositions read;
  readComposition(objectField(root, COMPOSITION_BGE), read.background);
  readComposition(objectField(root, COMPOSITION_SAMPLE), read.sample);
  requireBackgroundInSample(read.background, read.sample);
  readConcentrations(objectField(root, CONCENTRATIONS_BGE), read.background);
  readConcentrations(objectField(root, CONCENTRATIONS_SAMPLE), read.sample);
  readSystem(objectField(root, SYSTEM), system);
  return read;
}

} // namespace persistence
