/*
 * Runs the electrophoregram plotter and the envelope finder on hand-made result trees whose zones
 * have known arrival times, and compares samples and envelopes with independently computed
 * numbers. The helpers plot() and envelopesOf() supply the common capillary geometry and hand back
 * raw vectors, which the tests wrap in Owned. Further tests cover how the time range is chosen,
 * reversed polarity, refused arguments, records without an evaluation and the envelope tracepoint.
 * The expected numbers depend on the shared constants, so changing a length, the voltage, the EOF
 * mobility or the injection width invalidates them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <libDRIMO/efgplot.h>
#include <libQORVETShared/owned.h>

#include "czerun.h"
#include "handmaderesults.h"
#include "tracepointscope.h"

using namespace QORVET::DRIMO;
using QORVET::Owned;
using QORVET::Vec;
using testing_support::ACETIC_ACID;
using testing_support::HandMadeResults;
using testing_support::HandMadeZone;
using testing_support::SolutionSignal;

namespace {

// 20 kV over a 0.5 m capillary (E = 40 kV/m) with the detector at 0.4 m; an EOF mobility of 50
// moves everything at 2 mm/s, so a zone of eigenmobility 0 arrives at 200 s. 1 mm injection.
constexpr double U = 20000.0;
constexpr double L_TOTAL = 0.5;
constexpr double L_DETECTOR = 0.4;
// Mobilities are in 1e-9 m^2/(V s): 50e-9 * 40000 V/m = 2e-3 m/s, and 0.4 m / 2e-3 m/s gives the
// 200 s.
constexpr double EOF_MOBILITY = 50.0;
constexpr double W = 1e-3;

// The order is conductivity, pH, concentration. The three values are far enough apart that a plot
// of the wrong signal cannot match.
constexpr SolutionSignal BGE{0.0159, 4.76, 10.0};
constexpr SolutionSignal ODD_ZONE{1.0, 9.0, 100.0}; // would stand out if it were plotted

// Only the flag at the end keeps this zone out: by its mobility it would move at (50 + 50) * 1e-9
// * 40000 = 4 mm/s and reach the detector at 100 s.
constexpr HandMadeZone INVALID_ZONE{50.0, 1.0, 0.0, ODD_ZONE, false};
// -100 * 40 kV/m = -4 mm/s against the EOF's 2 mm/s: back to the inlet.
constexpr HandMadeZone RECEDING_ZONE{-100.0, 1.0, 0.0, ODD_ZONE, true};

/*! Three zones that reach the detector, and two that do not. */
HandMadeResults threeArrivingZones()
{
  // Each zone starts with its mobility, its diffusion coefficient in 1e-9 m^2/s and its dispersion
  // term. The arrival is 0.4 m / ((mobility + 50) * 1e-9 * 40000 V/m), so a mobility of 100 gives
  // 0.4 / 0.006 = 66.667 s. The three arriving zones cover a zero, a positive and a negative
  // dispersion term.
  return HandMadeResults(BGE,
                         {
                             {0.0, 1.0, 0.0, {0.0170, 4.80, 11.0}, true},  // arrives at 200 s, no dispersion term
                             {100.0, 2.0, 0.5, {0.0150, 4.70, 9.0}, true}, // at 66.667 s, positive dispersion term
                             INVALID_ZONE,
                             {0.2, 1.5, -0.3, {0.0165, 4.90, 10.5}, true}, // at 199.203 s, negative dispersion term
                             RECEDING_ZONE,
                         });
}

// What a zone without a peak in the range reports, in the order begin, end, maximum ratio, time of
// the maximum. Plot times start at 0, so -1 cannot be mistaken for a real time.
constexpr REigenzoneEnvelope NO_ENVELOPE{-1.0, -1.0, 0.0, -1.0};

