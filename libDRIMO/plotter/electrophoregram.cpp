/*
 * Builds the detector trace of a run: a flat baseline onto which the peak of each valid eigenzone
 * is added. The arguments are checked first, then the zones are reduced to plot parameters, whose
 * latest arrival helps to set the length of the time axis. The samples are then written in passes
 * over disjoint slices, one for the baseline and one per valid zone. The caller's pointer is set
 * only when every pass has succeeded.
 */
#include "plotter/electrophoregram.h"

#include <algorithm>

#include <libQORVETShared/containers/vecimpl.h>
#include <libQORVETShared/owned.h>

#include "internal/failurecodes.h"
#include "plotter/detectorsignal.h"
#include "plotter/eigenzoneplotparams.h"
#include "plotter/plotrange.h"
#include "plotter/plotrun.h"
#include "plotter/slicedpass.h"

namespace QORVET {
namespace DRIMO {

namespace {

// Sets both the time and the value of each sample, so it must finish before addZonePeak, which
// only adds to the value.
void fillBaseline(EFGPair *samples, const SampleSlice &slice, const double baseline) noexcept
{
  for (size_t idx = slice.begin; idx < slice.end; idx++)
    samples[idx] = {sampleTime(idx), baseline};
}

/*! Adds the peak of \p zone, a step from the baseline to the zone's height, to the samples. */
void addZonePeak(EFGPair *samples, const SampleSlice &slice, const EigenzonePlotParams &zone, const PlotRun &run,
                 const double baseline) noexcept
{
  // The rise is negative for a zone below the baseline: with baseline 10 and height 4 it is -6,
  // and a peak fraction of 0.5 brings the sample down to 7.
  const double rise = zone.height - baseline;
  // At t = 0 nothing has left the inlet yet.
  for (size_t idx = std::max<size_t>(slice.begin, 1); idx < slice.end; idx++)
    samples[idx].value += rise * zonePeak(zone, run, sampleTime(idx));
}

// Each pass joins its workers before the next one starts, so no two zones write to a sample at
// once and the order of the floating-point additions stays fixed.
RetCode plotZones(Vec<EFGPair> &efg, const EigenzonePlotData &zones, const PlotRun &run, const double baseline,
                  const size_t threadCount)
{
  EFGPair *samples = efg.data();
  const std::vector<SampleSlice> slices = makeSampleSlices(efg.size(), threadCount);

  RetCode tRet =
      runSlicedPass(slices, [samples, baseline](const SampleSlice &slice) { fillBaseline(samples, slice, baseline); });
  for (const EigenzonePlotParams &zone : zones.zones) {
    if (tRet != OK)
      break;
    if (!zone.valid)
      continue;
    // Zones that arrive after the end are added too: their front may reach into the range.
    tRet = runSlicedPass(slices, [samples, &zone, &run, baseline](const SampleSlice &slice) {
      addZonePeak(samples, slice, zone, run, baseline);
    });
  }
  return tRet;
}

} // namespace

RetCode makeElectrophoregram(Vec<EFGPair> *&efg, const Results &results, const double voltage, const double totalLength,
                             const double effectiveLength, const double EOFmobility, const double injectionZoneLength,
                             const EFGResponseType responseType, const char *constituentName, const double plotToTime,
                             const size_t threadCount) noexcept
{
  // Only a Concentration trace needs a name, so a null name is accepted for the other response
  // types.
  const bool nameMissing = responseType == EFGResponseType::Concentration && constituentName == nullptr;
  const RetCode checked =
      checkPlotArguments(voltage, totalLength, effectiveLength, EOFmobility, injectionZoneLength, nameMissing);
  if (checked != OK)
    return checked;
  if (!isResponseType(responseType))
    return E_INTERNAL_ERROR;
  if (!holdsPlotData(results))
    return E_INVALID_ARGUMENT;

  // Reads the BGE's composition, so it has to come after the checks of the response type, the name
  // and the results.
  const double baseline = detectorSignal(results.BGEProperties, responseType, constituentName);
  const PlotRun run = makePlotRun(voltage, totalLength, effectiveLength, EOFmobility, injectionZoneLength);
  // The steps inside allocate and may throw, while this function is noexcept, so they have to stay
  // within the guarded call.
  return guarded([&] {
    const EigenzonePlotData zones = makeEigenzonePlotParams(*results.eigenzones, responseType, constituentName, run);
    PlotRange range{};
    RetCode tRet = makePlotRange(zones.latestArrival, plotToTime, range);
    if (tRet != OK)
      return tRet;

    // The vector is resized rather than reserved because the workers write by index. A plot-to
    // time of 10 s gives 400 samples, the last at 9.975 s.
    Owned<Vec<EFGPair>> trace(createQORVETVec<EFGPair>(0));
    if (trace == nullptr || trace->resize(range.sampleCount) != QORVET::OK)
      return E_NO_MEMORY;
    tRet = plotZones(*trace, zones, run, baseline, threadCount);
    if (tRet != OK)
      return tRet;
    // Ownership passes to the caller here; on the earlier returns efg keeps the value it came
    // with.
    efg = trace.release();
    return OK;
  });
}

} // namespace DRIMO
} // namespace QORVET
