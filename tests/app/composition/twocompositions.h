#ifndef ZLX_TESTS_TWOCOMPOSITIONS_H
#define ZLX_TESTS_TWOCOMPOSITIONS_H

#include "backgroundgdmproxy.h"
#include "compositiondescription.h"
#include "gdm.h"
#include "samplegdmproxy.h"

#include <QString>
#include <QStringList>

#include <string>
#include <vector>

namespace testing_support {

/*!
 * The complex forms stored for the pair, every value with all its digits:
 * "(1,-1) pB 2;3.5 u 10;0 (2,-1) ..."; "none" without a complexation.
 */
inline QString formsText(const gdm::GDM &composition, const std::string &nucleus, const std::string &ligand)
{
  const auto n = composition.find(nucleus);
  const auto l = composition.find(ligand);
  if (n == composition.end() || l == composition.end() || !composition.haveComplexation(n, l))
    return QStringLiteral("none");
  const auto numbers = [](const std::vector<double> &values) {
    QStringList texts;
    for (const double value : values)
      texts << QString::number(value, 'g', 17);
    return texts.join(';');
  };
  QStringList forms;
  for (const auto &[charges, form] : composition.complexation(n, l))
    forms << QString("(%1,%2) pB %3 u %4")
                 .arg(charges.nucleusCharge)
                 .arg(charges.ligandCharge)
                 .arg(numbers(form.pBs()), numbers(form.mobilities()));
  return forms.join(' ');
}

/*!
 * The BGE and the sample as the program keeps them: constituents enter through the proxies, so
 * every BGE constituent is mirrored into the sample with a concentration of its own.
 */
class TwoCompositions {
public:
  void addBackground(const gdm::Constituent &constituent, const double backgroundConcentration = 2.0,
                     const double sampleConcentration = 3.0)
  {
    m_backgroundProxy.insert(constituent);
    m_backgroundProxy.setConcentrations(constituent.name(), {backgroundConcentration, sampleConcentration});
  }

  void addAnalyte(const gdm::Constituent &constituent, const double concentration = 0.5)
  {
    m_sampleProxy.insert(constituent);
    m_sampleProxy.setConcentrations(constituent.name(), {concentration});
  }

  /*! Removes the constituent with its complexations, as its table does. */
  void remove(const std::string &name)
  {
    if (background.find(name) != background.end())
      m_backgroundProxy.erase(name);
    else
      m_sampleProxy.erase(name);
  }

  /*! In each composition that holds both, as the program stores a complexation. */
  void complex(const std::string &nucleus, const std::string &ligand, const gdm::Complexation &complexation)
  {
    for (gdm::GDM *composition : {&background, &sample}) {
      const auto n = composition->find(nucleus);
      const auto l = composition->find(ligand);
      if (n != composition->end() && l != composition->end())
        composition->setComplexation(n, l, complexation);
    }
  }

  /*! Both compositions on one line each, to compare before and after. */
  QString describe() const
  {
    return "BGE: " + testing_support::describe(background) + "\nsample: " + testing_support::describe(sample);
  }

  gdm::GDM background{1};
  gdm::GDM sample{1};

private:
  // Floors well below the concentrations of the tests.
  BackgroundGDMProxy m_backgroundProxy{background, sample, 1.0e-12};
  SampleGDMProxy m_sampleProxy{sample, 1.0e-11};
};

} // namespace testing_support

#endif // ZLX_TESTS_TWOCOMPOSITIONS_H