// Plots with the shared geometry. The caller owns the returned vector and has to wrap it in Owned.
// A plotToTime of 0 leaves the range to the arrivals.
Vec<EFGPair> *plot(const HandMadeResults &tree, const EFGResponseType responseType, const char *name,
                   const double plotToTime = 0.0, const double voltage = U)
{
  Vec<EFGPair> *efg = nullptr;
  // The checks here have to be EXPECT_*, because the ASSERT_* macros return without a value and do
  // not compile in a function that returns a pointer. Callers therefore test for null again before
  // they dereference.
  EXPECT_EQ(plotElectrophoregram(efg, tree.results(), voltage, L_TOTAL, L_DETECTOR, EOF_MOBILITY, W, responseType, name,
                                 plotToTime),
            OK);
  EXPECT_NE(efg, nullptr);
  return efg;
}

// Takes the same geometry and the same default range as plot(), so envelopes and trace of one tree
// can be compared. The result has one entry per zone and belongs to the caller.
Vec<REigenzoneEnvelope> *envelopesOf(const HandMadeResults &tree, const double plotToTime = 0.0,
                                     const double voltage = U)
{
  Vec<REigenzoneEnvelope> *envelopes = nullptr;
  EXPECT_EQ(
      findEigenzoneEnvelopes(envelopes, tree.results(), voltage, L_TOTAL, L_DETECTOR, EOF_MOBILITY, W, plotToTime), OK);
  EXPECT_NE(envelopes, nullptr);
  return envelopes;
}

// The times get a tolerance because they are reached by repeated steps of 0.025 s, which leaves
// rounding residues such as 199.1249999999998. The trace names the zone when one of the four
// comparisons fails.
void expectEnvelope(const REigenzoneEnvelope &actual, const REigenzoneEnvelope &expected, const char *what)
{
  SCOPED_TRACE(what);
  EXPECT_NEAR(actual.beginsAt, expected.beginsAt, 1e-9);
  EXPECT_NEAR(actual.endsAt, expected.endsAt, 1e-9);
  EXPECT_NEAR(actual.HVLRMax, expected.HVLRMax, 1e-13);
  EXPECT_NEAR(actual.tMax, expected.tMax, 1e-9);
}

} // namespace

// Expected traces and envelopes: the plotter's rules worked through with the closed form of the
// peak ratio in 80-digit arithmetic.
TEST(Electrophoregram, BaselinePlusThePeakOfEveryArrivingZone)
{
  // A sample is the BGE value plus, for each arriving zone, (zone - BGE) times the peak ratio at
  // that time. The ratio does not depend on the signal: at sample 2667 it is about 0.39975, which
  // gives 0.0159 - 0.0009 * 0.39975 = 0.01554 for the conductivity, 4.76 - 0.06 * 0.39975 =
  // 4.73602 for the pH and 10 - 0.39975 = 9.60025 for the concentration.
  struct Sample {
    size_t idx;
    double value;
  };
  struct SignalCase {
    EFGResponseType responseType;
    const char *name;
    std::vector<Sample> samples;
  };
  // 2667: the 66.667 s zone alone; 7984 (199.6 s) and 8000 (200 s): the two late zones overlap;
  // 0 and the last sample, 219.975 s: nothing but the BGE.
  const SignalCase cases[] = {
      {EFGResponseType::Conductivity,
       nullptr,
       {{0, 0.0159},
        {2667, 0.015540224876623141934},
        {7984, 0.016503566235890948827},
        {8000, 0.016701886703184851394},
        {8799, 0.0159}}},
      {EFGResponseType::pH,
       nullptr,
       {{0, 4.76},
        {2667, 4.7360149917748760493},
        {7984, 4.836343105830233118},
        {8000, 4.8234325458385407121},
        {8799, 4.76}}},
      {EFGResponseType::Concentration,
       ACETIC_ACID,
       {{0, 10.0},
        {2667, 9.6002498629146017699},
        {7984, 10.527775330887708404},
        {8000, 10.715805977617346184},
        {8799, 10.0}}},
  };

  const HandMadeResults tree = threeArrivingZones();
  for (const SignalCase &c : cases) {
    SCOPED_TRACE(static_cast<int>(c.responseType));
    const Owned<Vec<EFGPair>> efg(plot(tree, c.responseType, c.name));
    ASSERT_NE(efg, nullptr);
    // The latest zone arrives at 200 s, so the trace runs a tenth longer: 220 s.
    ASSERT_EQ(efg->size(), 8800u);
    for (const Sample &sample : c.samples) {
      EXPECT_DOUBLE_EQ(efg->at(sample.idx).time, static_cast<double>(sample.idx) * 0.025);
      // The tolerance is relative, since the signals differ in size by almost three orders of
      // magnitude.
      EXPECT_NEAR(efg->at(sample.idx).value, sample.value, 1e-12 * sample.value) << "sample " << sample.idx;
    }
  }
}

