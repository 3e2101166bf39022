// Every allocation of the model's exported functions and of its CZE system's operations is made
// to fail in turn, by running out of memory and by a size beyond a container's limit. Memory
// running out is E_NO_MEMORY and a size beyond a limit E_DATA_TOO_LARGE, unless a step reports
// the failure as its own (the BGE that cannot be solved, an eigenzone left invalid) or calls a
// library that counts every failure as memory; the functions that make objects give null.
// Nothing ends the process, and the sanitizer build shows that every path frees what it made.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include <libDRIMO/efgplot.h>
#include <libDRIMO/tracepoints.h>
#include <libQORVETShared/owned.h>

#include "czerun.h"
#include "failingallocator.h"

using namespace QORVET::DRIMO;
using namespace cze_testing;
using QORVET::Owned;
using testing_support::AllocationFailure;

namespace {

constexpr double VOLTAGE = 20000.0;
constexpr double L_TOTAL = 0.5;
constexpr double L_DETECTOR = 0.4;
constexpr double INJECTION_ZONE = 1e-3;

// An evaluation allocates in the thousands; every 97th allocation (a prime, so that the failures
// fall at every place of the repeating steps) is made to fail.
constexpr size_t EVALUATION_STRIDE = 97;

/*! One operation at the library boundary; it frees what it made. */
struct Boundary {
  std::string name;
  std::function<RetCode()> run;
  size_t stride = 1;
};

class ModelBoundaryFailure : public ::testing::TestWithParam<AllocationFailure> {
protected:
  /*! A BGE of sodium acetate with formic acid as the analyte, made and filled. */
  ModelBoundaryFailure() : m_run({sodium(), aceticAcidRounded()}, {formicAcid()})
  {
    EXPECT_EQ(m_run.madeCode, OK);
    m_run.fill(BGE, SAMPLE);
  }

  void expectEveryFailureReported(const Boundary &boundary) const
  {
    SCOPED_TRACE(boundary.name);
    const RetCode direct = GetParam() == AllocationFailure::OutOfMemory ? E_NO_MEMORY : E_DATA_TOO_LARGE;
    // A step that reports the failure as its own, or a library that counts it as memory.
    const std::set<RetCode> reportedOtherwise = {E_NO_MEMORY, E_CANNOT_SOLVE_BGE, E_PARTIAL_EIGENZONES};
    size_t directly = 0;
    const size_t failures = testing_support::failEachAllocationInTurn(
        boundary.run,
        [&](const RetCode code, const bool failed) {
          // A failed reservation that a later growth makes up for leaves nothing to report.
          if (code == OK)
            return;
          EXPECT_TRUE(failed);
          EXPECT_TRUE(code == direct || reportedOtherwise.count(code) > 0) << DRIMOerrorToString(code);
          directly += code == direct;
        },
        GetParam(), boundary.stride);
    EXPECT_GT(failures, 0u);
    EXPECT_GT(directly, 0u);
  }

  static inline const Doses BGE = {{"Na", 10.0}, {"acetic acid", 20.0}};
  static inline const Doses SAMPLE = {{"Na", 10.0}, {"acetic acid", 20.0}, {"formic acid", 1.0}};

  CZERun m_run;
};

TEST_P(ModelBoundaryFailure, EveryBoundaryReportsTheFailure)
{
  const Inputs inputs = makeInputs({sodium(), aceticAcidRounded()}, {formicAcid()});
  ASSERT_EQ(m_run.evaluate(), OK);
  const Results &results = m_run.results;

  const std::vector<Boundary> boundaries = {
      {"makeCZESystem",
       [&inputs] {
         CZESystem *made = nullptr;
         const RetCode tRet = makeCZESystem(inputs.bge.get(), inputs.full.get(), made);
         EXPECT_EQ(made == nullptr, tRet != OK);
         releaseCZESystem(made);
         return tRet;
       }},
      {"CZESystem::makeAnalyticalConcentrationsMaps",
       [this] {
         QORVET::MutSKMap<double> *bge = nullptr;
         QORVET::MutSKMap<double> *full = nullptr;
         const RetCode tRet = m_run.system->makeAnalyticalConcentrationsMaps(bge, full);
         EXPECT_EQ(bge == nullptr, tRet != OK);
         EXPECT_EQ(full == nullptr, tRet != OK);
         if (tRet == OK) {
           bge->destroy();
           full->destroy();
         }
         return tRet;
       }},
      {"CZESystem::evaluate",
       [this] {
         Results evaluated{};
         const RetCode tRet = m_run.system->evaluate(m_run.acBGE, m_run.acFull, 0, evaluated);
         releaseResults(evaluated);
         return tRet;
       },
       EVALUATION_STRIDE},
      {"plotElectrophoregram",
       [&results] {
         QORVET::Vec<EFGPair> *efg = nullptr;
         const RetCode tRet = plotElectrophoregram(efg, results, VOLTAGE, L_TOTAL, L_DETECTOR, 0.0, INJECTION_ZONE,
                                                   EFGResponseType::Conductivity, nullptr, 0.0);
         EXPECT_EQ(efg == nullptr, tRet != OK);
         if (efg != nullptr)
           efg->destroy();
         return tRet;
       }},
      {"findEigenzoneEnvelopes",
       [&results] {
         QORVET::Vec<REigenzoneEnvelope> *envelopes = nullptr;
         const RetCode tRet =
             findEigenzoneEnvelopes(envelopes, results, VOLTAGE, L_TOTAL, L_DETECTOR, 0.0, INJECTION_ZONE, 0.0);
         EXPECT_EQ(envelopes == nullptr, tRet != OK);
         if (envelopes != nullptr)
           envelopes->destroy();
         return tRet;
       }},
  };
  for (const Boundary &boundary : boundaries)
    expectEveryFailureReported(boundary);
}

TEST_P(ModelBoundaryFailure, TraceFunctionsGiveNull)
{
  const size_t traceFailures = testing_support::failEachAllocationInTurn(
      [] { return Owned<QORVET::FixedString>(trace(false)); },
      [](const Owned<QORVET::FixedString> &log, const bool failed) { EXPECT_EQ(log == nullptr, failed); }, GetParam());
  EXPECT_GT(traceFailures, 0u);

  const auto destroyInfos = [](const QORVET::Vec<TracepointInfo> *infos) {
    for (size_t idx = 0; idx < infos->size(); idx++)
      infos->at(idx).description->destroy();
    infos->destroy();
  };
  const size_t infoFailures = testing_support::failEachAllocationInTurn(
      [] { return tracepointInfo(); },
      [&](const QORVET::Vec<TracepointInfo> *infos, const bool failed) {
        // A failed reservation of the list is made up for as it grows.
        if (infos == nullptr) {
          EXPECT_TRUE(failed);
          return;
        }
        EXPECT_EQ(infos->size(), 43u);
        destroyInfos(infos);
      },
      GetParam());
  EXPECT_GT(infoFailures, 0u);
}

INSTANTIATE_TEST_SUITE_P(AnyAllocation, ModelBoundaryFailure,
                         ::testing::Values(AllocationFailure::OutOfMemory, AllocationFailure::SizeLimit));

} // namespace
