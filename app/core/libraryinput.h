#ifndef ZLX_LIBRARYINPUT_H
#define ZLX_LIBRARYINPUT_H

// A composition in the shapes the libraries take. When memory runs out the functions raise
// std::bad_alloc and leave nothing allocated.

#include <libTarvex/chemicalsystem.h>

#include <vector>

#include "gdm.h"
#include "libraryhandles.h"

/*!
 * One input constituent per constituent of \p composition, in name order. A nucleus gets one
 * complex form per nucleus charge that binds (ascending), each with one ligand group per ligand
 * (in name order) and ligand charge (ascending) that it binds; a ligand gets no complex forms.
 */
InConstituentVecHandle makeInConstituentVec(const gdm::GDM &composition);

/*!
 * The first concentration (mmol/L) of every constituent of a chemical system made from the input
 * of \p composition, each at the constituent's analytical concentration index.
 */
RealVecHandle makeConcentrationsRealVec(const gdm::GDM &composition,
                                        const QORVET::Tarvex::ConstituentVec &constituents);

RealVecHandle toRealVec(const std::vector<double> &values);

#endif // ZLX_LIBRARYINPUT_H
