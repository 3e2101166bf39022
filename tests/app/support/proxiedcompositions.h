#ifndef ZLX_TESTS_PROXIEDCOMPOSITIONS_H
#define ZLX_TESTS_PROXIEDCOMPOSITIONS_H

// The BGE and the sample composition behind their proxies, with the floors the Gearbox gives them.

#include <libDRIMO/drimosupport.h>

#include "backgroundgdmproxy.h"
#include "gdm.h"
#include "samplegdmproxy.h"

namespace testing_support {

struct ProxiedCompositions {
  gdm::GDM background{1};
  gdm::GDM sample{1};
  BackgroundGDMProxy backgroundProxy{background, sample, QORVET::DRIMO::minimumSafeConcentration()};
  // Analytes are kept an order of magnitude above the BGE floor.
  SampleGDMProxy sampleProxy{sample, 10.0 * QORVET::DRIMO::minimumSafeConcentration()};
};

} // namespace testing_support

#endif // ZLX_TESTS_PROXIEDCOMPOSITIONS_H
