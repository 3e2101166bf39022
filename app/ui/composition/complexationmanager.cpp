/*
 * Leads the user through making and editing complexations and gives each complexing nucleus a
 * colour group. A drop or an edit request ends in runEditCycle, which repeats the dialog until its
 * entries are stored or the user cancels. A stored change or a type conversion then calls refresh,
 * which updates m_groups from the sample, derives m_status from the groups and emits
 * complexationStatusChanged. Types and partners are judged by the sample alone, while changes are
 * written to the sample and the background.
 */
#include "complexationmanager.h"

#include "complexationeditormapping.h"
#include "complexationrelationshipsmodel.h"
#include "editcomplexationdialog.h"

#include "gdmconstituentcomplexations.h"
#include "plaintextmessagebox.h"
#include "warningbox.h"

#include <QPushButton>

#include <set>

namespace {

const QString INVALID_INPUT_TITLE = QStringLiteral("Invalid input");

constexpr int FULL_CIRCLE = 360;
constexpr int HUE_BEFORE_FIRST_GROUP = 105;

// Degrees from the hue of group id k - 1 to that of id k: a third of the circle, and at every third
// id a smaller step that puts the next three groups between hues already given.
int hueStep(const int k) { return (k % 3 != 0 || k == 0) ? 120 : 120 / (2 * k / 3); }

gdm::ConstituentType otherType(const gdm::ConstituentType type)
{
  return type == gdm::ConstituentType::NUCLEUS ? gdm::ConstituentType::LIGAND : gdm::ConstituentType::NUCLEUS;
}

// The text of the button that converts the constituent; a button would read "&" as a shortcut mark.
QString conversionText(const gdm::Constituent &constituent)
{
  const QString name = QString::fromStdString(constituent.name()).replace(QLatin1Char('&'), QStringLiteral("&&"));
  const QString type = otherType(constituent.type()) == gdm::ConstituentType::LIGAND ? QStringLiteral("ligand")
                                                                                     : QStringLiteral("nucleus");
  return QStringLiteral("Convert \"%1\" to %2").arg(name, type);
}

void tellInvalidInput(const QString &text)
{
  showMessageBox(QMessageBox::Information, nullptr, INVALID_INPUT_TITLE, text);
}

} // namespace

ComplexationManager::ComplexationManager(gdm::GDM &background, gdm::GDM &sample)
    : QObject(nullptr), m_background(&background), m_sample(&sample)
{
}

void ComplexationManager::makeComplexation(const std::string &dragged, const std::string &target)
{
  auto draggedConstituent = m_sample->find(dragged);
  auto targetConstituent = m_sample->find(target);
  if (draggedConstituent == m_sample->end() || targetConstituent == m_sample->end())
    return;
  if (dragged == target) {
    tellInvalidInput(QStringLiteral("Constituent cannot form a complex with itself"));
    return;
  }
  if (draggedConstituent->type() == targetConstituent->type()) {
    if (!resolveTypeConflict(draggedConstituent, targetConstituent))
      return;
    // convert erased one constituent and inserted a new one, so both iterators are looked up
    // again.
    draggedConstituent = m_sample->find(dragged);
    targetConstituent = m_sample->find(target);
  }

  // The types differ from here on, as resolving a conflict converts exactly one of the pair.
  const bool draggedIsNucleus = draggedConstituent->type() == gdm::ConstituentType::NUCLEUS;
  const auto nucleus = draggedIsNucleus ? draggedConstituent : targetConstituent;
  const auto ligand = draggedIsNucleus ? targetConstituent : draggedConstituent;

  // Declared before the dialog that shows it, so that it is destroyed after it.
  ComplexationRelationshipsModel model;
  const auto dialog = makeEditComplexationDialog(*m_sample, model, nucleus, ligand);
  runEditCycle(*dialog, nucleus->name(), QString::fromStdString(ligand->name()));
}

void ComplexationManager::editComplexation(const std::string &name)
{
  const auto constituent = m_sample->find(name);
  if (constituent == m_sample->end())
    return;
  if (constituent->type() == gdm::ConstituentType::LIGAND) {
    tellInvalidInput(QStringLiteral("Please use nuclei to edit complexations"));
    return;
  }

  ComplexationRelationshipsModel model;
  // A nucleus without partners is allowed; no ligand is added to its dialog.
  const auto dialog = makeEditComplexationDialog(*m_sample, model, constituent, std::nullopt);
  runEditCycle(*dialog, name, QString());
}

bool ComplexationManager::complexes(const std::string &name) const
{
  const auto constituent = m_sample->find(name);
  return constituent != m_sample->end() && hasPartners(constituent);
}

std::vector<int> ComplexationManager::complexationStatus(const std::string &name) const
{
  const auto status = m_status.find(name);
  return status == m_status.end() ? std::vector<int>() : status->second;
}

void ComplexationManager::refresh()
{
  // The status reads its hues out of m_groups, so the groups must be brought up to date first.
  updateComplexationColors();
  updateComplexationStatus();
}

void ComplexationManager::refreshAll()
{
  // Forgetting the groups makes all nuclei new, so ids start from 0 again and colours may change.
  // refresh alone keeps the colours of nuclei that still complex.
  m_status.clear();
  m_groups.clear();
  refresh();
}

