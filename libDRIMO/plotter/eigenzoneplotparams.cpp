/*
 * Turns calculated eigenzones into the SI numbers a plot needs, and derives from them when a zone
 * passes the detector and how high its peak stands at a given time. makeEigenzonePlotParams calls
 * arrivalTime for each valid zone to drop those moving away and to find the latest arrival.
 * zonePeak later works from the same parameters, without the original results.
 */
#include "plotter/eigenzoneplotparams.h"

#include "plotter/detectorsignal.h"
#include "plotter/hvlr.h"

namespace QORVET {
namespace DRIMO {

namespace {

constexpr EigenzonePlotParams NO_ZONE{0.0, 0.0, 0.0, 0.0, false};

EigenzonePlotParams plotParamsOf(const REigenzone &zone, const EFGResponseType responseType,
                                 const char *constituentName, const PlotRun &run) noexcept
{
  const double E = run.fieldStrength;
  const double velocity = zone.mobility * 1e-9 * E;          // m/s
  const double emdTerm = E * zone.uEMD * 1e-9;               // m/s
  const double diffusion = zone.diffusionCoefficient * 1e-9; // m^2/s
  return {velocity, emdTerm, detectorSignal(zone.solution, responseType, constituentName), diffusion, true};
}

} // namespace

bool holdsPlotData(const Results &results) noexcept
{
  return results.eigenzones != nullptr && results.BGEProperties.composition != nullptr;
}

EigenzonePlotData makeEigenzonePlotParams(const Vec<REigenzone> &eigenzones, const EFGResponseType responseType,
                                          const char *constituentName, const PlotRun &run)
{
  EigenzonePlotData data{{}, 0.0};
  data.zones.reserve(eigenzones.size());
  for (size_t idx = 0; idx < eigenzones.size(); idx++) {
    const REigenzone &zone = eigenzones.at(idx);
    if (!zone.valid) {
      // The placeholder keeps the indices of data.zones equal to those of the eigenzones.
      data.zones.push_back(NO_ZONE);
      continue;
    }
    const EigenzonePlotParams params = plotParamsOf(zone, responseType, constituentName, run);
    const double tA = arrivalTime(params, run);
    // With l = 0.5 m, v = 0.003 m/s and an EOF velocity of -0.005 m/s the time is -250 s, so the
    // zone is dropped and cannot affect latestArrival.
    if (tA < 0.0) {
      data.zones.push_back(NO_ZONE); // moves away from the detector
      continue;
    }
    if (tA > data.latestArrival)
      data.latestArrival = tA;
    data.zones.push_back(params);
  }
  return data;
}

double arrivalTime(const EigenzonePlotParams &zone, const PlotRun &run) noexcept
{
  return run.effectiveLength / (zone.velocity + run.EOFVelocity);
}

double zonePeak(const EigenzonePlotParams &zone, const PlotRun &run, const double t) noexcept
{
  // Only the electroosmotic shift is taken off here, because calculateHVLR subtracts v * t itself.
  const double x = run.effectiveLength - run.EOFVelocity * t; // m
  return calculateHVLR(t, x, zone.diffusion, zone.velocity, zone.emdTerm, run.injectionZoneLength);
}

} // namespace DRIMO
} // namespace QORVET
