#include <gtest/gtest.h>

#include "czesystem.h"
#include "efgplot.h"

using namespace QORVET::DRIMO;
using QORVET::Vec;

// Until the model is built, its entry points refuse honestly instead of handing out anything.
TEST(CZESystem, EntryPointsOfTheModelReportNotImplemented)
{
  CZESystem *system = reinterpret_cast<CZESystem *>(0x1);
  EXPECT_EQ(makeCZESystem(nullptr, nullptr, system), E_NOT_IMPLEMENTED);
  EXPECT_EQ(system, reinterpret_cast<CZESystem *>(0x1));
  releaseCZESystem(nullptr);

  const Results results{};
  Vec<REigenzoneEnvelope> *envelopes = nullptr;
  EXPECT_EQ(findEigenzoneEnvelopes(envelopes, results, 20000.0, 0.5, 0.4, 0.0, 1e-3, 0.0), E_NOT_IMPLEMENTED);
  EXPECT_EQ(envelopes, nullptr);
}
