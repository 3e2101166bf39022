/*
 * Finds or erases the complexations of one constituent by walking the whole composition and
 * pairing it with each constituent of the other type.
 */
#include "gdmconstituentcomplexations.h"

namespace gdm {

FoundComplexations findComplexations(const GDM &composition, const GDM::const_iterator constituent)
{
  FoundComplexations found;
  for (auto partner = composition.begin(); partner != composition.end(); ++partner) {
    // The type test also skips the constituent itself, and it comes first so that haveComplexation
    // is asked about nucleus-ligand pairs only.
    if (partner->type() != constituent->type() && composition.haveComplexation(constituent, partner))
      found.emplace_back(partner, composition.complexation(constituent, partner));
  }
  return found;
}

void eraseComplexationsOfConstituent(GDM &composition, const GDM::const_iterator constituent)
{
  for (auto partner = composition.begin(); partner != composition.end(); ++partner) {
    if (partner->type() != constituent->type())
      composition.eraseComplexation(constituent, partner);
  }
}

bool typeChangeAllowed(const Constituent &newConstituent, const Constituent &oldConstituent, const GDM &composition)
{
  if (newConstituent.type() == oldConstituent.type())
    return true;
  // A constituent the composition does not hold has no complexations to lose.
  const auto old = composition.find(oldConstituent.name());
  // findComplexations reads the type through the iterator, so end() has to be ruled out first.
  return old == composition.end() || findComplexations(composition, old).empty();
}

} // namespace gdm
