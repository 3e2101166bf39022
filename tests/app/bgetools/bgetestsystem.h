#ifndef ZLX_TESTS_BGETESTSYSTEM_H
#define ZLX_TESTS_BGETESTSYSTEM_H

// The compositions the BGE tool tests work on, edited through a BGE proxy that records and can
// refuse what the tools store. The reference values are derived in referencebge.py.

#include <libDRIMO/drimo.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "backgroundgdmproxy.h"
#include "compositiondescription.h"
#include "gdm.h"
#include "gdmbuilder.h"
#include "gdmproxyexception.h"

namespace testing_support {

/*! A BGE proxy that records every concentration pair it is asked to store. */
class RecordingProxy : public BackgroundGDMProxy {
public:
  RecordingProxy(gdm::GDM &background, gdm::GDM &sample)
      : BackgroundGDMProxy(background, sample, QORVET::DRIMO::minimumSafeConcentration())
  {
  }

  void setConcentrations(const std::string &name, const std::vector<double> &concentrations) override
  {
    stores.push_back(concentrations);
    if (stores.size() == badAllocAt)
      throw std::bad_alloc();
    if (stores.size() == refusalAt)
      throw GDMProxyException("Refused");
    BackgroundGDMProxy::setConcentrations(name, concentrations);
  }

  /*! Every pair asked for, refused ones included. */
  std::vector<std::vector<double>> stores;
  /*! Number of the store (from 1) that raises std::bad_alloc, 0 for none. */
  size_t badAllocAt = 0;
  /*! Number of the store (from 1) that raises GDMProxyException "Refused", 0 for none. */
  size_t refusalAt = 0;
};

inline gdm::Constituent aceticAcid()
{
  return gdmConstituent(gdm::ConstituentType::LIGAND, "acetic acid", -1, 0, {4.756}, {42.4, 0.0});
}

inline gdm::Constituent sodium() { return gdmConstituent(gdm::ConstituentType::NUCLEUS, "sodium", 1, 1, {}, {51.9}); }

inline gdm::Constituent potassium()
{
  return gdmConstituent(gdm::ConstituentType::NUCLEUS, "potassium", 1, 1, {}, {76.2});
}

/*! A constituent without charged forms. */
inline gdm::Constituent urea() { return gdmConstituent(gdm::ConstituentType::NUCLEUS, "urea", 0, 0, {}, {0.0}); }

/*! A background electrolyte and a sample, one concentration each, edited through a RecordingProxy. */
struct BGETestSystem {
  gdm::GDM background{1};
  gdm::GDM sample{1};
  RecordingProxy proxy{background, sample};

  void addToBackground(const gdm::Constituent &constituent, const double concentration, const double inSample)
  {
    background.setConcentrations(background.insert(constituent).first, {concentration});
    sample.setConcentrations(sample.insert(constituent).first, {inSample});
  }

  void addAnalyte(const gdm::Constituent &constituent, const double concentration)
  {
    sample.setConcentrations(sample.insert(constituent).first, {concentration});
  }

  /*! The same complexation in both compositions. */
  void addComplexation(const std::string &nucleus, const std::string &ligand, const gdm::Complexation &complexation)
  {
    background.setComplexation(background.find(nucleus), background.find(ligand), complexation);
    sample.setComplexation(sample.find(nucleus), sample.find(ligand), complexation);
  }

  /*!
   * A nucleus of charge 46340, the largest whose square the libraries tabulate in 32 bits,
   * binding a ligand of charge 1: the complex's charge 46341 is beyond the table, and the
   * composition library refuses the complexation.
   */
  void addOverflowingComplexation()
  {
    const int32_t highest = 46340;
    addToBackground(gdmConstituent(gdm::ConstituentType::NUCLEUS, "top", highest, highest, {}, {10.0}), 1.0, 1.0);
    addToBackground(gdmConstituent(gdm::ConstituentType::LIGAND, "bottom", 1, 1, {}, {10.0}), 1.0, 1.0);
    addComplexation("top", "bottom", gdmComplexation({gdm::ComplexForm(highest, 1, 1, {1.0}, {5.0})}));
  }

  /*! Both compositions, written out. */
  QString describeBoth() const { return describe(background) + " || " + describe(sample); }
};

/*! Acetic acid 20 mmol/L and sodium 10 mmol/L, in the sample 20 and 7 mmol/L. */
struct ReferenceBGE : BGETestSystem {
  ReferenceBGE()
  {
    addToBackground(aceticAcid(), 20.0, 20.0);
    addToBackground(sodium(), 10.0, 7.0);
  }
};

} // namespace testing_support

#endif // ZLX_TESTS_BGETESTSYSTEM_H
