/*
 * Translates complexations between the gdm types and the editor's relationships, in both
 * directions. Loading copies the pBs and mobilities of each form into the matching charge pair;
 * storing builds the forms again from the charge ranges of the constituents in each composition. A
 * store runs in three steps: build all complexations, write them into copies, then replace the
 * originals. A refusal on the way is thrown as a StoreRefusal and ends in storeComplexations as a
 * warning box and a false result.
 */
#include "complexationeditormapping.h"

#include "complexationrelationshipsmodel.h"
#include "editcomplexationdialog.h"

#include "gdmconstituentcomplexations.h"
#include "gdmexceptions.h"
#include "warningbox.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace {

const QString INVALID_PARAMETERS_TITLE = QStringLiteral("Invalid complexation parameters");
const QString SETTING_FAILED_TITLE = QStringLiteral("Failed to set complexations");

// Why a store writes nothing, with the title of its warning box.
class StoreRefusal : public std::runtime_error {
public:
  StoreRefusal(QString title, const std::string &message) : std::runtime_error(message), title(std::move(title)) {}

  const QString title;
};

// The complexation of the nucleus with one ligand, ready to be set.
struct BuiltComplexation {
  std::string ligand;
  gdm::Complexation complexation;
};

using BuiltComplexations = std::vector<BuiltComplexation>;

std::shared_ptr<const Constituent> editorConstituent(const gdm::Constituent &constituent, const Constituent::Type type)
{
  const gdm::ChargeInterval &charges = constituent.physicalProperties().charges();
  return std::make_shared<const Constituent>(
      Constituent{charges.low(), charges.high(), QString::fromStdString(constituent.name()), type});
}

ComplexationRelationship loadedRelationship(const std::shared_ptr<const Constituent> &nucleus,
                                            const gdm::Constituent &ligand, const gdm::Complexation &complexation)
{
  ComplexationRelationship relationship(nucleus, editorConstituent(ligand, Constituent::LIGAND));
  // The loop fills only charge pairs that the new relationship already has; a form whose charges
  // are not among them is not shown in the editor.
  for (const auto &[charges, form] : complexation) {
    const auto byNucleusCharge = relationship.parameters.find(charges.nucleusCharge);
    if (byNucleusCharge == relationship.parameters.end())
      continue;
    const auto parameters = byNucleusCharge->find(charges.ligandCharge);
    if (parameters == byNucleusCharge->end())
      continue;
    parameters->pBs = QVector<double>(form.pBs().cbegin(), form.pBs().cend());
    parameters->mobilities = QVector<double>(form.mobilities().cbegin(), form.mobilities().cend());
  }
  return relationship;
}

std::vector<double> stdVector(const QVector<double> &values)
{
  return std::vector<double>(values.cbegin(), values.cend());
}

gdm::ComplexForm complexForm(const int nucleusCharge, const int ligandCharge, const ComplexFormParameters &parameters)
{
  // Compared here because the form below is told one count, taken from the pBs; for example, 2 pBs
  // with 1 mobility are refused.
  if (parameters.pBs.size() != parameters.mobilities.size())
    throw StoreRefusal(INVALID_PARAMETERS_TITLE, "Mismatching number of mobilities and pBs");
  // The form's own checks throw InvalidArgument; it is turned into a StoreRefusal so that
  // storeComplexations can catch it.
  try {
    return gdm::ComplexForm(nucleusCharge, ligandCharge, parameters.pBs.size(), stdVector(parameters.pBs),
                            stdVector(parameters.mobilities));
  } catch (const gdm::InvalidArgument &e) {
    throw StoreRefusal(INVALID_PARAMETERS_TITLE, e.what());
  }
}

// The forms of every charge pair of the two constituents that has parameters; pairs with both
// lists empty have no form.
gdm::Complexation builtComplexation(const gdm::Constituent &nucleus, const gdm::Constituent &ligand,
                                    const ChargeParameters &parameters)
{
  const gdm::ChargeInterval &nucleusCharges = nucleus.physicalProperties().charges();
  const gdm::ChargeInterval &ligandCharges = ligand.physicalProperties().charges();
  gdm::Complexation complexation;
  // The constituents' own charge ranges decide which pairs are read, so parameters for a charge
  // outside them are ignored. A return in either lambda skips just the current charge.
  forEachCharge(nucleusCharges.low(), nucleusCharges.high(), [&](const int nucleusCharge) {
    const auto byLigandCharge = parameters.find(nucleusCharge);
    if (byLigandCharge == parameters.end())
      return;
    forEachCharge(ligandCharges.low(), ligandCharges.high(), [&](const int ligandCharge) {
      const auto entry = byLigandCharge->find(ligandCharge);
      // Only a pair with both lists empty is skipped; with one list filled it goes on to
      // complexForm, which refuses the unequal counts.
      if (entry == byLigandCharge->end() || (entry->pBs.isEmpty() && entry->mobilities.isEmpty()))
        return;
      complexation.emplace(gdm::ChargeCombination{nucleusCharge, ligandCharge},
                           complexForm(nucleusCharge, ligandCharge, *entry));
    });
  });
  return complexation;
}

