#ifndef QORVET_ULMARA_ULMARA_H
#define QORVET_ULMARA_ULMARA_H

// Umbrella header of the ion-properties library.
#include "computationcontext.h"
#include "ionproperties.h"
#include "mobilitycorrections.h"

#endif // QORVET_ULMARA_ULMARA_H
