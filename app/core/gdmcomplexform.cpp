/*
 * Takes over the two vectors of a complex form and checks them in the constructor, so a form that
 * exists has passed validate().
 */
#include "gdmcomplexform.h"

#include <utility>

#include "gdmvalidation.h"

namespace gdm {

using validation::allFinite;
using validation::refuseIf;
using validation::refuseUnfitMobility;

ComplexForm::ComplexForm(const int32_t nucleusCharge, const int32_t ligandCharge, const int maxCount,
                         std::vector<double> pBs, std::vector<double> mobilities)
    : m_nucleusCharge(nucleusCharge), m_ligandCharge(ligandCharge), m_pBs(std::move(pBs)),
      m_mobilities(std::move(mobilities))
{
  validate(maxCount);
}

void ComplexForm::validate(const int maxCount) const
{
  // Without this check a count of zero would match two empty vectors and give a form with no
  // complexes.
  refuseIf(maxCount == 0, "maxCount must be at least 1");
  // A negative maxCount matches no size.
  refuseIf(static_cast<int64_t>(m_pBs.size()) != maxCount, "pBs must be of size maxCount");
  refuseIf(static_cast<int64_t>(m_mobilities.size()) != maxCount, "mobilities must be of size maxCount");

  for (size_t i = 0; i < m_mobilities.size(); ++i) {
    const int64_t ligands = static_cast<int64_t>(i) + 1;
    // Computed in 64 bits because the product may not fit in 32. Nucleus charge 2 and ligand
    // charge -1 give 1, 0 and -1 for one to three ligands, so only the second mobility must be
    // zero.
    const int64_t totalCharge = int64_t{m_nucleusCharge} + ligands * m_ligandCharge;
    refuseUnfitMobility(totalCharge, m_mobilities[i], "Mobility for total charge zero must be zero",
                        "Mobilities for non-zero total charges must be positive");
  }

  // The checks above let NaN and infinities through.
  refuseIf(!allFinite(m_pBs), "pBs must be finite");
  refuseIf(!allFinite(m_mobilities), "mobilities must be finite");
}

} // namespace gdm
