/*
 * Checks how CPU feature flags map to an instruction set, first on made-up flag sets with fixed
 * expectations, then on the flags of the machine running the test.
 */
#include <gtest/gtest.h>

#include "detectinstructionset.h"

using namespace QORVET;
using namespace QORVET::KELB;

namespace {

CPUSIMD allFlags() { return {true, true, true, true, true, true, true, true, true}; }

} // namespace

TEST(DetectInstructionSet, WidestSupportedKernels)
{
  struct Row {
    const char *what;
    CPUSIMD simd;
    InstructionSet expected;
  };
  std::vector<Row> table = {{"every flag", allFlags(), FMA3}};

  CPUSIMD noFma = allFlags();
  noFma.FMA3 = false;
  table.push_back({"no FMA3", noFma, AVX});
  // FMA3 stays set here, yet AVX is expected: the FMA3 kernels need AVX2 as well.
  CPUSIMD noAvx2 = allFlags();
  noAvx2.AVX2 = false;
  table.push_back({"no AVX2", noAvx2, AVX});
  // AVX2 and FMA3 stay set, but a missing narrower extension still drops the choice to SSE2.
  CPUSIMD noSsse3 = allFlags();
  noSsse3.SSSE3 = false;
  table.push_back({"no SSSE3", noSsse3, SSE2});
  CPUSIMD noSse42 = allFlags();
  noSse42.SSE42 = false;
  table.push_back({"no SSE4.2", noSse42, SSE2});
  CPUSIMD onlySse2{};
  onlySse2.SSE2 = true;
  table.push_back({"only SSE2", onlySse2, SSE2});
  // Clearing these two must not lower the choice.
  CPUSIMD noSse3Avx512 = allFlags();
  noSse3Avx512.SSE3 = false;
  noSse3Avx512.AVX512 = false;
  table.push_back({"without SSE3 and AVX512", noSse3Avx512, FMA3});
  table.push_back({"no flag", CPUSIMD{}, GENERIC});

  for (const Row &row : table)
    EXPECT_EQ(instructionSetFor(row.simd), row.expected) << row.what;
}

TEST(DetectInstructionSet, ReadsThisProcessor)
{
  // Compares two paths instead of naming a set, so the expectation does not depend on the
  // processor.
  EXPECT_EQ(detectInstructionSet(), instructionSetFor(cpuSupportedSIMD()));
}
