#ifndef ZLX_TESTS_INPUTBUILDER_H
#define ZLX_TESTS_INPUTBUILDER_H

// Builds input descriptions of chemical systems for tests from plain values.

#include <memory>
#include <string>
#include <vector>

#include <libTarvex/inputdescription.h>

namespace testing_support {

struct LigandFormSpec {
  std::string ligand;
  int charge;
  std::vector<double> pBs;        // one per bound count 1..maxCount
  std::vector<double> mobilities; // one per bound count 1..maxCount
  // maxCount defaults to pBs.size(); set it to build deliberately inconsistent input.
  int maxCount = -1;
};

struct ComplexationSpec {
  int nucleusCharge;
  std::vector<std::vector<LigandFormSpec>> groups;
};

struct ConstituentSpec {
  QORVET::Tarvex::ConstituentType type;
  std::string name;
  int chargeLow;
  int chargeHigh;
  std::vector<double> pKas;       // lowest charge first
  std::vector<double> mobilities; // magnitudes, lowest charge first
  std::vector<ComplexationSpec> complexations = {};
  double viscosityCoefficient = 0.0;
};

inline QORVET::RealVec *makeRealVec(const std::vector<double> &values)
{
  QORVET::RealVec *vec = QORVET::createRealVec(values.size());
  for (const double v : values)
    vec->push_back(v);
  return vec;
}

inline QORVET::Tarvex::InLigandForm makeLigandForm(const LigandFormSpec &spec)
{
  const auto count = spec.maxCount < 0 ? spec.pBs.size() : static_cast<size_t>(spec.maxCount);
  return {QORVET::createFixedString(spec.ligand.c_str()), spec.charge, static_cast<uint32_t>(count),
          makeRealVec(spec.pBs), makeRealVec(spec.mobilities)};
}

inline QORVET::Tarvex::InCFVec *makeComplexForms(const std::vector<ComplexationSpec> &complexations)
{
  using namespace QORVET::Tarvex;
  InCFVec *forms = createInCFVec(complexations.size());
  for (const ComplexationSpec &cx : complexations) {
    InLGVec *groups = createInLGVec(cx.groups.size());
    for (const auto &group : cx.groups) {
      InLFVec *ligands = createInLFVec(group.size());
      for (const LigandFormSpec &lf : group)
        ligands->push_back(makeLigandForm(lf));
      groups->push_back(InLigandGroup{ligands});
    }
    forms->push_back(InComplexForm{cx.nucleusCharge, groups});
  }
  return forms;
}

/*! A nucleus always gets a complex-form vector (possibly empty), a ligand none. */
inline QORVET::Tarvex::InConstituent makeInConstituent(const ConstituentSpec &spec)
{
  using namespace QORVET::Tarvex;
  InCFVec *complexForms = spec.type == NUCLEUS ? makeComplexForms(spec.complexations) : nullptr;
  return {spec.type,
          QORVET::createFixedString(spec.name.c_str()),
          spec.chargeLow,
          spec.chargeHigh,
          makeRealVec(spec.pKas),
          makeRealVec(spec.mobilities),
          complexForms,
          spec.viscosityCoefficient};
}

struct InputDataDeleter {
  void operator()(const QORVET::Tarvex::InConstituentVec *vec) const noexcept
  {
    if (vec != nullptr)
      QORVET::Tarvex::releaseInputData(vec);
  }
};

/*! An input list that frees itself with releaseInputData. */
using InputData = std::unique_ptr<QORVET::Tarvex::InConstituentVec, InputDataDeleter>;

inline InputData makeInput(const std::vector<ConstituentSpec> &specs)
{
  InputData input(QORVET::Tarvex::createInConstituentVec(specs.size()));
  for (const ConstituentSpec &spec : specs)
    input->push_back(makeInConstituent(spec));
  return input;
}

} // namespace testing_support

#endif // ZLX_TESTS_INPUTBUILDER_H
