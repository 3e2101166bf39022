#ifndef QORVET_TARVEX_TARVEX_H
#define QORVET_TARVEX_TARVEX_H

// Umbrella header of the composition library.
#include <libTarvex/calculatedproperties.h>
#include <libTarvex/chemicalsystem.h>
#include <libTarvex/inputdescription.h>

#endif // QORVET_TARVEX_TARVEX_H
