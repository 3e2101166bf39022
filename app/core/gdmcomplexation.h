#ifndef ZLX_GDMCOMPLEXATION_H
#define ZLX_GDMCOMPLEXATION_H

#include <map>

#include "gdmchargecombination.h"
#include "gdmcomplexform.h"

namespace gdm {

/*! The complex forms of one nucleus-ligand pair, at most one per charge combination. */
using Complexation = std::map<ChargeCombination, ComplexForm>;

} // namespace gdm

#endif // ZLX_GDMCOMPLEXATION_H
