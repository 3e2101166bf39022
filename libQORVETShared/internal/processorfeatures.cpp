/*
 * Reads the processor's name and SIMD support through CPUID once and hands them out from one
 * lazily built instance. The static getters and the two exported functions all reach it through
 * instance(), so initialize() is optional and only moves the cost of the reading forward.
 */
#include "internal/processorfeatures.h"

#include <libQORVETShared/internal/failureguard.h>

#include "internal/cpuidreadout.h"

namespace QORVET {

std::mutex CPUFeatures::s_init_lock;
CPUFeatures *CPUFeatures::s_instance = nullptr;

CPUFeatures::CPUFeatures() : m_supportedSIMD(fetch_supported_SIMD()), m_cpu_name(fetch_cpu_name()) {}

std::string CPUFeatures::fetch_cpu_name() { return decodeBrandString(readCpuId()); }

CPUFeatures::SupportedSIMD CPUFeatures::fetch_supported_SIMD() { return decodeSupportedSIMD(readCpuId()); }

const CPUFeatures &CPUFeatures::instance()
{
  // Taken on every call, so two threads arriving first cannot both build the object. If the
  // constructor throws, s_instance stays null and the next call tries again.
  const std::lock_guard<std::mutex> guard(s_init_lock);
  if (s_instance == nullptr)
    s_instance = new CPUFeatures();
  return *s_instance;
}

void CPUFeatures::initialize() { static_cast<void>(instance()); }

const std::string &CPUFeatures::name() { return instance().m_cpu_name; }

const CPUFeatures::SupportedSIMD &CPUFeatures::SIMD() { return instance().m_supportedSIMD; }

FixedString *cpuIdentifier() noexcept
{
  return guardedObject([] { return createFixedString(CPUFeatures::name().c_str()); });
}

CPUSIMD cpuSupportedSIMD() noexcept
{
  // Without the instance nothing is known to be supported.
  return guardedOr(CPUSIMD{}, [] { return CPUFeatures::SIMD(); });
}

} // namespace QORVET
