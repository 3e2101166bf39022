#ifndef QORVET_TARVEX_SYSTEMRECORDS_H
#define QORVET_TARVEX_SYSTEMRECORDS_H

// Owners of the records of a chemical system while it is being built; releaseChemicalSystem
// frees the finished lists with the same two functions.

#include <memory>

#include <libTarvex/chemicalsystem.h>

namespace QORVET {
namespace Tarvex {

/*! Frees the form with its name and contained ligands; null is skipped. */
void destroyIonicForm(const IonicForm *form) noexcept;

/*! Frees the constituent with its name, pKas, limit mobilities and form list (not the forms). */
void destroyConstituent(const Constituent *constituent) noexcept;

struct IonicFormDeleter {
  void operator()(const IonicForm *form) const noexcept { destroyIonicForm(form); }
};

struct ConstituentDeleter {
  void operator()(const Constituent *constituent) const noexcept { destroyConstituent(constituent); }
};

using OwnedIonicForm = std::unique_ptr<IonicForm, IonicFormDeleter>;
using OwnedConstituent = std::unique_ptr<Constituent, ConstituentDeleter>;

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_SYSTEMRECORDS_H
