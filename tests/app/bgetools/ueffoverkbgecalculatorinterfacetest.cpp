// Ratios of effective mobility to BGE conductivity and the search of a BGE concentration for a
// wanted ratio, on the reference acetate buffer; the expected values come from referencebge.py.

#include <QtTest>

#include <cmath>
#include <map>
#include <string>

#include "bgetestsystem.h"
#include "thrownmessage.h"
#include "ueffoverkbgecalculatorinterface.h"

using namespace testing_support;

using Ratios = std::map<std::string, double>;

Q_DECLARE_METATYPE(Ratios)

namespace {

/*! Same names, and values equal to within \p relative of the expected ones. */
bool sameRatios(const Ratios &ratios, const Ratios &expected, const double relative)
{
  if (ratios.size() != expected.size())
    return false;
  for (const auto &[name, value] : expected) {
    const auto found = ratios.find(name);
    if (found == ratios.end() || std::abs(found->second - value) > relative * std::abs(value))
      return false;
  }
  return true;
}

QString written(const Ratios &ratios)
{
  QStringList entries;
  for (const auto &[name, value] : ratios)
    entries << QString::fromStdString(name) + "=" + QString::number(value, 'g', 10);
  return entries.join(' ');
}

} // namespace

class uEffOverkBGECalculatorInterfaceTest : public QObject {
  Q_OBJECT

private slots:
  void ratios_data();
  void ratios();
  void onsagerFuossReachesMobilities();
  void findConcentration_data();
  void findConcentration();
  void searchFailure_data();
  void searchFailure();
  void solverFailure();
  void refusedSystem();
};

void uEffOverkBGECalculatorInterfaceTest::ratios_data()
{
  QTest::addColumn<bool>("withAnalyte");
  QTest::addColumn<bool>("debyeHuckel");
  QTest::addColumn<Ratios>("expected");

  // conductivity of the ideal BGE 0.09166848 S/m; potassium is 76.2 over it
  QTest::newRow("BGE only") << false << false << Ratios{{"acetic acid", -231.6723405}, {"sodium", 566.1706181}};
  QTest::newRow("with an analyte") << true << false
                                   << Ratios{{"acetic acid", -231.6723405},
                                             {"potassium", 831.2562833},
                                             {"sodium", 566.1706181}};
  QTest::newRow("Debye-Hueckel") << true << true
                                 << Ratios{{"acetic acid", -231.3822911},
                                           {"potassium", 829.8972272},
                                           {"sodium", 565.2449618}};
}

void uEffOverkBGECalculatorInterfaceTest::ratios()
{
  QFETCH(bool, withAnalyte);
  QFETCH(bool, debyeHuckel);
  QFETCH(Ratios, expected);

  ReferenceBGE system;
  if (withAnalyte)
    system.addAnalyte(potassium(), 1.0);
  const QString before = system.describeBoth();
  uEffOverkBGECalculatorInterface calculator(system.proxy, debyeHuckel, false);

  const Ratios ratios = calculator.currentuEffOverkBGE();
  QVERIFY2(sameRatios(ratios, expected, 1e-6), qPrintable(written(ratios)));
  QCOMPARE(system.describeBoth(), before);
}

void uEffOverkBGECalculatorInterfaceTest::onsagerFuossReachesMobilities()
{
  ReferenceBGE system;
  uEffOverkBGECalculatorInterface ideal(system.proxy, false, false);
  uEffOverkBGECalculatorInterface corrected(system.proxy, false, true);

  // The correction lowers the mobilities of all ions, and the conductivity with them, by
  // percents at this ionic strength; the ratios move by more than the search tolerance.
  const Ratios idealRatios = ideal.currentuEffOverkBGE();
  const Ratios correctedRatios = corrected.currentuEffOverkBGE();
  QVERIFY(!sameRatios(correctedRatios, idealRatios, 1e-3));
  QCOMPARE(correctedRatios.size(), idealRatios.size());
}