// An unknown constituent name is no error: the call returns OK and a trace of the usual length.
// The value is 0 and not the BGE's 10, so the name is really looked up.
TEST(Electrophoregram, ConstituentThatIsNowhereGivesAFlatZero)
{
  const HandMadeResults tree = threeArrivingZones();
  const Owned<Vec<EFGPair>> efg(plot(tree, EFGResponseType::Concentration, "sodium"));
  ASSERT_NE(efg, nullptr);
  ASSERT_EQ(efg->size(), 8800u);
  for (size_t idx = 0; idx < efg->size(); idx++)
    ASSERT_EQ(efg->at(idx).value, 0.0) << "sample " << idx;
}

TEST(Electrophoregram, WithoutArrivingZonesAMinuteOfBaselineAndNoEnvelopes)
{
  const HandMadeResults tree(BGE, {INVALID_ZONE, RECEDING_ZONE});

  const Owned<Vec<EFGPair>> efg(plot(tree, EFGResponseType::Conductivity, nullptr));
  ASSERT_NE(efg, nullptr);
  ASSERT_EQ(efg->size(), 2400u);
  for (size_t idx = 0; idx < efg->size(); idx++) {
    // Exact equality holds only if a time equals the index times the step. A running sum of 0.025
    // would drift away from it over 2400 samples.
    ASSERT_EQ(efg->at(idx).time, static_cast<double>(idx) * 0.025) << "sample " << idx;
    ASSERT_EQ(efg->at(idx).value, BGE.conductivity) << "sample " << idx;
  }
  EXPECT_DOUBLE_EQ(efg->back().time, 59.975);

  const Owned<Vec<REigenzoneEnvelope>> envelopes(envelopesOf(tree));
  ASSERT_NE(envelopes, nullptr);
  // Zones that never arrive still take their place in the result, so an index in the envelopes
  // matches the index of the zone.
  ASSERT_EQ(envelopes->size(), 2u);
  expectEnvelope(envelopes->at(0), NO_ENVELOPE, "invalid zone");
  expectEnvelope(envelopes->at(1), NO_ENVELOPE, "zone moving away");
}

