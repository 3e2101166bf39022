// The pH of a background electrolyte and the search of a constituent's concentration for a wanted
// pH, on the reference acetate buffer; the expected values come from referencebge.py.

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <new>
#include <string>
#include <vector>

#include "bgetestsystem.h"
#include "gdmproxyexception.h"
#include "phadjusterinterface.h"
#include "thrownmessage.h"

using namespace testing_support;

namespace {

const double LOWEST = 1e-6; // mmol/L, where every search starts

/*! The [BGE, sample] concentrations of \p name. */
std::vector<double> concentrationsOf(const BGETestSystem &system, const std::string &name)
{
  return {system.background.concentrations(system.background.find(name)).at(0),
          system.sample.concentrations(system.sample.find(name)).at(0)};
}

/*! What \p call raises: "bad_alloc", "proxy: " and the message of a GDMProxyException, or nothing. */
template <typename Call> QString failureOf(Call call)
{
  try {
    call();
  } catch (const std::bad_alloc &) {
    return QStringLiteral("bad_alloc");
  } catch (const GDMProxyException &e) {
    return QStringLiteral("proxy: ") + e.what();
  }
  return QString();
}

} // namespace

class pHAdjusterInterfaceTest : public QObject {
  Q_OBJECT

private slots:
  void calculatepH_data();
  void calculatepH();
  void adjustsToTarget_data();
  void adjustsToTarget();
  void firstMidpointAccepted();
  void searchBounds_data();
  void searchBounds();
  void unreachableTarget_data();
  void unreachableTarget();
  void refusedName_data();
  void refusedName();
  void restoresAfterFailure_data();
  void restoresAfterFailure();
  void solverFailure();
  void refusedSystem();
};

void pHAdjusterInterfaceTest::calculatepH_data()
{
  QTest::addColumn<bool>("debyeHuckel");
  QTest::addColumn<bool>("onsagerFuoss");
  QTest::addColumn<double>("pH");

  QTest::newRow("ideal") << false << false << 4.7575180;
  QTest::newRow("Debye-Hueckel") << true << false << 4.7145303;
  // The mobility correction does not touch the equilibrium.
  QTest::newRow("Onsager-Fuoss") << false << true << 4.7575180;
}

void pHAdjusterInterfaceTest::calculatepH()
{
  QFETCH(bool, debyeHuckel);
  QFETCH(bool, onsagerFuoss);
  QFETCH(double, pH);

  ReferenceBGE system;
  const QString before = system.describeBoth();
  pHAdjusterInterface adjuster(system.proxy, debyeHuckel, onsagerFuoss);
  QVERIFY(std::abs(adjuster.calculatepH() - pH) < 1e-6);

  // Every calculation reads the concentrations anew.
  system.background.setConcentrations(system.background.find("sodium"), {15.0});
  QVERIFY(adjuster.calculatepH() > pH + 0.1);
  system.background.setConcentrations(system.background.find("sodium"), {10.0});
  QVERIFY(std::abs(adjuster.calculatepH() - pH) < 1e-6);

  QCOMPARE(system.describeBoth(), before);
  QVERIFY(system.proxy.stores.empty());
}

void pHAdjusterInterfaceTest::adjustsToTarget_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("target");
  QTest::addColumn<double>("concentration");
  QTest::addColumn<double>("tolerance");
  QTest::addColumn<double>("sampleValue");

  // The charge balance solved for the concentration; its slope against the pH (11.55 and
  // -41.85 mmol/L per pH unit) turns the accepted 1e-6 in pH into the tolerance.
  QTest::newRow("base raises the pH") << "sodium" << 4.76 << 10.0286739 << 2e-5 << 7.0;
  QTest::newRow("acid lowers the pH") << "acetic acid" << 4.5 << 28.1188157 << 5e-5 << 20.0;
}

