#ifndef QORVET_QORVETSHARED_H
#define QORVET_QORVETSHARED_H

// Umbrella header of the shared vocabulary of all libraries.
#include "activitycoefficient.h"
#include "cpufeatures.h"
#include "fixedstring.h"
#include "nonidealitycorrections.h"
#include "owned.h"
#include "qorvetreal.h"
#include "realfunctions.h"
#include "retcode.h"
#include "skmap.h"
#include "vec.h"

#endif // QORVET_QORVETSHARED_H
