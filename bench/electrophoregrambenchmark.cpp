// Times of what the user waits for after a calculation or an export, on an electrophoregram of
// 4000 s sampled every 0.025 s (160,000 points, the model's step):
//
// - SetSignal: SignalPlotWidget::setSignal on a shown 1082 x 300 widget (its form's size), which
//   replots and zooms the plot, until the canvas is painted; the same signal again (a replot), or
//   every time a new one of another range (a new calculation), which also moves the axes;
// - CSVText: the text of the export alone;
// - CSVTextAndFile: the text and its UTF-8 file, as an export to a file does it.
//
// The widgets run on the offscreen platform.

#include <benchmark/benchmark.h>

#include <doubletostringconvertor.h>
#include <electrophoregramcsv.h>
#include <signalplotwidget.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QWindow>
#include <qwt_plot.h>

#include <cmath>
#include <stdexcept>

namespace {

constexpr int POINT_COUNT = 160000; // 4000 s at 40 points per second

// A conductivity trace: the BGE level with a few peaks, in minutes.
QVector<QPointF> electrophoregram()
{
  QVector<QPointF> points;
  points.reserve(POINT_COUNT);
  for (int i = 0; i < POINT_COUNT; ++i) {
    const double t = i * 0.025 / 60.0;
    const double peaks =
        0.02 * std::exp(-std::pow((t - 20.0) / 0.3, 2)) - 0.01 * std::exp(-std::pow((t - 45.0) / 0.5, 2));
    points.append({t, 0.5 + peaks + 1.0e-4 * std::sin(t)});
  }
  return points;
}

std::vector<CalculatorInterface::TimeDependentZoneInformation> zones()
{
  return {{true, 12.0, 0.0, 11.8, 12.2, QStringLiteral("System"), 0.0, 0.0},
          {false, 20.0, 20.0, 19.0, 21.0, QStringLiteral("Analyte"), 0.1, 0.52}};
}

void SetSignal(benchmark::State &state)
{
  const QVector<QPointF> same = electrophoregram();
  QVector<QPointF> higher = same;
  for (QPointF &point : higher)
    point.ry() *= 1.5;
  const bool alternate = state.range(0) != 0;
  const auto zoneRecords = zones();
  SignalPlotWidget widget;
  widget.resize(1082, 300);
  widget.show();
  // Nothing is painted before the window is exposed.
  QElapsedTimer waited;
  waited.start();
  while (widget.windowHandle() == nullptr || !widget.windowHandle()->isExposed()) {
    if (waited.elapsed() > 5000)
      throw std::runtime_error("the plot's window is not exposed");
    QApplication::processEvents();
  }
  QWidget *const canvas = widget.findChild<QwtPlot *>()->canvas();

  bool useHigher = false;
  for (auto _ : state) {
    useHigher = alternate && !useHigher;
    widget.setSignal(useHigher ? higher : same, CalculatorInterface::CONDUCTIVITY, QStringLiteral("Conductivity (S/m)"),
                     zoneRecords, false);
    canvas->repaint(); // the replot only asks for a paint
  }
}
BENCHMARK(SetSignal)->ArgName("newRange")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void CSVText(benchmark::State &state)
{
  const QVector<QPointF> points = electrophoregram();
  for (auto _ : state) {
    QString text =
        ElectrophoregramCSV::makeText(points, QStringLiteral("Conductivity (S/m)"), QStringLiteral("\t"), QLocale::c());
    benchmark::DoNotOptimize(text);
  }
}
BENCHMARK(CSVText)->Unit(benchmark::kMillisecond);

void CSVTextAndFile(benchmark::State &state)
{
  const QVector<QPointF> points = electrophoregram();
  QTemporaryDir folder;
  const QString path = folder.filePath(QStringLiteral("electrophoregram.csv"));
  for (auto _ : state) {
    const QString text =
        ElectrophoregramCSV::makeText(points, QStringLiteral("Conductivity (S/m)"), QStringLiteral("\t"), QLocale::c());
    if (!ElectrophoregramCSV::writeFile(path, text))
      throw std::runtime_error("cannot write the file");
  }
}
BENCHMARK(CSVTextAndFile)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  DoubleToStringConvertor::initialize();
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
