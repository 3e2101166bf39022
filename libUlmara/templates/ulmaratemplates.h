#ifndef QORVET_ULMARA_TEMPLATES_ULMARATEMPLATES_H
#define QORVET_ULMARA_TEMPLATES_ULMARATEMPLATES_H

// The ion-property calculations written over the real type, for callers that compute in their own
// precision. To instantiate them with mpfr::mpreal, include <unsupported/Eigen/MPRealSupport> first.
#include "computationcontextimpl.h"
#include "conductivity.h"
#include "effectivemobilities.h"
#include "mobilitycorrector.h"
#include "ph.h"

#endif // QORVET_ULMARA_TEMPLATES_ULMARATEMPLATES_H