// The cases pin down the range rule. The latest arrival is extended by a tenth, with 60 s as the
// lower limit; an arrival of 3600 s or more gives exactly 3600 s. The limit applies to the arrival
// and not to the extended range, which is why 3500 s may still grow to 3850 s. A positive plot-to
// time overrides all this: 10 s / 0.025 s = 400 samples.
TEST(Electrophoregram, RangeFollowsTheLatestArrivalUnlessGiven)
{
  struct RangeCase {
    const char *what;
    std::vector<double> mobilities; // without EOF: arrival = l / (mobility * 1e-9 * E)
    double effectiveLength;
    double plotToTime;
    size_t sampleCount;
  };
  const RangeCase cases[] = {
      {"arrival 50 s: at least a minute", {200.0}, 0.4, 0.0, 2400},
      {"arrival 100 s: 110 s", {100.0}, 0.4, 0.0, 4400},
      {"arrival 3500 s: 3850 s", {2.5}, 0.35, 0.0, 154000},
      {"arrival just below 3600 s: 3960 s", {2.5}, 0.36, 0.0, 158400},
      {"arrival 4000 s: an hour", {2.5}, 0.4, 0.0, 144000},
      {"the latest of 100 s and 4000 s", {100.0, 2.5}, 0.4, 0.0, 144000},
      {"a negative plot-to time lets the arrivals decide", {100.0}, 0.4, -5.0, 4400},
      {"given 10 s", {2.5}, 0.4, 10.0, 400},
      {"given less than one step", {2.5}, 0.4, 0.02, 0},
  };
  for (const RangeCase &c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<HandMadeZone> zones;
    for (const double mobility : c.mobilities)
      zones.push_back({mobility, 1.0, 0.0, BGE, true});
    const HandMadeResults tree(BGE, zones);

    Vec<EFGPair> *efg = nullptr;
    // Called directly because plot() fixes the detector position and the EOF mobility, and here
    // the first varies and the second is 0.
    ASSERT_EQ(plotElectrophoregram(efg, tree.results(), U, L_TOTAL, c.effectiveLength, 0.0, W,
                                   EFGResponseType::Conductivity, nullptr, c.plotToTime),
              OK);
    const Owned<Vec<EFGPair>> owned(efg);
    ASSERT_NE(efg, nullptr);
    ASSERT_EQ(efg->size(), c.sampleCount);
    // A range shorter than one step gives a valid but empty vector, on which front() and back()
    // must not be called.
    if (c.sampleCount > 0) {
      EXPECT_EQ(efg->front().time, 0.0);
      EXPECT_DOUBLE_EQ(efg->back().time, static_cast<double>(c.sampleCount - 1) * 0.025);
    }
  }
}

TEST(Electrophoregram, EnvelopeOfEveryZoneInZoneOrder)
{
  const HandMadeResults tree = threeArrivingZones();
  const Owned<Vec<REigenzoneEnvelope>> envelopes(envelopesOf(tree));
  ASSERT_NE(envelopes, nullptr);
  ASSERT_EQ(envelopes->size(), 5u);
  // No dispersion term: the maximum at the arrival, erf(w / (4 sqrt(D t))) at t = 200 s.
  expectEnvelope(envelopes->at(0), {199.1249999999998, 200.9000000000002, 0.57080469955965079705, 200.0},
                 "zone without dispersion term");
  // Arrival at 66.667 s; the maximum is sought earlier, in steps of 0.025 s.
  expectEnvelope(envelopes->at(1), {66.3416666666666, 66.91666666666673, 0.64684864118678235516, 66.54166666666664},
                 "positive dispersion term");
  expectEnvelope(envelopes->at(2), NO_ENVELOPE, "invalid zone");
  // Arrival at 199.203 s; the maximum is sought later.
  expectEnvelope(envelopes->at(3), {198.3031872509958, 200.45318725099628, 0.466897284853208936, 199.6781872509961},
                 "negative dispersion term");
  expectEnvelope(envelopes->at(4), NO_ENVELOPE, "zone moving away");
}

TEST(Electrophoregram, ZoneArrivingAfterTheRangeShowsOnlyInTheTrace)
{
  // Arrives at 200 s, but diffuses so fast (1e-7 m^2/s) that its front reaches the detector early.
  const HandMadeResults tree(BGE, {{0.0, 100.0, 0.0, {0.0170, 4.80, 11.0}, true}});

  // The range ends at 195 s, before the arrival at 200 s, and that alone decides that there is no
  // envelope.
  const Owned<Vec<REigenzoneEnvelope>> envelopes(envelopesOf(tree, 195.0));
  ASSERT_NE(envelopes, nullptr);
  ASSERT_EQ(envelopes->size(), 1u);
  expectEnvelope(envelopes->at(0), NO_ENVELOPE, "zone beyond 195 s");

  const Owned<Vec<EFGPair>> efg(plot(tree, EFGResponseType::Conductivity, nullptr, 195.0));
  ASSERT_NE(efg, nullptr);
  ASSERT_EQ(efg->size(), 7800u);
  // The trace sums the zone regardless of its arrival: the last sample, at 194.975 s, already lies
  // about 1.9e-5 above the baseline of 0.0159.
  EXPECT_NEAR(efg->back().value, 0.015919279377060210459, 1e-15);
}

