#ifndef QORVET_ULMARA_ULMARA_H
#define QORVET_ULMARA_ULMARA_H

// Umbrella header of the ion-properties library.
#include <libUlmara/computationcontext.h>
#include <libUlmara/ionproperties.h>
#include <libUlmara/mobilitycorrections.h>

#endif // QORVET_ULMARA_ULMARA_H
