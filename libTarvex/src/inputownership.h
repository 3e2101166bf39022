#ifndef QORVET_TARVEX_INPUTOWNERSHIP_H
#define QORVET_TARVEX_INPUTOWNERSHIP_H

// Owners of the input description's records; the release functions and the deep copies share
// them, so a partly built copy is freed by the same code as a complete input list.

#include <cstddef>
#include <memory>

#include <libTarvex/inputdescription.h>

namespace QORVET {
namespace Tarvex {

void releaseInLigandForm(const InLigandForm &form) noexcept;
void releaseInLigandGroup(const InLigandGroup &group) noexcept;
void releaseInComplexForm(const InComplexForm &form) noexcept;

/*! Releases every record of \p vec in order, then the vector; a null vector is skipped. */
template <typename Record, void (*releaseRecord)(const Record &) noexcept>
void releaseRecords(const Vec<Record> *vec) noexcept
{
  if (vec == nullptr)
    return;
  for (size_t idx = 0; idx < vec->size(); ++idx)
    releaseRecord(vec->elem(idx));
  vec->destroy();
}

template <typename Record, void (*releaseRecord)(const Record &) noexcept> struct RecordsReleaser {
  void operator()(const Vec<Record> *vec) const noexcept { releaseRecords<Record, releaseRecord>(vec); }
};

/*! Sole owner of a vector of input records and of everything the records hold. */
template <typename Record, void (*releaseRecord)(const Record &) noexcept>
using OwnedRecords = std::unique_ptr<Vec<Record>, RecordsReleaser<Record, releaseRecord>>;

using OwnedInLFVec = OwnedRecords<InLigandForm, releaseInLigandForm>;
using OwnedInLGVec = OwnedRecords<InLigandGroup, releaseInLigandGroup>;
using OwnedInCFVec = OwnedRecords<InComplexForm, releaseInComplexForm>;
using OwnedInConstituentVec = OwnedRecords<InConstituent, releaseInConstituent>;

} // namespace Tarvex
} // namespace QORVET

#endif // QORVET_TARVEX_INPUTOWNERSHIP_H