void uEffOverkBGECalculatorInterfaceTest::findConcentration_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("target");
  QTest::addColumn<double>("concentration");
  QTest::addColumn<double>("tolerance");

  // The slopes of the ratio (-25.1 and 5.2 per mmol/L) make 1e-6 in the ratio well below the tolerance.
  QTest::newRow("sodium up to 15") << "sodium" << 379.6452236 << 15.0 << 1e-6;
  QTest::newRow("acetic acid up to 30") << "acetic acid" << -153.5768141 << 30.0 << 1e-6;
  // Already there: the current value comes back untouched.
  QTest::newRow("already at the target") << "sodium" << 566.1706181 << 10.0 << 0.0;
}

void uEffOverkBGECalculatorInterfaceTest::findConcentration()
{
  QFETCH(QString, name);
  QFETCH(double, target);
  QFETCH(double, concentration);
  QFETCH(double, tolerance);

  ReferenceBGE system;
  system.addAnalyte(potassium(), 1.0);
  const QString before = system.describeBoth();
  uEffOverkBGECalculatorInterface calculator(system.proxy, false, false);

  const double found = calculator.findConcentration(name.toStdString(), target);
  QVERIFY2(std::abs(found - concentration) <= tolerance, qPrintable(QString::number(found, 'g', 12)));
  QCOMPARE(system.describeBoth(), before);
  QVERIFY(system.proxy.stores.empty());
}

void uEffOverkBGECalculatorInterfaceTest::searchFailure_data()
{
  QTest::addColumn<QString>("name");
  QTest::addColumn<double>("target");
  QTest::addColumn<QString>("message");

  QTest::newRow("neutral constituent") << "urea" << 1.0
                                       << "Ratio of constituent urea does not change with its concentration";
  QTest::newRow("unknown") << "x" << 1.0 << "Cannot find index of constituent x";
  QTest::newRow("analyte") << "potassium" << 1.0 << "Cannot find index of constituent potassium";
  // Sodium reaches at most 2276.53 as its concentration goes to zero: the search runs down to
  // its floor, with quotients at the lowest concentrations, and gives up there.
  QTest::newRow("unreachable") << "sodium" << 5000.0 << "Maximum number of iterations exceeded";
}

void uEffOverkBGECalculatorInterfaceTest::searchFailure()
{
  QFETCH(QString, name);
  QFETCH(double, target);
  QFETCH(QString, message);

  ReferenceBGE system;
  system.addToBackground(urea(), 5.0, 5.0);
  system.addAnalyte(potassium(), 1.0);
  const QString before = system.describeBoth();
  uEffOverkBGECalculatorInterface calculator(system.proxy, false, false);

  QCOMPARE(thrownMessage<uEffOverkBGECalculatorInterface::Exception>(
               [&] { calculator.findConcentration(name.toStdString(), target); }),
           message);
  QCOMPARE(system.describeBoth(), before);
}

void uEffOverkBGECalculatorInterfaceTest::solverFailure()
{
  // Acetic acid at 1000 mol/L with Debye-Hueckel activities is beyond the solver.
  BGETestSystem system;
  system.addToBackground(aceticAcid(), 1e6, 20.0);
  system.addToBackground(sodium(), 10.0, 7.0);
  uEffOverkBGECalculatorInterface calculator(system.proxy, true, false);

  const QString failure = QStringLiteral("Solver failure: E_NRS_STUCK");
  QCOMPARE(thrownMessage<uEffOverkBGECalculatorInterface::Exception>([&] { calculator.currentuEffOverkBGE(); }),
           failure);
  QCOMPARE(
      thrownMessage<uEffOverkBGECalculatorInterface::Exception>([&] { calculator.findConcentration("sodium", 100.0); }),
      failure);
}

void uEffOverkBGECalculatorInterfaceTest::refusedSystem()
{
  // The failures of the libraries' factories are met in the test with failing allocations.
  ReferenceBGE system;
  system.addOverflowingComplexation();
  QCOMPARE(thrownMessage<uEffOverkBGECalculatorInterface::Exception>(
               [&] { uEffOverkBGECalculatorInterface calculator(system.proxy, true, true); }),
           QStringLiteral("E_INVALID_COMPLEXATION"));
}

QTEST_APPLESS_MAIN(uEffOverkBGECalculatorInterfaceTest)

#include "ueffoverkbgecalculatorinterfacetest.moc"
