// Times of a calculation from the main window, on the main road's system (acetic acid 20 and
// sodium 10 mmol/L, potassium 0.1 mmol/L in the sample; the default run: 50 cm, detector at
// 41.5 cm, 20 kV, no EOF, Debye-Hueckel and Onsager-Fuoss, 1 mm zone, automatic range):
//
// - Calculate: a click on "Calculate!" in the shown window until onCalculate has returned and the
//   canvas is painted: the worker thread with its progress dialog, publishing, the zone records,
//   the conductivity curve and its replot;
// - and its parts through the same objects: Evaluate (the calculation on the GUI thread),
//   Publish (the result models), Envelopes (the zone records), Plot (the conductivity's points)
//   and Replot (SignalPlotWidget::setSignal and the painted canvas).
//
// The widgets run on the offscreen platform; settings and the database copy live in temporary
// folders.

#include <benchmark/benchmark.h>

#include "startedwindow.h"

#include "calculatorinterface.h"
#include "doubletostringconvertor.h"
#include "signalplotwidget.h"

#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <qwt_plot.h>

#include <stdexcept>

namespace {

constexpr double TOTAL_LENGTH = 50.0;    // cm
constexpr double DETECTOR = 41.5;        // cm
constexpr double VOLTAGE = 20000.0;      // V
constexpr double ZONE_LENGTH = 1.0;      // mm
constexpr double AUTOMATIC_RANGE = -1.0; // the model chooses

const CalculatorInterface::Signal CONDUCTIVITY{CalculatorInterface::CONDUCTIVITY, QString(),
                                               QStringLiteral("Conductivity (S/m)"), false};

QPushButton *calculateButton(const testing_support::StartedWindow &started)
{
  for (QPushButton *button : started.window->findChildren<QPushButton *>()) {
    if (button->text() == QStringLiteral("Calculate!"))
      return button;
  }
  throw std::runtime_error("no Calculate! button");
}

void Calculate(benchmark::State &state)
{
  const testing_support::StartedWindow started;
  started.enterMainRoadSystem();
  if (!started.show())
    throw std::runtime_error("the window is not shown");
  QPushButton *const button = calculateButton(started);
  QWidget *const canvas = started.window->findChild<QwtPlot *>()->canvas();
  for (auto _ : state) {
    button->click();
    canvas->repaint();
  }
}
BENCHMARK(Calculate)->Unit(benchmark::kMillisecond)->UseRealTime();

/*! The main road's system in a Gearbox, and a calculator over it. */
struct CalculatorOverMainRoad {
  CalculatorOverMainRoad() : calculator(started.gearbox->makeCalculatorInterface()) { started.enterMainRoadSystem(); }

  void evaluate() { calculator.recalculate(true, true, false); }
  void publish() { calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, 0.0, false, true); }
  std::vector<CalculatorInterface::TimeDependentZoneInformation> zones() const
  {
    return calculator.timeDependentZoneInformation(TOTAL_LENGTH, DETECTOR, VOLTAGE, 0.0, false, true, ZONE_LENGTH,
                                                   AUTOMATIC_RANGE);
  }
  QVector<QPointF> plot() const
  {
    return calculator.plotElectrophoregramForSignal(TOTAL_LENGTH, DETECTOR, VOLTAGE, 0.0, false, true, ZONE_LENGTH,
                                                    AUTOMATIC_RANGE, CONDUCTIVITY);
  }

  const testing_support::StartedWindow started;
  CalculatorInterface calculator;
};

void Evaluate(benchmark::State &state)
{
  CalculatorOverMainRoad system;
  for (auto _ : state)
    system.evaluate();
}
BENCHMARK(Evaluate)->Unit(benchmark::kMillisecond)->UseRealTime();

void Publish(benchmark::State &state)
{
  CalculatorOverMainRoad system;
  system.evaluate();
  for (auto _ : state)
    system.publish();
}
BENCHMARK(Publish)->Unit(benchmark::kMillisecond)->UseRealTime();

void Envelopes(benchmark::State &state)
{
  CalculatorOverMainRoad system;
  system.evaluate();
  for (auto _ : state)
    benchmark::DoNotOptimize(system.zones());
}
BENCHMARK(Envelopes)->Unit(benchmark::kMillisecond)->UseRealTime();

void Plot(benchmark::State &state)
{
  CalculatorOverMainRoad system;
  system.evaluate();
  for (auto _ : state)
    benchmark::DoNotOptimize(system.plot());
}
BENCHMARK(Plot)->Unit(benchmark::kMillisecond)->UseRealTime();

void Replot(benchmark::State &state)
{
  CalculatorOverMainRoad system;
  system.evaluate();
  const QVector<QPointF> points = system.plot();
  const auto zones = system.zones();
  if (!system.started.show())
    throw std::runtime_error("the window is not shown");
  auto *const plot = system.started.window->findChild<SignalPlotWidget *>();
  QWidget *const canvas = plot->findChild<QwtPlot *>()->canvas();
  for (auto _ : state) {
    plot->setSignal(points, CONDUCTIVITY.type, CONDUCTIVITY.yAxisTitle, zones, false);
    canvas->repaint();
  }
  state.counters["points"] = points.size();
}
BENCHMARK(Replot)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char **argv)
{
  // Nothing of the user's: settings and the database copy in folders of their own.
  const QTemporaryDir settings;
  const QTemporaryDir workingDirectory;
  if (!settings.isValid() || !workingDirectory.isValid())
    return 1;
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(settings.path()));
  qputenv("QT_QPA_PLATFORM", "offscreen");
  const QString previous = QDir::currentPath();
  if (!QDir::setCurrent(workingDirectory.path()) || !testing_support::copyShippedDatabase(ZLX_SHIPPED_DATABASE))
    return 1;

  QApplication application(argc, argv);
  DoubleToStringConvertor::initialize();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  QDir::setCurrent(previous);
  return 0;
}
