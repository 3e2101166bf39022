#ifndef QORVET_DRIMO_DRIMO_H
#define QORVET_DRIMO_DRIMO_H

// Umbrella header of the migration-model library.
#include <libDRIMO/czeresults.h>
#include <libDRIMO/czesystem.h>
#include <libDRIMO/drimoretcode.h>
#include <libDRIMO/drimosupport.h>
#include <libDRIMO/efgplot.h>
#include <libDRIMO/mutskmap.h>
#include <libDRIMO/tracepoints.h>

#endif // QORVET_DRIMO_DRIMO_H