TEST(Electrophoregram, ReversedPolarityReversesTheField)
{
  // At -40 kV/m the EOF runs back to the inlet at 2 mm/s; only a zone that migrates forwards
  // faster than that arrives: -100 * -40 kV/m = 4 mm/s, so at 200 s, like a zone of mobility 0
  // under the normal polarity.
  const HandMadeResults tree(BGE, {
                                      {-100.0, 1.0, 0.0, {0.0170, 4.80, 11.0}, true},
                                      {100.0, 1.0, 0.0, ODD_ZONE, true},
                                      {0.0, 1.0, 0.0, ODD_ZONE, true},
                                  });
  const Owned<Vec<REigenzoneEnvelope>> envelopes(envelopesOf(tree, 0.0, -U));
  ASSERT_NE(envelopes, nullptr);
  ASSERT_EQ(envelopes->size(), 3u);
  expectEnvelope(envelopes->at(0), {199.1249999999998, 200.9000000000002, 0.57080469955965079705, 200.0},
                 "zone migrating against the EOF");
  expectEnvelope(envelopes->at(1), NO_ENVELOPE, "zone migrating with the EOF");
  expectEnvelope(envelopes->at(2), NO_ENVELOPE, "zone carried by the EOF alone");

  const Owned<Vec<EFGPair>> efg(plot(tree, EFGResponseType::Conductivity, nullptr, 0.0, -U));
  ASSERT_NE(efg, nullptr);
  ASSERT_EQ(efg->size(), 8800u);
  // Sample 8000 is 200 s, the peak of the only arriving zone: 0.0159 + (0.0170 - 0.0159) * 0.5708
  // = 0.016528. Either of the other two zones would add a share of a conductivity of 1.0 and be
  // noticed at once.
  EXPECT_NEAR(efg->at(8000).value, 0.0159 + 0.0011 * 0.57080469955965079705, 1e-15);
}

