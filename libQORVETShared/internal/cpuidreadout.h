#ifndef QORVET_INTERNAL_CPUIDREADOUT_H
#define QORVET_INTERNAL_CPUIDREADOUT_H

#include <cstdint>
#include <string>

#include <libQORVETShared/cpufeatures.h>

namespace QORVET {

/*! The processor identification registers that the SIMD flags and the brand string come from. */
struct CpuIdReadout {
  uint32_t highestBasicLeaf = 0;
  uint32_t leaf1Ecx = 0;
  uint32_t leaf1Edx = 0;
  uint32_t leaf7Ebx = 0;
  uint64_t xcr0 = 0;              /*!< extended control register 0; read only with OSXSAVE */
  uint32_t highestExtendedLeaf = 0;
  uint32_t brand[12] = {};        /*!< EAX, EBX, ECX, EDX of leaves 0x80000002-0x80000004 */
};

/*! Reads the registers of this processor; everything stays 0 where there is no CPUID. */
CpuIdReadout readCpuId() noexcept;

inline bool bitSet(const uint64_t reg, const unsigned bit) { return ((reg >> bit) & 1u) != 0; }

/*!
 * Instruction sets usable by this process: the processor must have them and the operating
 * system must save their register state (OSXSAVE, then the state bits of XCR0).
 */
inline CPUSIMD decodeSupportedSIMD(const CpuIdReadout &r)
{
  CPUSIMD simd{};
  constexpr unsigned OSXSAVE = 27;
  if (r.highestBasicLeaf == 0 || !bitSet(r.leaf1Ecx, OSXSAVE))
    return simd;

  const bool sseState = bitSet(r.xcr0, 1);
  const bool avxState = sseState && bitSet(r.xcr0, 2);
  const bool avx512State = bitSet(r.xcr0, 5) && bitSet(r.xcr0, 6) && bitSet(r.xcr0, 7);

  simd.SSE2 = bitSet(r.leaf1Edx, 26) && sseState;
  simd.SSE3 = bitSet(r.leaf1Ecx, 0) && sseState;
  simd.SSSE3 = bitSet(r.leaf1Ecx, 9) && sseState;
  simd.SSE41 = bitSet(r.leaf1Ecx, 19) && sseState;
  simd.SSE42 = bitSet(r.leaf1Ecx, 20) && sseState;
  simd.AVX = bitSet(r.leaf1Ecx, 28) && avxState;
  simd.AVX2 = bitSet(r.leaf7Ebx, 5) && avxState;
  simd.AVX512 = bitSet(r.leaf7Ebx, 16) && avx512State;
  simd.FMA3 = bitSet(r.leaf1Ecx, 12) && avxState;
  return simd;
}

/*! Brand string cut at its first NUL byte and not trimmed; empty without the brand leaves. */
inline std::string decodeBrandString(const CpuIdReadout &r)
{
  if (r.highestExtendedLeaf < 0x80000004u)
    return {};
  char bytes[sizeof(r.brand) + 1] = {};
  for (size_t i = 0; i < sizeof(r.brand); i++)
    bytes[i] = static_cast<char>((r.brand[i / 4] >> (8 * (i % 4))) & 0xFFu);
  return std::string(bytes);
}

} // namespace QORVET

#endif // QORVET_INTERNAL_CPUIDREADOUT_H
