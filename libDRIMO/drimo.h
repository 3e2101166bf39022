#ifndef QORVET_DRIMO_DRIMO_H
#define QORVET_DRIMO_DRIMO_H

// Umbrella header of the migration-model library.
#include "czeresults.h"
#include "czesystem.h"
#include "drimoretcode.h"
#include "drimosupport.h"
#include "efgplot.h"
#include "mutskmap.h"
#include "tracepoints.h"

#endif // QORVET_DRIMO_DRIMO_H