bool ComplexationManager::resolveTypeConflict(const gdm::GDM::const_iterator dragged,
                                              const gdm::GDM::const_iterator target)
{
  PlainTextMessageBox box(QMessageBox::Question, QStringLiteral("Constituent types conflict"),
                          QStringLiteral("Constituents have incompatible types to form a complexation relationship. "
                                         "What do you want to do?"),
                          QMessageBox::NoButton);
  // Maps each conversion button to the constituent it converts. When both constituents have
  // partners, the map stays empty and Cancel is the only choice.
  std::map<const QAbstractButton *, std::string> conversions;
  // Converting a complexing constituent would take its complexations away.
  for (const auto constituent : {dragged, target}) {
    if (!hasPartners(constituent))
      conversions.emplace(box.addButton(conversionText(*constituent), QMessageBox::AcceptRole), constituent->name());
  }
  box.addButton(QMessageBox::Cancel);
  box.exec();

  // Cancel, or closing the box, gives a button that is not in the map.
  const auto chosen = conversions.find(box.clickedButton());
  if (chosen == conversions.end())
    return false;
  convert(chosen->second);
  return true;
}

void ComplexationManager::convert(const std::string &name)
{
  // Both compositions are converted, so that a constituent they share has the same type in each; a
  // composition that lacks it is passed over.
  for (gdm::GDM *composition : {m_sample, m_background}) {
    const auto constituent = composition->find(name);
    if (constituent == composition->end())
      continue;
    std::vector<double> concentrations = composition->concentrations(constituent);
    concentrations.resize(1);
    // The replacement is built in full before the erase, since the iterator is dead after it.
    const gdm::Constituent converted(otherType(constituent->type()), constituent->name(),
                                     constituent->physicalProperties());
    composition->erase(constituent);
    composition->setConcentrations(composition->insert(converted).first, concentrations);
  }
  // The tables show the new type, and the change reaches whoever follows the status, even when
  // the editor that comes next is cancelled.
  refresh();
}

void ComplexationManager::runEditCycle(EditComplexationDialog &dialog, const std::string &nucleus,
                                       const QString &ligand)
{
  if (!ligand.isEmpty())
    dialog.selectLigand(ligand);
  // Taken before the user can change anything: storeComplexations erases the complexations with
  // the ligands listed here before it sets the new ones.
  const ComplexationRelationships initialState = dialog.relationships();
  // A refused store has told why; the user corrects the entries or cancels.
  while (dialog.exec() == QDialog::Accepted) {
    if (storeComplexations(*m_background, *m_sample, nucleus, dialog.relationships(), initialState)) {
      refresh();
      return;
    }
  }
}

void ComplexationManager::updateComplexationColors()
{
  std::map<std::string, Group> groups;
  std::set<int> usedIds;
  std::vector<std::string> newNuclei;
  for (auto constituent = m_sample->begin(); constituent != m_sample->end(); ++constituent) {
    if (constituent->type() != gdm::ConstituentType::NUCLEUS || !hasPartners(constituent))
      continue;
    // A nucleus that still complexes keeps its id and hue. Groups go by name, so a name without a
    // group counts as a new nucleus.
    const auto old = m_groups.find(constituent->name());
    if (old == m_groups.end()) {
      newNuclei.push_back(constituent->name());
    } else {
      groups.emplace(old->first, old->second);
      usedIds.insert(old->second.groupId);
    }
  }

  // The hue of id k is the sum of the steps of ids 0 to k, whichever ids are taken already, so a
  // vanished group's id comes back with its colour.
  int hue = HUE_BEFORE_FIRST_GROUP;
  // With no earlier groups, ids 0 to 5 get the hues 225, 345, 105, 165, 285 and 45; id 3 steps by
  // 120 / 2 = 60.
  int id = 0;
  for (const std::string &nucleus : newNuclei) {
    // Taken ids are skipped but their steps still count. With ids 0 and 2 taken, two new nuclei
    // get id 1 with hue 345 and id 3 with hue 165.
    for (; usedIds.count(id) > 0; ++id)
      hue = (hue + hueStep(id)) % FULL_CIRCLE;
    hue = (hue + hueStep(id)) % FULL_CIRCLE;
    groups.emplace(nucleus, Group{hue, id});
    ++id;
  }
  // Groups whose nucleus vanished or lost its last partner were not copied, which frees their ids.
  m_groups.swap(groups);
}

void ComplexationManager::updateComplexationStatus()
{
  std::map<std::string, std::vector<int>> status;
  for (auto constituent = m_sample->begin(); constituent != m_sample->end(); ++constituent) {
    if (constituent->type() == gdm::ConstituentType::LIGAND) {
      // One hue per partner. The at call throws when a partner has no group, so each nucleus with
      // partners must have been given one by updateComplexationColors. A ligand without partners
      // gets an empty list.
      std::vector<int> hues;
      for (const auto &partner : gdm::findComplexations(*m_sample, constituent))
        hues.push_back(m_groups.at(partner.first->name()).hue);
      status.emplace(constituent->name(), std::move(hues));
    } else {
      const auto group = m_groups.find(constituent->name());
      if (group != m_groups.end())
        status.emplace(constituent->name(), std::vector<int>{group->second.hue});
    }
  }
  // Swapped in before the signal, so that receivers who call complexationStatus read the new hues.
  m_status.swap(status);
  emit complexationStatusChanged();
}

bool ComplexationManager::hasPartners(const gdm::GDM::const_iterator constituent) const
{
  return !gdm::findComplexations(*m_sample, constituent).empty();
}
