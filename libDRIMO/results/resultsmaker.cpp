#include "results/resultsmaker.h"

#include <new>
#include <string>
#include <utility>

#include <libQORVETShared/containers/vecimpl.h>

namespace QORVET {
namespace DRIMO {

namespace {

using Tarvex::ChemicalSystem;
using Tarvex::Constituent;
using Tarvex::IonicForm;

using RFormMapPtr = std::unique_ptr<SKMapImpl<RForm>, FunctionDeleter<&teardownRFormMap>>;

/*! Holds one node of the tree under construction and releases it unless it was handed on. */
template <typename Node, auto release>
class NodeGuard {
public:
  explicit NodeGuard(const Node &node) noexcept : m_node(node) {}
  ~NodeGuard()
  {
    if (m_armed)
      release(m_node);
  }
  NodeGuard(const NodeGuard &) = delete;
  NodeGuard &operator=(const NodeGuard &) = delete;

  Node &node() noexcept { return m_node; }

  /*! The node, which from now on belongs to the caller. */
  Node handOver() noexcept
  {
    m_armed = false;
    return m_node;
  }

private:
  Node m_node;
  bool m_armed = true;
};

FixedString *copyName(const FixedString *text)
{
  FixedString *name = createFixedString(text->c_str());
  if (name == nullptr)
    throw std::bad_alloc();
  return name;
}

template <typename T>
void append(Vec<T> &vec, const T &element)
{
  if (vec.push_back(element) != ::QORVET::OK)
    throw std::bad_alloc();
}

/*! Appends an element that owns its name; the name is freed when the vector cannot take it. */
template <typename T>
void appendNamed(Vec<T> &vec, const T &element)
{
  if (vec.push_back(element) != ::QORVET::OK) {
    element.name->destroy();
    throw std::bad_alloc();
  }
}

/*! Moves the guarded node into \p map under \p key; a key that is there already keeps its node. */
template <typename Guard, typename T>
void insert(SKMapImpl<T> &map, const char *key, Guard &guard)
{
  if (map.STL().emplace(key, guard.node()).second)
    guard.handOver();
}

template <typename T>
SKMapImpl<T> *newMap()
{
  SKMapImpl<T> *map = createSKMap<T>();
  if (map == nullptr)
    throw std::bad_alloc();
  return map;
}

void appendIon(Vec<RIon> &ions, const FixedString *constituentName, const int32_t charge, const int32_t count)
{
  appendNamed(ions, RIon{copyName(constituentName), charge, count});
}

/*! The nucleus, then the ligands of the form's building steps, outermost first. */
RForm makeForm(const IonicForm &form)
{
  NodeGuard<RForm, releaseRForm> guard(RForm{form.totalCharge, 0.0, nullptr});
  guard.node().ions = new VecImpl<RIon>();
  Vec<RIon> &ions = *guard.node().ions;

  // The nucleus entry carries the charge of the whole form.
  appendIon(ions, form.nucleus->name, form.totalCharge, 1);
  if (form.ligand == nullptr)
    return guard.handOver();

  appendIon(ions, form.ligand->name, form.ligandCharge, form.ligandCount);
  // Consecutive steps that add the same ligand at the same charge are one entry; the outermost
  // step, met first, holds the largest count.
  const FixedString *previousName = form.ligand->name;
  int32_t previousCharge = form.ligandCharge;
  for (const IonicForm *step = form.ancestor; step != nullptr && step->ligand != nullptr; step = step->ancestor) {
    if (*step->ligand->name != *previousName || step->ligandCharge != previousCharge)
      appendIon(ions, step->ligand->name, step->ligandCharge, step->ligandCount);
    previousName = step->ligand->name;
    previousCharge = step->ligandCharge;
  }
  return guard.handOver();
}

RFormMapPtr makeFormsMap(const Constituent &constituent)
{
  RFormMapPtr forms(newMap<RForm>());
  const Tarvex::IonicFormVec &ionicForms = *constituent.ionicForms;
  for (size_t idx = 0; idx < ionicForms.size(); idx++) {
    const IonicForm &form = *ionicForms.at(idx);
    NodeGuard<RForm, releaseRForm> guard(makeForm(form));
    insert(*forms, form.name->c_str(), guard);
  }
  return forms;
}

/*! A fresh eigenzone entry; its composition belongs to the entry once appended. */
void appendEigenzone(Vec<REigenzone> &eigenzones, const ChemicalSystem &fullSystem)
{
  RConstituentMapPtr composition = prepareComposition(fullSystem);
  REigenzone zone{};
  zone.solution.composition = composition.get();
  append(eigenzones, zone);
  composition.release();
}

void appendDissociatedConstituent(Vec<RDissociatedConstituent> &dissociation, const Constituent &analyte)
{
  NodeGuard<RDissociatedConstituent, releaseRDissociatedConstituent> guard(
    RDissociatedConstituent{nullptr, 0.0, nullptr});
  guard.node().name = copyName(analyte.name);
  guard.node().ratios = new VecImpl<RDissociationRatio>();

  const Tarvex::IonicFormVec &forms = *analyte.ionicForms;
  for (size_t idx = 0; idx < forms.size(); idx++)
    appendNamed(*guard.node().ratios, RDissociationRatio{copyName(forms.at(idx)->name), 0.0});

  append(dissociation, guard.node());
  guard.handOver();
}

} // namespace

RConstituentMapPtr prepareComposition(const ChemicalSystem &chemSystem)
{
  RConstituentMapPtr composition(newMap<RConstituent>());
  const Tarvex::ConstituentVec &constituents = *chemSystem.constituents;
  for (size_t idx = 0; idx < constituents.size(); idx++) {
    const Constituent &constituent = *constituents.at(idx);
    NodeGuard<RConstituent, releaseRConstituent> guard(RConstituent{nullptr, 0.0, 0.0, nullptr});
    guard.node().forms = makeFormsMap(constituent).release();
    guard.node().name = copyName(constituent.name);
    insert(*composition, constituent.name->c_str(), guard);
  }
  return composition;
}

Results prepareResults(const ChemicalSystem &bgeSystem, const ChemicalSystem &fullSystem,
                       const Calculator::IsAnalytePredicate &isAnalyte)
{
  Results results{};
  try {
    results.BGEProperties.composition = prepareComposition(bgeSystem).release();

    const Tarvex::ConstituentVec &constituents = *fullSystem.constituents;
    auto *eigenzones = new VecImpl<REigenzone>();
    results.eigenzones = eigenzones;
    // One eigenzone per constituent of the full system.
    for (size_t idx = 0; idx < constituents.size(); idx++)
      appendEigenzone(*eigenzones, fullSystem);

    auto *dissociation = new VecImpl<RDissociatedConstituent>();
    results.analytesDissociation = dissociation;
    for (size_t idx = 0; idx < constituents.size(); idx++) {
      const Constituent &constituent = *constituents.at(idx);
      if (isAnalyte(constituent.name->c_str()))
        appendDissociatedConstituent(*dissociation, constituent);
    }
  } catch (...) {
    releaseResults(results);
    throw;
  }
  return results;
}

} // namespace DRIMO
} // namespace QORVET
