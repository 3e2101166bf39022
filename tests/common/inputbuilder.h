#ifndef ZLX_TESTS_INPUTBUILDER_H
#define ZLX_TESTS_INPUTBUILDER_H

// Builds input descriptions of chemical systems for tests from plain values.

#include <memory>
#include <string>
#include <vector>

#include <libTarvex/inputdescription.h>

namespace testing_support {

struct LigandFormValues {
  std::string ligand;
  int charge;
  std::vector<double> pBs;        // one per bound count 1..maxCount
  std::vector<double> mobilities; // one per bound count 1..maxCount
  // maxCount defaults to pBs.size(); set it to build deliberately inconsistent input.
  int maxCount = -1;
};

struct ComplexationValues {
  int nucleusCharge;
  std::vector<std::vector<LigandFormValues>> groups;
};

struct ConstituentValues {
  QORVET::Tarvex::ConstituentType type;
  std::string name;
  int chargeLow;
  int chargeHigh;
  std::vector<double> pKas;       // lowest charge first
  std::vector<double> mobilities; // magnitudes, lowest charge first
  std::vector<ComplexationValues> complexations = {};
  double viscosityCoefficient = 0.0;
};

inline QORVET::RealVec *makeRealVec(const std::vector<double> &values)
{
  QORVET::RealVec *vec = QORVET::createRealVec(values.size());
  for (const double v : values)
    vec->push_back(v);
  return vec;
}

inline QORVET::Tarvex::InLigandForm makeLigandForm(const LigandFormValues &values)
{
  const auto count = values.maxCount < 0 ? values.pBs.size() : static_cast<size_t>(values.maxCount);
  return {QORVET::createFixedString(values.ligand.c_str()), values.charge, static_cast<uint32_t>(count),
          makeRealVec(values.pBs), makeRealVec(values.mobilities)};
}

inline QORVET::Tarvex::InCFVec *makeComplexForms(const std::vector<ComplexationValues> &complexations)
{
  using namespace QORVET::Tarvex;
  InCFVec *forms = createInCFVec(complexations.size());
  for (const ComplexationValues &cx : complexations) {
    InLGVec *groups = createInLGVec(cx.groups.size());
    for (const auto &group : cx.groups) {
      InLFVec *ligands = createInLFVec(group.size());
      for (const LigandFormValues &lf : group)
        ligands->push_back(makeLigandForm(lf));
      groups->push_back(InLigandGroup{ligands});
    }
    forms->push_back(InComplexForm{cx.nucleusCharge, groups});
  }
  return forms;
}

/*! A nucleus always gets a complex-form vector (possibly empty), a ligand none. */
inline QORVET::Tarvex::InConstituent makeInConstituent(const ConstituentValues &values)
{
  using namespace QORVET::Tarvex;
  InCFVec *complexForms = values.type == NUCLEUS ? makeComplexForms(values.complexations) : nullptr;
  return {values.type,
          QORVET::createFixedString(values.name.c_str()),
          values.chargeLow,
          values.chargeHigh,
          makeRealVec(values.pKas),
          makeRealVec(values.mobilities),
          complexForms,
          values.viscosityCoefficient};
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

inline InputData makeInput(const std::vector<ConstituentValues> &constituents)
{
  InputData input(QORVET::Tarvex::createInConstituentVec(constituents.size()));
  for (const ConstituentValues &values : constituents)
    input->push_back(makeInConstituent(values));
  return input;
}

} // namespace testing_support

#endif // ZLX_TESTS_INPUTBUILDER_H
