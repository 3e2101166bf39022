// The BGE tools with each allocation failing in turn: a run either reports the failure or, where
// a library absorbs it (a vector whose reservation failed grows later), gives the right result;
// nothing leaks (the sanitizer build checks), and a failed pH search leaves the BGE as it was.
// Where the heap counter replaces the C allocation functions, every heap allocation fails in
// turn, the aligned work arrays of the solver included; under the sanitizer, operator new does.

#include <QtTest>

#include <cmath>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <utility>

#include "bgetestsystem.h"
#include "failingallocator.h"
#include "heapcounter.h"
#include "phadjusterinterface.h"
#include "ueffoverkbgecalculatorinterface.h"

using namespace testing_support;

namespace {

/*! Runs \p run with each allocation failing in turn, at the lowest level the build offers. */
template <typename Run, typename Check> size_t failEachAllocation(Run run, Check check)
{
  if constexpr (HEAP_COUNTING)
    return failEachHeapAllocationInTurn(run, check);
  else
    return failEachAllocationInTurn(run, check);
}

/*! The what() text of what \p call raises, "std::bad_alloc" for that; empty when it returns. */
template <typename Call> QString failureOf(Call call)
{
  try {
    call();
  } catch (const std::bad_alloc &) {
    return QStringLiteral("std::bad_alloc");
  } catch (const std::exception &e) {
    return QString::fromUtf8(e.what());
  }
  return QString();
}

/*!
 * What a run raised (empty when nothing) and what it computed. A run fills it in place, so that
 * nothing is allocated outside the reach of failureOf.
 */
template <typename T> using Outcome = std::pair<QString, T>;

/*! What the tools may report when memory runs out. */
const QStringList MEMORY_FAILURES{"std::bad_alloc",
                                  "E_NO_MEMORY",
                                  "Cannot create solver context",
                                  "Cannot create solver",
                                  "Cannot create computation context",
                                  "Cannot correct ionic mobilities: E_NO_MEMORY"};

/*! \p failure is one of MEMORY_FAILURES, in a run in which an allocation failed. */
bool isMemoryFailure(const QString &failure, const bool failed) { return failed && MEMORY_FAILURES.contains(failure); }

/*! Makes a tool over \p proxy and returns the first number it computes. */
using Construction = std::function<double(BackgroundGDMProxy &)>;

} // namespace

Q_DECLARE_METATYPE(Construction)

class BGEToolsAllocationTest : public QObject {
  Q_OBJECT

private slots:
  void construction_data();
  void construction();
  void adjustpH();
  void currentuEffOverkBGE();
  void findConcentration();
};

void BGEToolsAllocationTest::construction_data()
{
  QTest::addColumn<Construction>("construct");

  QTest::newRow("pH adjuster") << Construction([](BackgroundGDMProxy &proxy) {
    pHAdjusterInterface adjuster(proxy, true, true);
    return adjuster.calculatepH();
  });
  QTest::newRow("uEff/kBGE calculator") << Construction([](BackgroundGDMProxy &proxy) {
    uEffOverkBGECalculatorInterface calculator(proxy, true, true);
    return calculator.findConcentration("sodium", 400.0);
  });
}

void BGEToolsAllocationTest::construction()
{
  QFETCH(Construction, construct);

  ReferenceBGE system;
  const double expected = construct(system.proxy); // also makes what the libraries make once per process

  QStringList seen;
  const size_t failedRuns = failEachAllocation(
      [&] {
        Outcome<double> outcome{QString(), 0.0};
        outcome.first = failureOf([&] { outcome.second = construct(system.proxy); });
        return outcome;
      },
      [&](const Outcome<double> &outcome, const bool failed) {
        const auto &[failure, result] = outcome;
        if (failure.isEmpty()) {
          QVERIFY(result == expected);
        } else {
          QVERIFY2(isMemoryFailure(failure, failed), qPrintable(failure));
          if (!seen.contains(failure))
            seen << failure;
        }
      });
  QVERIFY(failedRuns > 0);
  // The computation context's own allocation fails in one of the runs.
  QVERIFY2(seen.contains("Cannot create computation context"), qPrintable(seen.join(", ")));
  QVERIFY2(seen.contains("Cannot create solver"), qPrintable(seen.join(", ")));
  QVERIFY2(seen.contains("Cannot create solver context"), qPrintable(seen.join(", ")));
}

void BGEToolsAllocationTest::adjustpH()
{
  ReferenceBGE system;
  const QString before = system.describeBoth();
  pHAdjusterInterface adjuster(system.proxy, false, false);

  const size_t failedRuns = failEachAllocation(
      [&] {
        Outcome<double> outcome{QString(), 0.0};
        outcome.first = failureOf([&] { outcome.second = adjuster.adjustpH("sodium", 4.76); });
        return outcome;
      },
      [&](const Outcome<double> &outcome, const bool failed) {
        const auto &[failure, pH] = outcome;
        if (failure.isEmpty()) {
          // A library absorbed the failure; the next run starts from the BGE as it was.
          QVERIFY(std::abs(pH - 4.76) < 1e-6);
          system.background.setConcentrations(system.background.find("sodium"), {10.0});
        } else {
          QVERIFY2(isMemoryFailure(failure, failed), qPrintable(failure));
          QCOMPARE(system.describeBoth(), before);
        }
      });
  QVERIFY(failedRuns > 0);
}

void BGEToolsAllocationTest::currentuEffOverkBGE()
{
  ReferenceBGE system;
  system.addAnalyte(potassium(), 1.0);
  uEffOverkBGECalculatorInterface calculator(system.proxy, false, true);
  const std::map<std::string, double> expected = calculator.currentuEffOverkBGE();

  const size_t failedRuns = failEachAllocation(
      [&] {
        Outcome<std::map<std::string, double>> outcome;
        outcome.first = failureOf([&] { outcome.second = calculator.currentuEffOverkBGE(); });
        return outcome;
      },
      [&](const Outcome<std::map<std::string, double>> &outcome, const bool failed) {
        const auto &[failure, ratios] = outcome;
        if (failure.isEmpty())
          QVERIFY(ratios == expected);
        else
          QVERIFY2(isMemoryFailure(failure, failed), qPrintable(failure));
      });
  QVERIFY(failedRuns > 0);
}

void BGEToolsAllocationTest::findConcentration()
{
  ReferenceBGE system;
  uEffOverkBGECalculatorInterface calculator(system.proxy, false, true);
  const double expected = calculator.findConcentration("sodium", 400.0);

  bool mobilityCorrectionFailed = false;
  const size_t failedRuns = failEachAllocation(
      [&] {
        Outcome<double> outcome{QString(), 0.0};
        outcome.first = failureOf([&] { outcome.second = calculator.findConcentration("sodium", 400.0); });
        return outcome;
      },
      [&](const Outcome<double> &outcome, const bool failed) {
        const auto &[failure, found] = outcome;
        if (failure.isEmpty())
          QVERIFY(found == expected);
        else
          QVERIFY2(isMemoryFailure(failure, failed), qPrintable(failure));
        mobilityCorrectionFailed |= failure == "Cannot correct ionic mobilities: E_NO_MEMORY";
      });
  QVERIFY(failedRuns > 0);
  // The Onsager-Fuoss correction takes memory in every evaluation.
  QVERIFY(mobilityCorrectionFailed);
}

QTEST_APPLESS_MAIN(BGEToolsAllocationTest)

#include "bgetoolsallocationtest.moc"
