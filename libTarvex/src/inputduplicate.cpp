/*
 * Makes deep copies of input constituents for callers outside the library. Copying runs from the
 * constituent down through complex forms, ligand groups and ligand forms, each level using the one
 * below it. Every new piece sits in an owner until a finished record takes it over, so a throw at
 * any depth frees what was built so far. The two exported functions run this inside runGuarded and
 * hand back plain records or vectors that the caller must release.
 */
#include <libQORVETShared/owned.h>

#include "failure.h"
#include "inputownership.h"

namespace QORVET {
namespace Tarvex {

namespace {

Owned<FixedString> copyText(const FixedString &text)
{
  return Owned<FixedString>(allocated(createFixedString(text.c_str())));
}

Owned<RealVec> copyReals(const RealVec &reals) { return Owned<RealVec>(allocated(reals.duplicate())); }

/*! New vector of \p src's size to which \p appendCopy adds a deep copy of each record in order. */
template <typename OwnedVec, typename Record, typename AppendCopy>
OwnedVec copyRecords(const Vec<Record> &src, Vec<Record> *(*create)(size_t) noexcept, AppendCopy appendCopy)
{
  // The new vector has its owner before the first append, so if appendCopy throws on the third
  // record, the two already appended are released with it.
  OwnedVec copy(allocated(create(src.size())));
  for (size_t idx = 0; idx < src.size(); ++idx)
    appendCopy(*copy, src.elem(idx));
  return copy;
}

OwnedInLFVec copyLigandForms(const InLFVec &src)
{
  return copyRecords<OwnedInLFVec>(src, createInLFVec, [](InLFVec &dst, const InLigandForm &form) {
    Owned<FixedString> name = copyText(*form.ligandName);
    Owned<RealVec> pBs = copyReals(*form.pBs);
    Owned<RealVec> mobilities = copyReals(*form.mobilities);
    appendTakingOver(dst, InLigandForm{name.get(), form.charge, form.maxCount, pBs.get(), mobilities.get()}, name, pBs,
                     mobilities);
  });
}

OwnedInLGVec copyLigandGroups(const InLGVec &src)
{
  return copyRecords<OwnedInLGVec>(src, createInLGVec, [](InLGVec &dst, const InLigandGroup &group) {
    OwnedInLFVec ligands = copyLigandForms(*group.ligands);
    appendTakingOver(dst, InLigandGroup{ligands.get()}, ligands);
  });
}

OwnedInCFVec copyComplexForms(const InCFVec &src)
{
  return copyRecords<OwnedInCFVec>(src, createInCFVec, [](InCFVec &dst, const InComplexForm &form) {
    OwnedInLGVec groups = copyLigandGroups(*form.ligandGroups);
    appendTakingOver(dst, InComplexForm{form.nucleusCharge, groups.get()}, groups);
  });
}

/*! Deep copy of \p src, owned by the caller. */
InConstituent copyConstituent(const InConstituent &src)
{
  Owned<FixedString> name = copyText(*src.name);
  Owned<RealVec> pKas = copyReals(*src.pKas);
  Owned<RealVec> mobilities = copyReals(*src.mobilities);
  // Null complexForms stays null; the test must come first because copyComplexForms takes a
  // reference.
  OwnedInCFVec complexForms(src.complexForms == nullptr ? nullptr : copyComplexForms(*src.complexForms));

  // Ownership is given up only here, after the last step that can throw.
  return {src.ctype,      name.release(),       src.chargeLow,          src.chargeHigh,
          pKas.release(), mobilities.release(), complexForms.release(), src.viscosityCoefficient};
}

} // namespace

RetCode duplicateInConstituent(InConstituent &dst, const InConstituent &src) noexcept
{
  // The assignment runs only once the copy is complete, so a failed copy leaves dst as it was.
  return runGuarded([&] { dst = copyConstituent(src); });
}

InConstituentVec *duplicateInConstituentVec(const InConstituentVec *src) noexcept
{
  if (src == nullptr)
    return nullptr;

  // Declared outside the lambda so that the finished copy outlives it and can be released to the
  // caller.
  OwnedInConstituentVec copy;
  const RetCode tRet = runGuarded([&] {
    copy = copyRecords<OwnedInConstituentVec>(*src, createInConstituentVec,
                                              [](InConstituentVec &dst, const InConstituent &constituent) {
                                                const InConstituent duplicate = copyConstituent(constituent);
                                                // The duplicate is a plain record without an owner,
                                                // so a refused append must release it by hand before
                                                // throwing.
                                                if (dst.push_back(duplicate) != OK) {
                                                  releaseInConstituent(duplicate);
                                                  throw Failure(E_NO_MEMORY);
                                                }
                                              });
  });
  // Null is returned for a failed copy as well as for a null source.
  return tRet == OK ? copy.release() : nullptr;
}

} // namespace Tarvex
} // namespace QORVET
