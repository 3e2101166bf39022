/*
 * Fills the table of charge pairs up front, so nucleus charges 1 to 2 with ligand charges -1 to 0
 * give four empty entries.
 */
#include "complexationrelationship.h"

#include <utility>

ComplexationRelationship::ComplexationRelationship(std::shared_ptr<const Constituent> nucleus,
                                                   std::shared_ptr<const Constituent> ligand)
    : nucleus(std::move(nucleus)), ligand(std::move(ligand))
{
  // The arguments share the members' names and are already moved from, hence this->.
  forEachCharge(this->nucleus->lowestCharge, this->nucleus->highestCharge, [this](const int nucleusCharge) {
    LigandChargeParameters &byLigandCharge = parameters[nucleusCharge];
    forEachCharge(this->ligand->lowestCharge, this->ligand->highestCharge, [&byLigandCharge](const int ligandCharge) {
      byLigandCharge[ligandCharge] = ComplexFormParameters();
    });
  });
}
