#ifndef QORVET_TARVEX_TARVEX_H
#define QORVET_TARVEX_TARVEX_H

// Umbrella header of the composition library.
#include "calculatedproperties.h"
#include "chemicalsystem.h"
#include "inputdescription.h"

#endif // QORVET_TARVEX_TARVEX_H
