#include <gtest/gtest.h>

#include "czesystem.h"

using namespace QORVET::DRIMO;

// Until the model is built, its entry points refuse honestly instead of handing out anything.
TEST(CZESystem, EntryPointsOfTheModelReportNotImplemented)
{
  CZESystem *system = reinterpret_cast<CZESystem *>(0x1);
  EXPECT_EQ(makeCZESystem(nullptr, nullptr, system), E_NOT_IMPLEMENTED);
  EXPECT_EQ(system, reinterpret_cast<CZESystem *>(0x1));
  releaseCZESystem(nullptr);
}
