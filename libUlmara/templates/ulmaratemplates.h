#ifndef QORVET_ULMARA_TEMPLATES_ULMARATEMPLATES_H
#define QORVET_ULMARA_TEMPLATES_ULMARATEMPLATES_H

// The ion-property calculations written over the real type, for callers that compute in their own
// precision. To instantiate them with mpfr::mpreal, include <unsupported/Eigen/MPRealSupport> first.
#include <libUlmara/templates/computationcontextimpl.h>
#include <libUlmara/templates/conductivity.h>
#include <libUlmara/templates/effectivemobilities.h>
#include <libUlmara/templates/mobilitycorrector.h>
#include <libUlmara/templates/ph.h>

#endif // QORVET_ULMARA_TEMPLATES_ULMARATEMPLATES_H
