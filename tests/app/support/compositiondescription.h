#ifndef ZLX_TESTS_COMPOSITIONDESCRIPTION_H
#define ZLX_TESTS_COMPOSITIONDESCRIPTION_H

// A composition written out as one line, so that a test states a whole expected composition by
// hand: "L:K N:M | M-K(1,-1) M-L(1,-2)(1,-1) | K=3 M=1".
// Constituents in name order with N: or L: for their type; for every nucleus the ligands it
// complexes with and the charge combinations of their complex forms; the concentrations.

#include <QLocale>
#include <QString>
#include <QStringList>

#include "gdm.h"
#include "gdmconstituentcomplexations.h"

namespace testing_support {

inline QString describe(const gdm::GDM &composition)
{
  QStringList names;
  QStringList complexations;
  QStringList concentrations;
  for (auto it = composition.begin(); it != composition.end(); ++it) {
    const QString name = QString::fromStdString(it->name());
    const bool nucleus = it->type() == gdm::ConstituentType::NUCLEUS;
    names << (nucleus ? "N:" : "L:") + name;

    QStringList values;
    for (const double value : composition.concentrations(it))
      values << QString::number(value, 'g', QLocale::FloatingPointShortest);
    concentrations << name + "=" + values.join(',');

    if (!nucleus)
      continue;
    for (const auto &[ligand, complexation] : gdm::findComplexations(composition, it)) {
      QString text = name + "-" + QString::fromStdString(ligand->name());
      for (const auto &entry : complexation)
        text += QString("(%1,%2)").arg(entry.second.nucleusCharge()).arg(entry.second.ligandCharge());
      complexations << text;
    }
  }
  return QStringList{names.join(' '), complexations.join(' '), concentrations.join(' ')}.join(" | ");
}

} // namespace testing_support

#endif // ZLX_TESTS_COMPOSITIONDESCRIPTION_H
