#ifndef QORVET_INTERNAL_PROCESSORFEATURES_H
#define QORVET_INTERNAL_PROCESSORFEATURES_H

#include <mutex>
#include <string>

#include <libQORVETShared/cpufeatures.h>

namespace QORVET {

/*! The processor's SIMD support and name, read once on first use and never freed. */
class CPUFeatures {
public:
  using SupportedSIMD = CPUSIMD;

  static void initialize();
  static const std::string &name();
  static const SupportedSIMD &SIMD();

private:
  CPUFeatures();

  static std::string fetch_cpu_name();
  static SupportedSIMD fetch_supported_SIMD();
  static const CPUFeatures &instance();

  const SupportedSIMD m_supportedSIMD;
  const std::string m_cpu_name;

  static std::mutex s_init_lock;
  static CPUFeatures *s_instance;
};

} // namespace QORVET

#endif // QORVET_INTERNAL_PROCESSORFEATURES_H
