#ifndef ZLX_GDMCOMPLEXFORM_H
#define ZLX_GDMCOMPLEXFORM_H

#include <cstdint>
#include <vector>

namespace gdm {

/*!
 * The complexes of one nucleus form with one to maxCount ligands of one ligand form; maxCount is
 * the number of pB values. The complex with i + 1 ligands has the total charge
 * nucleusCharge + (i + 1) * ligandCharge.
 */
class ComplexForm {
public:
  /*!
   * \p pBs: maxCount consecutive stability constants (as pB), element i for i + 1 ligands.
   * \p mobilities: maxCount ionic mobilities (1e-9 m^2/(V.s)) of the complexes; 0 for a total
   * charge of 0, positive otherwise. Raises InvalidArgument for anything else.
   */
  ComplexForm(const int32_t nucleusCharge, const int32_t ligandCharge, const int maxCount, std::vector<double> pBs,
              std::vector<double> mobilities);

  int32_t nucleusCharge() const noexcept { return m_nucleusCharge; }
  int32_t ligandCharge() const noexcept { return m_ligandCharge; }
  const std::vector<double> &pBs() const noexcept { return m_pBs; }
  const std::vector<double> &mobilities() const noexcept { return m_mobilities; }

private:
  void validate(const int maxCount) const;

  int32_t m_nucleusCharge;
  int32_t m_ligandCharge;
  std::vector<double> m_pBs;
  std::vector<double> m_mobilities;
};

} // namespace gdm

#endif // ZLX_GDMCOMPLEXFORM_H
