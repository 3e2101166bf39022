#ifndef ZLX_TESTS_ACETATEBUFFER_H
#define ZLX_TESTS_ACETATEBUFFER_H

// A BGE to bring to a pH: acetic acid (pKa 4.76) 20 mmol/L and sodium 10 mmol/L, in the sample 20
// and 7 mmol/L, edited through the real proxies. Its pH values are derived in
// tests/app/uidialogs/adjustph_reference.py.

#include <string>
#include <vector>

#include "gdmbuilder.h"
#include "proxiedcompositions.h"

namespace testing_support {

struct AcetateBuffer : ProxiedCompositions {
  static constexpr char ACETIC_ACID[] = "acetic acid";
  static constexpr char SODIUM[] = "sodium";

  AcetateBuffer()
  {
    add(gdmConstituent(gdm::ConstituentType::LIGAND, ACETIC_ACID, -1, 0, {4.76}, {42.4, 0.0}), 20.0, 20.0);
    add(gdmConstituent(gdm::ConstituentType::NUCLEUS, SODIUM, 1, 1, {}, {51.9}), 10.0, 7.0);
  }

  void add(const gdm::Constituent &constituent, double inBackground, double inSample)
  {
    background.setConcentrations(background.insert(constituent).first, {inBackground});
    sample.setConcentrations(sample.insert(constituent).first, {inSample});
  }

  // [BGE, sample] concentrations, mmol/L.
  std::vector<double> concentrations(const std::string &name) const { return backgroundProxy.concentrations(name); }
};

} // namespace testing_support

#endif // ZLX_TESTS_ACETATEBUFFER_H
