#ifndef ZONALYX_COMPLEXATIONEDITORMAPPING_H
#define ZONALYX_COMPLEXATIONEDITORMAPPING_H

#include "complexationrelationship.h"

#include "gdm.h"

#include <memory>
#include <optional>
#include <string>

class ComplexationRelationshipsModel;
class EditComplexationDialog;

// Between the compositions and the complexation editor. A complex form (i, j) with n pBs and n
// mobilities is the tree row (i, j) with the same n values, and such a row stores back the same form.

// A dialog showing model, with every ligand that nucleus complexes with in sample and, when given,
// addedLigand (without parameters unless it complexes already), which is then shown.
std::unique_ptr<EditComplexationDialog> makeEditComplexationDialog(const gdm::GDM &sample,
                                                                   ComplexationRelationshipsModel &model,
                                                                   gdm::GDM::const_iterator nucleus,
                                                                   std::optional<gdm::GDM::const_iterator> addedLigand);

// Replaces the complexations of the nucleus with the ligands of initialState by those of
// finalState, in each composition that holds the nucleus and the ligand, in both or neither.
// A refused entry is told in a warning box and nothing is written; true when stored.
bool storeComplexations(gdm::GDM &background, gdm::GDM &sample, const std::string &nucleusName,
                        const ComplexationRelationships &finalState, const ComplexationRelationships &initialState);

#endif // ZONALYX_COMPLEXATIONEDITORMAPPING_H
