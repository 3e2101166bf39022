// Times of what the program does with the results of one calculation, through CalculatorInterface:
// publishing them into the result models, the eigenzones on the time axis and the electrophoregram
// of the conductivity (and of all analytes), for the BGE Tris 20 / acetic acid 10 mmol/L with
// formic, propionic and benzoic acid at 0.1 mmol/L in the sample. The run is 20 kV over 50 cm with
// the detector at 40 cm and a 1 mm zone; the EOF mobility makes the slowest zone that reaches the
// detector arrive at 3599 s, so the automatic range is 1.1 x 3599 s (158,356 points), the largest
// the model chooses.

#include <benchmark/benchmark.h>

#include <QCoreApplication>

#include <algorithm>
#include <vector>

#include "calculatorinterface.h"
#include "doubletostringconvertor.h"
#include "eigenzonedetailsmodel.h"
#include "gdm.h"
#include "resultsmodels.h"

namespace {

constexpr double TOTAL_LENGTH = 50.0; // cm
constexpr double DETECTOR = 40.0;     // cm
constexpr double VOLTAGE = 20000.0;   // V
constexpr double ZONE_LENGTH = 1.0;   // mm
constexpr double AUTOMATIC_RANGE = -1.0;
constexpr double LATEST_ARRIVAL = 3599.0; // s

gdm::Constituent weakElectrolyte(const char *name, const int32_t low, const int32_t high, const double pKa,
                                 const double mobility)
{
  std::vector<double> mobilities = low < 0 ? std::vector<double>{mobility, 0.0} : std::vector<double>{0.0, mobility};
  return gdm::Constituent(gdm::ConstituentType::NUCLEUS, name,
                          gdm::PhysicalProperties(gdm::ChargeInterval(low, high), {pKa}, mobilities, 0.0));
}

/*! The system, calculated once, with the EOF mobility of the largest automatic plot. */
class CalculatedSystem {
public:
  CalculatedSystem() : m_background(1), m_sample(1), m_calculator(m_background, m_sample, m_models)
  {
    add(weakElectrolyte("Tris", 0, 1, 8.076, 29.5), 20.0, true);
    add(weakElectrolyte("acetic acid", -1, 0, 4.76, 42.4), 10.0, true);
    add(weakElectrolyte("formic acid", -1, 0, 3.75, 56.6), 0.1, false);
    add(weakElectrolyte("propionic acid", -1, 0, 4.87, 37.1), 0.1, false);
    add(weakElectrolyte("benzoic acid", -1, 0, 4.20, 33.6), 0.1, false);
    m_calculator.recalculate(false, false, false);

    // The slowest zone (most negative mobility) arrives at 3599 s: l / ((u + uEOF) E) = 3599 s
    m_calculator.publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, 0.0, false, true);
    double slowest = 0.0;
    for (const EigenzoneDetailsModel::EigenzoneProps &zone : m_models.eigenzoneDetailsModel()->eigenzones())
      slowest = std::min(slowest, zone.mobility);
    const double field = VOLTAGE / (TOTAL_LENGTH / 100.0);
    m_eofMobility = (DETECTOR / 100.0) / (LATEST_ARRIVAL * 1e-9 * field) - slowest;
  }

  CalculatorInterface &calculator() { return m_calculator; }
  double eofMobility() const { return m_eofMobility; }

private:
  void add(const gdm::Constituent &constituent, const double concentration, const bool inBackground)
  {
    if (inBackground) {
      m_background.insert(constituent);
      m_background.setConcentrations(m_background.find(constituent.name()), {concentration});
    }
    m_sample.insert(constituent);
    m_sample.setConcentrations(m_sample.find(constituent.name()), {concentration});
  }

  gdm::GDM m_background;
  gdm::GDM m_sample;
  ResultsModels m_models;
  CalculatorInterface m_calculator;
  double m_eofMobility = 0.0;
};

CalculatedSystem &calculatedSystem()
{
  static CalculatedSystem system;
  return system;
}

void publishResults(benchmark::State &state)
{
  CalculatedSystem &system = calculatedSystem();
  for (auto _ : state)
    system.calculator().publishResults(TOTAL_LENGTH, DETECTOR, VOLTAGE, system.eofMobility(), false, true);
}

void timeDependentZoneInformation(benchmark::State &state)
{
  CalculatedSystem &system = calculatedSystem();
  size_t zones = 0;
  for (auto _ : state) {
    zones = system.calculator()
                .timeDependentZoneInformation(TOTAL_LENGTH, DETECTOR, VOLTAGE, system.eofMobility(), false, true,
                                              ZONE_LENGTH, AUTOMATIC_RANGE)
                .size();
  }
  state.counters["zones"] = static_cast<double>(zones);
}

void plotSignal(benchmark::State &state, const CalculatorInterface::SignalTypes type)
{
  CalculatedSystem &system = calculatedSystem();
  const CalculatorInterface::Signal signal{type, {}, {}, false};
  int points = 0;
  for (auto _ : state) {
    points = system.calculator()
                 .plotElectrophoregramForSignal(TOTAL_LENGTH, DETECTOR, VOLTAGE, system.eofMobility(), false, true,
                                                ZONE_LENGTH, AUTOMATIC_RANGE, signal)
                 .size();
  }
  state.counters["points"] = points;
}

void plotConductivity(benchmark::State &state) { plotSignal(state, CalculatorInterface::CONDUCTIVITY); }
void plotAllAnalytes(benchmark::State &state) { plotSignal(state, CalculatorInterface::ALL_ANALYTES); }

} // namespace

BENCHMARK(publishResults)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(timeDependentZoneInformation)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plotConductivity)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(plotAllAnalytes)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char **argv)
{
  QCoreApplication application(argc, argv);
  DoubleToStringConvertor::initialize();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv))
    return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
