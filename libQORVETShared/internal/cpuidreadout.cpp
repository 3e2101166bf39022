/*
 * Gathers the raw CPUID words that the header's decoders turn into SIMD flags and a brand string.
 * A group of leaves beyond the reported maximum is skipped and keeps its zeros, which decode as
 * absent.
 */
#include "internal/cpuidreadout.h"

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#endif

namespace QORVET {

#if defined(__x86_64__) || defined(__i386__)

static uint64_t readXcr0() noexcept
{
  uint32_t eax = 0;
  uint32_t edx = 0;
  // xgetbv with ECX = 0; encoded as bytes so no -mxsave is needed.
  __asm__ volatile(".byte 0x0f, 0x01, 0xd0" : "=a"(eax), "=d"(edx) : "c"(0));
  return (static_cast<uint64_t>(edx) << 32) | eax;
}

CpuIdReadout readCpuId() noexcept
{
  CpuIdReadout r;
  unsigned int eax = 0, ebx = 0, ecx = 0, edx = 0;

  r.highestBasicLeaf = __get_cpuid_max(0, nullptr);
  if (r.highestBasicLeaf == 0)
    return r;

  __get_cpuid_count(1, 0, &eax, &ebx, &ecx, &edx);
  r.leaf1Ecx = ecx;
  r.leaf1Edx = edx;
  // Leaf 7 exists only when the highest basic leaf reaches it.
  if (r.highestBasicLeaf >= 7) {
    __get_cpuid_count(7, 0, &eax, &ebx, &ecx, &edx);
    r.leaf7Ebx = ebx;
  }
  // Bit 27 is OSXSAVE; without it xgetbv raises an invalid-opcode fault, so this test must come
  // first.
  if (bitSet(r.leaf1Ecx, 27))
    r.xcr0 = readXcr0();

  r.highestExtendedLeaf = __get_cpuid_max(0x80000000u, nullptr);
  if (r.highestExtendedLeaf >= 0x80000004u) {
    for (unsigned leaf = 0; leaf < 3; leaf++) {
      __get_cpuid(0x80000002u + leaf, &eax, &ebx, &ecx, &edx);
      // Register order is text order: leaf 0x80000003 (index 1) fills words 4 to 7, bytes 16 to
      // 31.
      r.brand[4 * leaf + 0] = eax;
      r.brand[4 * leaf + 1] = ebx;
      r.brand[4 * leaf + 2] = ecx;
      r.brand[4 * leaf + 3] = edx;
    }
  }
  return r;
}

#else

CpuIdReadout readCpuId() noexcept { return CpuIdReadout{}; }

#endif

} // namespace QORVET