TEST(Electrophoregram, RefusedArgumentsHandOutNothing)
{
  constexpr double INF = std::numeric_limits<double>::infinity();
  constexpr double NaN = std::numeric_limits<double>::quiet_NaN();
  // Both functions have to give the same code for the same arguments. Rows with two faults fix the
  // order of the checks: the capillary comes before the detector position, and that before the
  // injection zone.
  struct ArgumentCase {
    const char *what;
    double totalLength;
    double effectiveLength;
    double injectionZoneLength;
    double plotToTime;
    RetCode expected;
    // These two come last and have defaults, so that only the rows that test them need to name
    // them.
    double voltage = U;
    double EOFmobility = EOF_MOBILITY;
  };
  const ArgumentCase cases[] = {
      {"no capillary", 0.0, 0.4, W, 0.0, E_INVALID_CAPILLARY},
      {"negative capillary, also no zone", -0.5, 0.4, 0.0, 0.0, E_INVALID_CAPILLARY},
      {"detector beyond the outlet", 0.5, 0.6, W, 0.0, E_INVALID_DETECTOR_POSITION},
      {"detector at the inlet", 0.5, 0.0, W, 0.0, E_INVALID_DETECTOR_POSITION},
      {"detector before the inlet, also no zone", 0.5, -0.1, 0.0, 0.0, E_INVALID_DETECTOR_POSITION},
      {"no injection zone", 0.5, 0.4, 0.0, 0.0, E_INVALID_ARGUMENT},
      {"negative injection zone", 0.5, 0.4, -W, 0.0, E_INVALID_ARGUMENT},
      {"endless plot", 0.5, 0.4, W, INF, E_DATA_TOO_LARGE},
      {"plot of 1e300 s", 0.5, 0.4, W, 1e300, E_DATA_TOO_LARGE},
      {"plot of 6e7 s, 2.4e9 samples", 0.5, 0.4, W, 6e7, E_DATA_TOO_LARGE},
      {"detector at the outlet", 0.5, 0.5, W, 0.0, OK},
      // NaN fails every comparison, so it must not pass as a length above 0.
      {"NaN capillary", NaN, 0.4, W, 0.0, E_INVALID_CAPILLARY},
      {"endless capillary", INF, 0.4, W, 0.0, E_INVALID_CAPILLARY},
      {"NaN detector position", 0.5, NaN, W, 0.0, E_INVALID_DETECTOR_POSITION},
      {"NaN injection zone", 0.5, 0.4, NaN, 0.0, E_INVALID_ARGUMENT},
      {"endless injection zone", 0.5, 0.4, INF, 0.0, E_INVALID_ARGUMENT},
      {"NaN voltage", 0.5, 0.4, W, 0.0, E_INVALID_ARGUMENT, NaN},
      {"infinite voltage", 0.5, 0.4, W, 0.0, E_INVALID_ARGUMENT, INF},
      {"infinite reversed voltage", 0.5, 0.4, W, 0.0, E_INVALID_ARGUMENT, -INF},
      {"NaN EOF mobility", 0.5, 0.4, W, 0.0, E_INVALID_ARGUMENT, U, NaN},
      {"infinite EOF mobility", 0.5, 0.4, W, 0.0, E_INVALID_ARGUMENT, U, INF},
      // At 0.05 V the zones spread over a range this long, and the envelope walks once took
      // minutes of 0.025 s steps on the caller's thread.
      {"plot of 5.3e7 s at 0.05 V", 0.5, 0.4, W, 5.3e7, E_DATA_TOO_LARGE, 0.05},
      {"plot of one day and one sample", 0.5, 0.4, W, 86400.025, E_DATA_TOO_LARGE},
      {"plot of one day", 0.5, 0.4, W, 86400.0, OK},
  };

  const HandMadeResults tree = threeArrivingZones();
  for (const ArgumentCase &c : cases) {
    SCOPED_TRACE(c.what);
    Vec<EFGPair> *efg = nullptr;
    // The name is null on purpose: the pH needs no constituent, so the row's own arguments decide
    // the outcome.
    EXPECT_EQ(plotElectrophoregram(efg, tree.results(), c.voltage, c.totalLength, c.effectiveLength, c.EOFmobility,
                                   c.injectionZoneLength, EFGResponseType::pH, nullptr, c.plotToTime),
              c.expected);
    Vec<REigenzoneEnvelope> *envelopes = nullptr;
    EXPECT_EQ(findEigenzoneEnvelopes(envelopes, tree.results(), c.voltage, c.totalLength, c.effectiveLength,
                                     c.EOFmobility, c.injectionZoneLength, c.plotToTime),
              c.expected);
    // The output pointer is set exactly when the call returns OK. A caller may thus wrap it in
    // Owned whatever the result, as is done below with null for the refused rows.
    EXPECT_EQ(efg == nullptr, c.expected != OK);
    EXPECT_EQ(envelopes == nullptr, c.expected != OK);
    const Owned<Vec<EFGPair>> ownedEfg(efg);
    const Owned<Vec<REigenzoneEnvelope>> ownedEnvelopes(envelopes);
  }

  const auto plotOf = [&tree](const EFGResponseType responseType, const char *name) {
    Vec<EFGPair> *efg = nullptr;
    const RetCode tRet =
        plotElectrophoregram(efg, tree.results(), U, 0.5, 0.4, EOF_MOBILITY, W, responseType, name, 0.0);
    EXPECT_EQ(efg == nullptr, tRet != OK);
    const Owned<Vec<EFGPair>> owned(efg);
    return tRet;
  };
  // Only the concentration needs a name. Unlike an unknown name, which plots as zero, a missing
  // one is refused.
  EXPECT_EQ(plotOf(EFGResponseType::Concentration, nullptr), E_INVALID_ARGUMENT);
  // The name is valid here, so the error can only come from the response type, which is outside
  // the enumeration.
  EXPECT_EQ(plotOf(static_cast<EFGResponseType>(3), ACETIC_ACID), E_INTERNAL_ERROR);
}

