#ifndef ZLX_TESTS_PERSISTENCETESTSYSTEMS_H
#define ZLX_TESTS_PERSISTENCETESTSYSTEMS_H

// Whole systems (two compositions and a run setup) that the system-file tests save and load.

#include <QLocale>
#include <QString>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "exactcompositiondescription.h"
#include "gdm.h"
#include "gdmbuilder.h"
#include "persistence.h"
#include "persistencesystem.h"

namespace testing_support {

struct TestSystem {
  gdm::GDM background{1};
  gdm::GDM sample{1};
  persistence::System record;

  /*! Adds a BGE constituent to both compositions, as the BGE proxy does. */
  void addToBackground(const gdm::Constituent &constituent, const double bgeConcentration,
                       const double sampleConcentration)
  {
    background.insert(constituent);
    background.setConcentrations(background.find(constituent.name()), {bgeConcentration});
    addToSample(constituent, sampleConcentration);
  }

  void addToSample(const gdm::Constituent &constituent, const double concentration)
  {
    sample.insert(constituent);
    sample.setConcentrations(sample.find(constituent.name()), {concentration});
  }

  static void complex(gdm::GDM &composition, const std::string &nucleus, const std::string &ligand,
                      const gdm::Complexation &complexation)
  {
    composition.setComplexation(composition.find(nucleus), composition.find(ligand), complexation);
  }
};

inline gdm::ComplexForm complexForm(const int32_t nucleusCharge, const int32_t ligandCharge, std::vector<double> pBs,
                                    std::vector<double> mobilities)
{
  const int maxCount = static_cast<int>(pBs.size());
  return gdm::ComplexForm(nucleusCharge, ligandCharge, maxCount, std::move(pBs), std::move(mobilities));
}

/*!
 * BGE: nucleus Zn complexing ligand Cl, ligand MES, nucleus TRIS without complexations. Analytes:
 * ligand Tyr complexing Zn, nucleus Cd complexing Cl; the complexations with analytes are in the
 * sample only. Viscosity coefficients, numbers that print long or sit at the ends of the double
 * range, and a run setup that differs from the panel's defaults in every field.
 */
inline TestSystem richSystem()
{
  using gdm::ConstituentType;
  TestSystem system;
  system.addToBackground(gdmConstituent(ConstituentType::NUCLEUS, "Zn", 0, 2, {9.5, 8.96}, {0.0, 29.1, 54.7}, 0.1), 5.0,
                         4.5);
  system.addToBackground(gdmConstituent(ConstituentType::LIGAND, "Cl", -1, 0, {-2.0}, {79.1, 0.0}, 1.0 / 3.0), 10.1,
                         0.1);
  system.addToBackground(gdmConstituent(ConstituentType::LIGAND, "MES", -1, 0, {6.15}, {26.8, 0.0}), 20.0 / 3.0, 0.0);
  system.addToBackground(gdmConstituent(ConstituentType::NUCLEUS, "TRIS", 0, 1, {8.076}, {0.0, 29.5}, 0.025), 1e-12,
                         1e-11);
  system.addToSample(gdmConstituent(ConstituentType::LIGAND, "Tyr", -2, 0, {10.1, 9.1}, {40.0, 20.0, 0.0}, 0.5), 0.5);
  system.addToSample(gdmConstituent(ConstituentType::NUCLEUS, "Cd", 0, 2, {0.1 + 0.2, 1e-300}, {0.0, 1e-300, 7e307}),
                     1.0 / 1073741824.0);

  const gdm::Complexation znCl =
      gdmComplexation({complexForm(1, -1, {-0.5}, {0.0}), complexForm(2, -1, {-0.43, -0.18, 0.1}, {45.5, 0.0, 25.25})});
  TestSystem::complex(system.background, "Zn", "Cl", znCl);
  TestSystem::complex(system.sample, "Zn", "Cl", znCl);
  TestSystem::complex(
      system.sample, "Zn", "Tyr",
      gdmComplexation({complexForm(2, -2, {-3.2}, {0.0}), complexForm(2, -1, {-1.5, -2.75}, {15.0625, 0.0})}));
  TestSystem::complex(system.sample, "Cd", "Cl",
                      gdmComplexation({complexForm(2, -1, {-1.98, -0.62, 0.2, 0.5},
                                                   {1e-300, 0.0, std::numeric_limits<double>::max(),
                                                    std::numeric_limits<double>::denorm_min()})}));

  system.record = {47.3, 38.1, 17500.5, false, "U", -12.34, true, false, true, 0.75};
  return system;
}

/*!
 * Charges at both ends of the 32-bit range: nucleus Hi (2147483646, 2147483647) and ligand Lo
 * (-2147483648, -2147483647), complexing at the extreme charges, in the BGE and the sample.
 */
inline TestSystem extremeChargesSystem()
{
  using gdm::ConstituentType;
  const int32_t max = std::numeric_limits<int32_t>::max();
  const int32_t min = std::numeric_limits<int32_t>::min();
  TestSystem system;
  system.addToBackground(gdmConstituent(ConstituentType::NUCLEUS, "Hi", max - 1, max, {1.0}, {10.0, 20.0}), 1.0, 2.0);
  system.addToBackground(gdmConstituent(ConstituentType::LIGAND, "Lo", min, min + 1, {2.0}, {30.0, 40.0}), 3.0, 4.0);
  for (gdm::GDM *composition : {&system.background, &system.sample})
    TestSystem::complex(
        *composition, "Hi", "Lo",
        gdmComplexation({complexForm(max, min, {1.5}, {5.0}), complexForm(max - 1, min + 1, {2.5}, {6.0})}));
  system.record = {50.0, 41.5, 20000.0, true, "N", 0.0, false, false, false, 1.0};
  return system;
}

/*! The live compositions of the program, holding the rich system, with the loader over them counting its loads. */
struct LiveSystem {
  gdm::GDM background{1};
  gdm::GDM sample{1};
  persistence::Persistence persistence{background, sample};
  int loads = 0;

  LiveSystem()
  {
    const TestSystem rich = richSystem();
    background = rich.background;
    sample = rich.sample;
    QObject::connect(&persistence, &persistence::Persistence::deserialized, [this] { ++loads; });
  }

  /*! Both compositions exactly. */
  QString state() const { return describeExactly(background) + " || " + describeExactly(sample); }
};

/*! Every field of the record, numbers exactly. */
inline QString describeRecord(const persistence::System &record)
{
  const auto exact = [](const double value) { return QString::number(value, 'g', QLocale::FloatingPointShortest); };
  const auto onOff = [](const bool on) { return QString(on ? "on" : "off"); };
  return QString("total %1, detector %2, voltage %3 %4, EOF %5 %6, DH %7 OF %8 viscosity %9, zone %10")
      .arg(exact(record.totalLength), exact(record.detectorPosition), exact(record.drivingVoltage),
           record.positiveVoltage ? "+" : "-", record.eofType, exact(record.eofValue),
           onOff(record.correctForDebyeHuckel), onOff(record.correctForOnsagerFuoss), onOff(record.correctForViscosity))
      .arg(exact(record.injectionZoneLength));
}

} // namespace testing_support

#endif // ZLX_TESTS_PERSISTENCETESTSYSTEMS_H
