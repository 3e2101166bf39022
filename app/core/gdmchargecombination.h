#ifndef ZLX_GDMCHARGECOMBINATION_H
#define ZLX_GDMCHARGECOMBINATION_H

#include <cstdint>
#include <tuple>

namespace gdm {

/*! The charges of the nucleus form and the ligand form that bind. */
struct ChargeCombination {
  int32_t nucleusCharge;
  int32_t ligandCharge;
};

/*! Nucleus charge first, then ligand charge. */
inline bool operator<(const ChargeCombination &first, const ChargeCombination &second) noexcept
{
  return std::tie(first.nucleusCharge, first.ligandCharge) < std::tie(second.nucleusCharge, second.ligandCharge);
}

inline bool operator==(const ChargeCombination &first, const ChargeCombination &second) noexcept
{
  return first.nucleusCharge == second.nucleusCharge && first.ligandCharge == second.ligandCharge;
}

} // namespace gdm

#endif // ZLX_GDMCHARGECOMBINATION_H