// Records that hold no evaluation: zero-filled, and the one an evaluation leaves when its BGE
// cannot be solved (1e300 mmol/L overflows the solver), whose members are released.
TEST(Electrophoregram, RecordsWithoutAnEvaluationAreRefused)
{
  // The failed run has to stay alive until the end of the test, because the table below refers to
  // its results and does not copy them.
  cze_testing::CZERun failed({cze_testing::tris(), cze_testing::aceticAcidRounded()}, {});
  ASSERT_EQ(failed.evaluate({{"Tris", 20.0}, {"acetic acid", 1e300}}, {}), E_CANNOT_SOLVE_BGE);
  const Results zeroFilled{};
  const struct {
    const char *what;
    const Results &results;
  } records[] = {{"zero-filled", zeroFilled}, {"BGE not solved", failed.results}};

  for (const auto &record : records) {
    // Each response type is tried, since they read different members of the record and none of
    // them may be reached when there is no evaluation.
    for (const EFGResponseType responseType :
         {EFGResponseType::Conductivity, EFGResponseType::Concentration, EFGResponseType::pH}) {
      Vec<EFGPair> *efg = nullptr;
      EXPECT_EQ(plotElectrophoregram(efg, record.results, U, L_TOTAL, L_DETECTOR, EOF_MOBILITY, W, responseType,
                                     ACETIC_ACID, 0.0),
                E_INVALID_ARGUMENT)
          << record.what << ", response " << static_cast<int>(responseType);
      EXPECT_EQ(efg, nullptr);
    }
    Vec<REigenzoneEnvelope> *envelopes = nullptr;
    EXPECT_EQ(findEigenzoneEnvelopes(envelopes, record.results, U, L_TOTAL, L_DETECTOR, EOF_MOBILITY, W, 0.0),
              E_INVALID_ARGUMENT)
        << record.what;
    EXPECT_EQ(envelopes, nullptr);
  }
}

TEST(Electrophoregram, EnvelopeTracepointLogsEveryZone)
{
  const HandMadeResults tree(BGE, {{100.0, 2.0, 0.5, {0.0150, 4.70, 9.0}, true}, INVALID_ZONE});
  // The scope has to exist before the envelopes are computed, as the log is written during that
  // call.
  tracing_testing::TracepointScope tracepoints({DRIMOTracing::EIGENZONE_ENVELOPES});
  const Owned<Vec<REigenzoneEnvelope>> envelopes(envelopesOf(tree));
  tracepoints.setAllEnabled(false);

  // The logged u is the zone's own velocity without the EOF: 100e-9 * 40000 = 0.004 m/s. Numbers
  // appear with six significant digits, so 66.341666... reads 66.3417. The invalid zone is logged
  // too, with the values of NO_ENVELOPE.
  EXPECT_EQ(tracepoints.takeLog(), "Eigenzone envelope\n"
                                   "\tu = 0.004\n"
                                   "\tbeginsAt = 66.3417\n"
                                   "\tendsAt = 66.9167\n"
                                   "\tHVLRMax = 0.646849\n"
                                   "\ttMax = 66.5417\n"
                                   "\n"
                                   "Eigenzone envelope\n"
                                   "\tu = 0\n"
                                   "\tbeginsAt = -1\n"
                                   "\tendsAt = -1\n"
                                   "\tHVLRMax = 0\n"
                                   "\ttMax = -1\n"
                                   "\n");
}
