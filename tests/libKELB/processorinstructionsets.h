#ifndef ZLX_TESTS_KELB_PROCESSORINSTRUCTIONSETS_H
#define ZLX_TESTS_KELB_PROCESSORINSTRUCTIONSETS_H

// The instruction sets whose kernels this processor runs, and their names in test output.

#include <vector>

#include "detectinstructionset.h"

namespace kelb_tests {

/*! Whether this processor has every instruction that the kernels of \p iset use. */
inline bool runsOnThisProcessor(const QORVET::KELB::InstructionSet iset)
{
  return iset <= QORVET::KELB::detectInstructionSet();
}

/*! Every instruction set whose kernels this processor runs, GENERIC first. */
inline std::vector<QORVET::KELB::InstructionSet> supportedInstructionSets()
{
  using namespace QORVET::KELB;
  std::vector<InstructionSet> sets;
  for (const InstructionSet iset : {GENERIC, SSE2, AVX, FMA3}) {
    if (runsOnThisProcessor(iset))
      sets.push_back(iset);
  }
  return sets;
}

inline const char *nameOf(const QORVET::KELB::InstructionSet iset)
{
  static const char *const names[] = {"GENERIC", "SSE2", "AVX", "FMA3"};
  return names[iset];
}

} // namespace kelb_tests

#endif // ZLX_TESTS_KELB_PROCESSORINSTRUCTIONSETS_H
