// Every allocation of the container operations is made to fail in turn, by running out of memory
// and by a size beyond a container's limit: growth reports both as E_NO_MEMORY and leaves the
// vector as it was, a factory gives null, and nothing ends the process.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/owned.h>
#include <libQORVETShared/vec.h>

#include "failingallocator.h"

using namespace QORVET;
using testing_support::AllocationFailure;
using testing_support::failAllocation;
using testing_support::stopFailingAllocations;

namespace {

using OwnedVec = Owned<RealVec>;

std::vector<double> contents(const RealVec &vec)
{
  return std::vector<double>(vec.cdata(), vec.cdata() + vec.size());
}

/*! {1, 2, 3} with no room for a fourth element, so that every growth allocates. */
OwnedVec fullVector()
{
  OwnedVec vec(createRealVec(3));
  for (const double v : {1.0, 2.0, 3.0})
    EXPECT_EQ(vec->push_back(v), OK);
  return vec;
}

struct Growth {
  const char *name;
  RetCode (*grow)(RealVec &vec);
};

const Growth GROWTHS[] = {
  {"push_back", [](RealVec &vec) { return vec.push_back(4); }},
  {"push_front", [](RealVec &vec) { return vec.push_front(0); }},
  {"reserve", [](RealVec &vec) { return vec.reserve(10); }},
  {"resize", [](RealVec &vec) { return vec.resize(10); }},
  {"append_vector of itself", [](RealVec &vec) { return vec.append_vector(&vec); }},
};

// Longer than the text a standard string keeps without allocating.
constexpr const char *LONG_TEXT = "a text long enough to be stored on the heap";

class ContainerFailure : public ::testing::TestWithParam<AllocationFailure> {
protected:
  template <typename Run, typename Check>
  size_t failEachAllocationInTurn(Run run, Check check) const
  {
    return testing_support::failEachAllocationInTurn(run, check, GetParam());
  }
};

} // namespace

TEST_P(ContainerFailure, GrowthFailsWithNoMemoryAndLeavesTheVector)
{
  for (const Growth &growth : GROWTHS) {
    SCOPED_TRACE(growth.name);
    size_t failures = 0;
    for (;; ++failures) {
      const OwnedVec vec = fullVector();
      failAllocation(failures, GetParam());
      const RetCode code = growth.grow(*vec);
      if (!stopFailingAllocations()) {
        EXPECT_EQ(code, OK);
        break;
      }
      EXPECT_EQ(code, E_NO_MEMORY);
      EXPECT_EQ(contents(*vec), (std::vector<double>{1, 2, 3}));
    }
    EXPECT_GT(failures, 0u);
  }
}

TEST_P(ContainerFailure, FactoriesGiveNull)
{
  const size_t stringFailures = failEachAllocationInTurn(
    [] { return Owned<FixedString>(createFixedString(LONG_TEXT)); },
    [](const Owned<FixedString> &text, const bool failed) {
      if (failed) {
        EXPECT_EQ(text, nullptr);
      } else {
        EXPECT_EQ(std::strcmp(text->c_str(), LONG_TEXT), 0);
      }
    });
  EXPECT_EQ(stringFailures, 2u); // the text, then the object

  const OwnedVec vec = fullVector();
  const auto copiesAllOrNothing = [](const OwnedVec &copy, const bool failed) {
    if (failed) {
      EXPECT_EQ(copy, nullptr);
    } else {
      EXPECT_EQ(contents(*copy), (std::vector<double>{1, 2, 3}));
    }
  };
  EXPECT_GT(failEachAllocationInTurn([&vec] { return OwnedVec(vec->duplicate()); }, copiesAllOrNothing), 0u);
  EXPECT_GT(failEachAllocationInTurn([&vec] { return OwnedVec(vec->slice(0, 2)); }, copiesAllOrNothing), 0u);

  // A reservation that fails still yields the empty vector; only the object itself is essential.
  const size_t reservedFailures =
    failEachAllocationInTurn([] { return OwnedVec(createRealVec(100)); }, [](const OwnedVec &made, const bool failed) {
      if (made != nullptr) {
        EXPECT_EQ(made->size(), 0u);
      } else {
        EXPECT_TRUE(failed);
      }
    });
  EXPECT_EQ(reservedFailures, 2u);
}

INSTANTIATE_TEST_SUITE_P(AnyAllocation, ContainerFailure,
                         ::testing::Values(AllocationFailure::OutOfMemory, AllocationFailure::SizeLimit));