// The complexations of finalState with the ligands that composition holds.
BuiltComplexations builtComplexations(const gdm::GDM &composition, const gdm::Constituent &nucleus,
                                      const ComplexationRelationships &finalState)
{
  BuiltComplexations built;
  for (auto entry = finalState.cbegin(); entry != finalState.cend(); ++entry) {
    const std::string ligandName = entry.key().toStdString();
    const auto ligand = composition.find(ligandName);
    // One composition may lack a ligand that the other holds; the ligand is left out for that
    // composition and does not fail the store.
    if (ligand != composition.end())
      built.push_back({ligandName, builtComplexation(nucleus, *ligand, entry.value())});
  }
  return built;
}

void writeComplexations(gdm::GDM &composition, const std::string &nucleusName, const BuiltComplexations &built,
                        const ComplexationRelationships &initialState)
{
  try {
    const auto nucleus = composition.find(nucleusName);
    // Erasing goes by the initial state, so a ligand that the final state no longer lists loses
    // its complexation and is not set again.
    for (const QString &ligandName : initialState.keys()) {
      const auto ligand = composition.find(ligandName.toStdString());
      if (ligand != composition.end())
        composition.eraseComplexation(nucleus, ligand);
    }
    for (const BuiltComplexation &complexation : built) {
      // An empty complexation means that no charge pair has parameters, and the pair of
      // constituents stays erased. The find below succeeds, as builtComplexations kept only
      // ligands that this composition holds.
      if (!complexation.complexation.empty())
        composition.setComplexation(nucleus, composition.find(complexation.ligand), complexation.complexation);
    }
  } catch (const gdm::InvalidArgument &e) {
    throw StoreRefusal(SETTING_FAILED_TITLE, e.what());
  }
}

} // namespace

std::unique_ptr<EditComplexationDialog>
makeEditComplexationDialog(const gdm::GDM &sample, ComplexationRelationshipsModel &model,
                           const gdm::GDM::const_iterator nucleus,
                           const std::optional<gdm::GDM::const_iterator> addedLigand)
{
  auto dialog = std::make_unique<EditComplexationDialog>(model);
  const auto nucleusConstituent = editorConstituent(*nucleus, Constituent::NUCLEUS);

  // nucleus must be an iterator of sample, since its partners are looked up there.
  for (const auto &[ligand, complexation] : gdm::findComplexations(sample, nucleus))
    dialog->addLigand(loadedRelationship(nucleusConstituent, *ligand, complexation));
  if (addedLigand.has_value())
    dialog->addLigand(
        ComplexationRelationship(nucleusConstituent, editorConstituent(**addedLigand, Constituent::LIGAND)));
  return dialog;
}

bool storeComplexations(gdm::GDM &background, gdm::GDM &sample, const std::string &nucleusName,
                        const ComplexationRelationships &finalState, const ComplexationRelationships &initialState)
{
  struct Store {
    gdm::GDM *composition;
    BuiltComplexations complexations;
  };

  try {
    // Everything is built and checked before anything is written.
    std::vector<Store> stores;
    for (gdm::GDM *composition : {&background, &sample}) {
      const auto nucleus = composition->find(nucleusName);
      // A composition without the nucleus is passed over. If neither has it, nothing is written
      // and the result is still true.
      if (nucleus != composition->end())
        stores.push_back({composition, builtComplexations(*composition, *nucleus, finalState)});
    }

    // Written into copies, so that a failure part-way leaves both compositions as they were.
    std::vector<gdm::GDM> updated;
    // updated[k] belongs to stores[k], and the final loop relies on this order. Reserving keeps
    // the vector from relocating whole compositions as it grows.
    updated.reserve(stores.size());
    for (const Store &store : stores) {
      updated.push_back(*store.composition);
      writeComplexations(updated.back(), nucleusName, store.complexations, initialState);
    }
    // Reached only when all copies were written without a refusal. Iterators into the old
    // compositions must not be used afterwards.
    for (size_t k = 0; k < stores.size(); ++k)
      *stores[k].composition = std::move(updated[k]);
    return true;
  } catch (const StoreRefusal &refusal) {
    showWarningBox(nullptr, refusal.title, QString::fromUtf8(refusal.what()));
    // The manager's edit cycle takes false as the sign to show the dialog again.
    return false;
  }
}
