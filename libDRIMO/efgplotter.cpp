/*
 * Puts the exported plotting calls in front of the plotter's internals. The detector trace is
 * handed on whole to makeElectrophoregram, while the envelope search is run here: arguments and
 * results are checked, the eigenzones become plot parameters, one time range is fixed for them,
 * and the zones are searched in turn. The caller's envelope pointer is written last, so a failed
 * search leaves it as it was.
 */
#include <libDRIMO/efgplot.h>

#include <exception>
#include <sstream>

#include <libQORVETShared/containers/vecimpl.h>
#include <libQORVETShared/owned.h>

#include "internal/failurecodes.h"
#include "plotter/eigenzoneenvelope.h"
#include "plotter/eigenzoneplotparams.h"
#include "plotter/electrophoregram.h"
#include "plotter/plotrange.h"
#include "plotter/plotrun.h"
#include "plotter/slicedpass.h"
#include "tracing/drimotracing.h"

namespace QORVET {
namespace DRIMO {

namespace {

void traceEnvelope(const double velocity, const REigenzoneEnvelope &envelope) noexcept
{
  if (!tracepointIsOn(DRIMOTracing::EIGENZONE_ENVELOPES))
    return;
  // Building the text allocates, and an exception leaving this noexcept function would end the
  // process.
  try {
    std::ostringstream stream = traceStream();
    stream << "Eigenzone envelope\n"
           << "\tu = " << velocity << '\n'
           << "\tbeginsAt = " << envelope.beginsAt << '\n'
           << "\tendsAt = " << envelope.endsAt << '\n'
           << "\tHVLRMax = " << envelope.HVLRMax << '\n'
           << "\ttMax = " << envelope.tMax << '\n';
    TRACER_INSTANCE<DRIMOTracing>().log(stream.str());
  } catch (const std::exception &) {
    // Tracing is diagnostic only and must not fail the search.
  }
}

} // namespace

RetCode plotElectrophoregram(Vec<EFGPair> *&efg, const Results &results, const double voltage, const double totalLength,
                             const double effectiveLength, const double EOFmobility, const double injectionZoneLength,
                             const EFGResponseType responseType, const char *constituentName,
                             const double plotToTime) noexcept
{
  // Logged on every call, before the arguments are checked, so a refused plot shows why.
  _QORVET_TRACE(DRIMOTracing::EFG_PLOTTER_INPUT, voltage, totalLength, effectiveLength, EOFmobility,
                injectionZoneLength, responseType, constituentName, plotToTime);

  return makeElectrophoregram(efg, results, voltage, totalLength, effectiveLength, EOFmobility, injectionZoneLength,
                              responseType, constituentName, plotToTime, hardwareThreadCount());
}

RetCode findEigenzoneEnvelopes(Vec<REigenzoneEnvelope> *&envelopes, const Results &results, const double voltage,
                               const double totalLength, const double effectiveLength, const double EOFmobility,
                               const double injectionZoneLength, const double plotToTime) noexcept
{
  RetCode tRet = checkPlotArguments(voltage, totalLength, effectiveLength, EOFmobility, injectionZoneLength, false);
  if (tRet != OK)
    return tRet;
  // Has to come before the dereference below, since a zero-filled record has a null eigenzone
  // vector.
  if (!holdsPlotData(results))
    return E_INVALID_ARGUMENT;

  const Vec<REigenzone> &eigenzones = *results.eigenzones;
  // Owned frees a partly filled vector on every early return; release() passes it to the caller on
  // success.
  Owned<Vec<REigenzoneEnvelope>> found(createQORVETVec<REigenzoneEnvelope>(eigenzones.size()));
  if (found == nullptr)
    return E_NO_MEMORY;
  const PlotRun run = makePlotRun(voltage, totalLength, effectiveLength, EOFmobility, injectionZoneLength);
  // Exceptions thrown while the parameters are built become codes here, std::bad_alloc for one
  // E_NO_MEMORY.
  tRet = guarded([&] {
    // The envelopes use no heights; any signal serves.
    const EigenzonePlotData zones = makeEigenzonePlotParams(eigenzones, EFGResponseType::Conductivity, nullptr, run);
    PlotRange range{};
    const RetCode ranged = makePlotRange(zones.latestArrival, plotToTime, range);
    if (ranged != OK)
      return ranged;

    // Invalid or late zones still add an entry, keeping envelope i paired with eigenzone i: with a
    // range ending at 600 s, a zone arriving at 700 s yields (-1, -1, 0, -1).
    for (const EigenzonePlotParams &zone : zones.zones) {
      const REigenzoneEnvelope envelope = findEigenzoneEnvelope(zone, run, range.end);
      traceEnvelope(zone.velocity, envelope);
      // Qualified because push_back reports the shared library's code, whereas a bare OK here is
      // this library's own enumerator.
      if (found->push_back(envelope) != QORVET::OK)
        return E_NO_MEMORY;
    }
    return OK;
  });
  if (tRet != OK)
    return tRet;
  envelopes = found.release();
  return OK;
}

} // namespace DRIMO
} // namespace QORVET
