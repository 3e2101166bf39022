#ifndef ZLX_TESTS_EXACTCOMPOSITIONDESCRIPTION_H
#define ZLX_TESTS_EXACTCOMPOSITIONDESCRIPTION_H

// Everything a composition holds as one text, each number in the shortest form that reads back
// to the same double, so that two compositions are equal exactly when their texts are:
//   "N:Zn[0,2] pKas(9.5,8.96) u(0,30,54) v(0.25) c(5) Cl{(2,-1) pBs(-0.43) u(45)}; L:Cl[-1,0] ..."
// A nucleus lists its complexations, empty ones too.

#include <QLocale>
#include <QString>
#include <QStringList>

#include <vector>

#include "gdm.h"
#include "gdmconstituentcomplexations.h"

namespace testing_support {

inline QString exactNumbers(const std::vector<double> &values)
{
  QStringList texts;
  for (const double value : values)
    texts << QString::number(value, 'g', QLocale::FloatingPointShortest);
  return "(" + texts.join(',') + ")";
}

inline QString describeExactly(const gdm::GDM &composition)
{
  QStringList constituents;
  for (auto it = composition.begin(); it != composition.end(); ++it) {
    const gdm::PhysicalProperties &properties = it->physicalProperties();
    const bool nucleus = it->type() == gdm::ConstituentType::NUCLEUS;
    QString text =
        QString("%1:%2[%3,%4] pKas%5 u%6 v%7 c%8")
            .arg(nucleus ? "N" : "L", QString::fromStdString(it->name()))
            .arg(properties.charges().low())
            .arg(properties.charges().high())
            .arg(exactNumbers(properties.pKas()), exactNumbers(properties.mobilities()),
                 exactNumbers({properties.viscosityCoefficient()}), exactNumbers(composition.concentrations(it)));
    if (nucleus) {
      for (const auto &[ligand, complexation] : gdm::findComplexations(composition, it)) {
        QStringList forms;
        for (const auto &entry : complexation)
          forms << QString("(%1,%2) pBs%3 u%4")
                       .arg(entry.second.nucleusCharge())
                       .arg(entry.second.ligandCharge())
                       .arg(exactNumbers(entry.second.pBs()), exactNumbers(entry.second.mobilities()));
        text += " " + QString::fromStdString(ligand->name()) + "{" + forms.join(' ') + "}";
      }
    }
    constituents << text;
  }
  return constituents.join("; ");
}

} // namespace testing_support

#endif // ZLX_TESTS_EXACTCOMPOSITIONDESCRIPTION_H
