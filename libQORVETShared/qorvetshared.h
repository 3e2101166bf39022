#ifndef QORVET_QORVETSHARED_H
#define QORVET_QORVETSHARED_H

// Umbrella header of the shared vocabulary of all libraries.
#include <libQORVETShared/activitycoefficient.h>
#include <libQORVETShared/cpufeatures.h>
#include <libQORVETShared/fixedstring.h>
#include <libQORVETShared/nonidealitycorrections.h>
#include <libQORVETShared/owned.h>
#include <libQORVETShared/qorvetreal.h>
#include <libQORVETShared/realfunctions.h>
#include <libQORVETShared/retcode.h>
#include <libQORVETShared/skmap.h>
#include <libQORVETShared/vec.h>

#endif // QORVET_QORVETSHARED_H