void pHAdjusterInterfaceTest::adjustsToTarget()
{
  QFETCH(QString, name);
  QFETCH(double, target);
  QFETCH(double, concentration);
  QFETCH(double, tolerance);
  QFETCH(double, sampleValue);

  ReferenceBGE system;
  pHAdjusterInterface adjuster(system.proxy, false, false);
  const double pH = adjuster.adjustpH(name.toStdString(), target);

  QVERIFY(std::abs(pH - target) < 1e-6);
  const std::vector<double> stored = concentrationsOf(system, name.toStdString());
  QVERIFY2(std::abs(stored.at(0) - concentration) < tolerance, qPrintable(QString::number(stored.at(0), 'g', 10)));
  QCOMPARE(stored.at(1), sampleValue);
  QVERIFY(adjuster.calculatepH() == pH);

  // The last store is what stays, and every store kept the sample value.
  QCOMPARE(system.proxy.stores.back().at(0), stored.at(0));
  for (const std::vector<double> &store : system.proxy.stores)
    QCOMPARE(store.at(1), sampleValue);
}

void pHAdjusterInterfaceTest::firstMidpointAccepted()
{
  // Acetic acid alone: the first midpoint of [1e-6, 500], 250.0000005 mmol/L, gives pH 2.68084879.
  BGETestSystem system;
  system.addToBackground(aceticAcid(), 20.0, 3.0);
  pHAdjusterInterface adjuster(system.proxy, false, false);

  const double pH = adjuster.adjustpH("acetic acid", 2.6808488);
  QVERIFY(std::abs(pH - 2.6808488) < 1e-6);
  QCOMPARE(system.proxy.stores.size(), size_t(3));
  QCOMPARE(concentrationsOf(system, "acetic acid"), (std::vector<double>{250.0000005, 3.0}));
}

void pHAdjusterInterfaceTest::searchBounds_data()
{
  QTest::addColumn<double>("acetic");
  QTest::addColumn<double>("sodiumValue"); // 0: no sodium in the BGE
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("upper");
  QTest::addColumn<double>("midpoint");

  QTest::newRow("sole constituent") << 20.0 << 0.0 << "acetic acid" << 500.0 << 250.0000005;
  QTest::newRow("fifty times the largest") << 20.0 << 10.0 << "sodium" << 1000.0 << 500.0000005;
  QTest::newRow("the adjusted one is the largest") << 5.0 << 30.0 << "sodium" << 1500.0 << 750.0000005;
  QTest::newRow("at most 2000") << 50.0 << 10.0 << "acetic acid" << 2000.0 << 1000.0000005;
  QTest::newRow("at least 2e-6") << 1e-8 << 3e-8 << "sodium" << 2e-6 << 1.5e-6;
}

void pHAdjusterInterfaceTest::searchBounds()
{
  QFETCH(double, acetic);
  QFETCH(double, sodiumValue);
  QFETCH(QString, name);
  QFETCH(double, upper);
  QFETCH(double, midpoint);

  BGETestSystem system;
  system.addToBackground(aceticAcid(), acetic, 2.0);
  if (sodiumValue > 0.0)
    system.addToBackground(sodium(), sodiumValue, 2.0);
  pHAdjusterInterface adjuster(system.proxy, false, false);

  // Only the first stores matter here; whether the target is reached does not.
  try {
    adjuster.adjustpH(name.toStdString(), 7.0);
  } catch (const pHAdjusterInterface::Exception &) {
  }
  const std::vector<std::vector<double>> &stores = system.proxy.stores;
  QVERIFY(stores.size() >= 3);
  QCOMPARE(stores.at(0), (std::vector<double>{LOWEST, 2.0}));
  QCOMPARE(stores.at(1), (std::vector<double>{upper, 2.0}));
  QCOMPARE(stores.at(2).at(0), midpoint);
}

void pHAdjusterInterfaceTest::unreachableTarget_data()
{
  QTest::addColumn<double>("target");

  // Sodium spans pH 3.2339 (1e-6 mmol/L) to 13.9912 (1000 mmol/L).
  QTest::newRow("below the lower bound") << 3.0;
  QTest::newRow("above the upper bound") << 14.5;
}

void pHAdjusterInterfaceTest::unreachableTarget()
{
  QFETCH(double, target);

  ReferenceBGE system;
  const QString before = system.describeBoth();
  pHAdjusterInterface adjuster(system.proxy, false, false);

  QCOMPARE(thrownMessage<pHAdjusterInterface::Exception>([&] { adjuster.adjustpH("sodium", target); }),
           QStringLiteral("Maximum number of iterations exceeded"));
  // Probe, first midpoint and 300 steps, then the starting value again.
  QCOMPARE(system.proxy.stores.size(), size_t(304));
  QCOMPARE(system.proxy.stores.back(), (std::vector<double>{10.0, 7.0}));
  QCOMPARE(system.describeBoth(), before);
}

