/*
 * Tests processor feature detection in two ways. The live functions are compared with the
 * compiler's own detection and with each other across threads, while the decoding functions get
 * hand-made register readouts, so their results don't depend on the machine running the test. The
 * readout tests start from a processor with every flag set and then take away one precondition at
 * a time.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <future>
#include <vector>

#include <libQORVETShared/cpufeatures.h>
#include <libQORVETShared/owned.h>

#include "internal/cpuidreadout.h"

using namespace QORVET;

namespace {

// Compares the whole object, so a flag added to CPUSIMD takes part without a change here.
bool sameFlags(const CPUSIMD &a, const CPUSIMD &b) { return std::memcmp(&a, &b, sizeof(CPUSIMD)) == 0; }

CpuIdReadout fullyFeaturedProcessor()
{
  // Bit positions follow the CPUID layout. In xcr0, 0xE6 sets bits 1 and 2 for SSE and AVX state
  // and bits 5 to 7 for AVX-512 state.
  CpuIdReadout r;
  r.highestBasicLeaf = 7;
  r.leaf1Edx = 1u << 26;
  r.leaf1Ecx = (1u << 0) | (1u << 9) | (1u << 12) | (1u << 19) | (1u << 20) | (1u << 27) | (1u << 28);
  r.leaf7Ebx = (1u << 5) | (1u << 16);
  r.xcr0 = 0xE6;
  return r;
}

} // namespace

#if defined(__x86_64__) || defined(__i386__)
TEST(CpuFeatures, AgreesWithTheCompilersDetection)
{
  __builtin_cpu_init();
  const CPUSIMD simd = cpuSupportedSIMD();
  // The builtin returns some nonzero integer for a supported feature, not necessarily 1, so it is
  // reduced to a truth value before comparing.
  EXPECT_EQ(simd.SSE2, __builtin_cpu_supports("sse2") != 0);
  EXPECT_EQ(simd.AVX, __builtin_cpu_supports("avx") != 0);
  EXPECT_EQ(simd.AVX2, __builtin_cpu_supports("avx2") != 0);
  EXPECT_EQ(simd.FMA3, __builtin_cpu_supports("fma") != 0);
  EXPECT_EQ(simd.AVX512, __builtin_cpu_supports("avx512f") != 0);
  EXPECT_EQ(simd.SSE42, __builtin_cpu_supports("sse4.2") != 0);
}
#endif

TEST(CpuFeatures, ConcurrentFirstCallsAgree)
{
  // The async launch policy keeps the eight calls from being deferred until get(), so they can
  // overlap with each other and with the call below.
  std::vector<std::future<CPUSIMD>> calls;
  for (int i = 0; i < 8; i++)
    calls.push_back(std::async(std::launch::async, [] { return cpuSupportedSIMD(); }));
  const CPUSIMD reference = cpuSupportedSIMD();
  for (auto &call : calls)
    EXPECT_TRUE(sameFlags(call.get(), reference));

  const Owned<FixedString> name(cpuIdentifier());
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->length(), std::strlen(name->c_str()));
}

TEST(CpuFeatures, DecodesEverySetFlag)
{
  const CPUSIMD simd = decodeSupportedSIMD(fullyFeaturedProcessor());
  EXPECT_TRUE(simd.SSE2 && simd.SSE3 && simd.SSSE3 && simd.SSE41 && simd.SSE42);
  EXPECT_TRUE(simd.AVX && simd.AVX2 && simd.AVX512 && simd.FMA3);
}

TEST(CpuFeatures, WithoutOperatingSystemStateSavingNothingIsSupported)
{
  CpuIdReadout r = fullyFeaturedProcessor();
  // The SSE bits stay set in the readout, yet with bit 27 cleared even SSE2 must be reported as
  // missing.
  r.leaf1Ecx &= ~(1u << 27);
  EXPECT_TRUE(sameFlags(decodeSupportedSIMD(r), CPUSIMD{}));

  // SSE state saved but not AVX state: only the SSE family remains.
  r = fullyFeaturedProcessor();
  r.xcr0 = 0x2;
  const CPUSIMD sseOnly = decodeSupportedSIMD(r);
  EXPECT_TRUE(sseOnly.SSE2 && sseOnly.SSE42);
  EXPECT_FALSE(sseOnly.AVX || sseOnly.AVX2 || sseOnly.FMA3 || sseOnly.AVX512);

  r = fullyFeaturedProcessor();
  // The registers of leaves 1 and 7 are still filled in, but must be ignored when the highest leaf
  // is 0.
  r.highestBasicLeaf = 0;
  EXPECT_TRUE(sameFlags(decodeSupportedSIMD(r), CPUSIMD{}));
}

TEST(CpuFeatures, BrandString)
{
  CpuIdReadout r;
  // The brand text spans leaves 0x80000002 to 0x80000004, so a maximum of 0x80000003 is one too
  // low and gives an empty string.
  r.highestExtendedLeaf = 0x80000003u;
  r.brand[0] = 0x20202020u; // would be blanks, but the brand leaves are missing
  EXPECT_EQ(decodeBrandString(r), "");

  r.highestExtendedLeaf = 0x80000008u;
  const char text[] = "  Zen CPU";
  // The copy includes the terminating zero, which ends the text; its leading blanks must be kept.
  std::memcpy(r.brand, text, sizeof(text));
  EXPECT_EQ(decodeBrandString(r), "  Zen CPU");
}
