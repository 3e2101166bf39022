#ifndef QORVET_CPUFEATURES_H
#define QORVET_CPUFEATURES_H

#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/libqorvetshared_export.h>

namespace QORVET {

/*! SIMD instruction sets that both the processor and the operating system support. */
struct CPUSIMD {
  bool SSE2;
  bool SSE3;
  bool SSSE3;
  bool SSE41;
  bool SSE42;
  bool AVX;
  bool AVX2;
  bool AVX512;
  bool FMA3;
};

/*!
 * New string with the processor's brand string (empty when the processor reports none),
 * freed by the caller with destroy(); null when it cannot be allocated.
 */
LIBQORVETSHARED_EXPORT FixedString *cpuIdentifier() noexcept;

LIBQORVETSHARED_EXPORT CPUSIMD cpuSupportedSIMD() noexcept;

} // namespace QORVET

#endif // QORVET_CPUFEATURES_H