void pHAdjusterInterfaceTest::refusedName_data()
{
  QTest::addColumn<QString>("name");

  QTest::newRow("unknown") << "x";
  QTest::newRow("analyte") << "potassium";
}

void pHAdjusterInterfaceTest::refusedName()
{
  QFETCH(QString, name);

  ReferenceBGE system;
  system.addAnalyte(potassium(), 1.0);
  const QString before = system.describeBoth();
  pHAdjusterInterface adjuster(system.proxy, false, false);

  QCOMPARE(thrownMessage<pHAdjusterInterface::Exception>([&] { adjuster.adjustpH(name.toStdString(), 4.76); }),
           "Constituent " + name + "is not present in BGE composition");
  QVERIFY(system.proxy.stores.empty());
  QCOMPARE(system.describeBoth(), before);
}

void pHAdjusterInterfaceTest::restoresAfterFailure_data()
{
  QTest::addColumn<int>("badAllocAt");
  QTest::addColumn<int>("refusalAt");
  QTest::addColumn<QString>("failure");
  QTest::addColumn<bool>("restored");

  QTest::newRow("out of memory in the search") << 5 << 0 << "bad_alloc" << true;
  QTest::newRow("proxy refuses the first midpoint") << 0 << 3 << "proxy: Refused" << true;
  QTest::newRow("out of memory in the probe") << 2 << 0 << "bad_alloc" << true;
  // The restore is refused too: the caller still learns what stopped the search.
  QTest::newRow("restore refused") << 5 << 6 << "bad_alloc" << false;
}

void pHAdjusterInterfaceTest::restoresAfterFailure()
{
  QFETCH(int, badAllocAt);
  QFETCH(int, refusalAt);
  QFETCH(QString, failure);
  QFETCH(bool, restored);

  ReferenceBGE system;
  const QString before = system.describeBoth();
  pHAdjusterInterface adjuster(system.proxy, false, false);
  system.proxy.badAllocAt = static_cast<size_t>(badAllocAt);
  system.proxy.refusalAt = static_cast<size_t>(refusalAt);

  QCOMPARE(failureOf([&] { adjuster.adjustpH("sodium", 4.76); }), failure);
  const size_t failedStore = static_cast<size_t>(std::max(badAllocAt, refusalAt));
  QCOMPARE(system.proxy.stores.size(), failedStore + (restored ? 1 : 0));
  if (restored)
    QCOMPARE(system.describeBoth(), before);
  else
    QCOMPARE(concentrationsOf(system, "sodium"), system.proxy.stores.at(3)); // the last store accepted
}

void pHAdjusterInterfaceTest::solverFailure()
{
  // Acetic acid at 1000 mol/L with Debye-Hueckel activities is beyond the solver.
  BGETestSystem system;
  system.addToBackground(aceticAcid(), 1e6, 20.0);
  system.addToBackground(sodium(), 10.0, 7.0);
  const QString before = system.describeBoth();
  pHAdjusterInterface adjuster(system.proxy, true, false);

  const QString failure = QStringLiteral("Solver failure: E_NRS_STUCK");
  QCOMPARE(thrownMessage<pHAdjusterInterface::Exception>([&] { adjuster.calculatepH(); }), failure);
  // The direction probe fails at its first pH and puts the starting value back.
  QCOMPARE(thrownMessage<pHAdjusterInterface::Exception>([&] { adjuster.adjustpH("sodium", 7.0); }), failure);
  QCOMPARE(system.proxy.stores.size(), size_t(2));
  QCOMPARE(system.describeBoth(), before);
}

void pHAdjusterInterfaceTest::refusedSystem()
{
  // The failures of the libraries' factories are met in the test with failing allocations.
  ReferenceBGE system;
  system.addOverflowingComplexation();
  QCOMPARE(
      thrownMessage<pHAdjusterInterface::Exception>([&] { pHAdjusterInterface adjuster(system.proxy, true, true); }),
      QStringLiteral("E_INVALID_COMPLEXATION"));
}

QTEST_APPLESS_MAIN(pHAdjusterInterfaceTest)

#include "phadjusterinterfacetest.moc"
