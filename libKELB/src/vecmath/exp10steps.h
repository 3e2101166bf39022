#ifndef QORVET_KELB_VECMATH_EXP10STEPS_H
#define QORVET_KELB_VECMATH_EXP10STEPS_H

// 10^w of a range-checked argument after the Cephes exp10 algorithm, written once over the
// lane operations of one double or of a vector (ScalarOps, SimdOps).

namespace QORVET {
namespace KELB {
namespace simd {

/*! The constants of the algorithm as values of the lane type of Ops. */
template <typename Ops>
struct Exp10Constants {
  using V = typename Ops::V;

  V half;
  V one;
  V two;
  V log210;
  V lg102a;
  V lg102b;
  V P[4];
  V Q[3];
};

/*!
 * 10^w for |w| <= MAXL10 in every lane: w = g + n log10(2) with n = floor(log2(10) w + 1/2),
 * so |g| <= log10(2) / 2; 10^g = 1 + 2 g P(g^2) / (Q(g^2) - g P(g^2)); then 10^g 2^n.
 */
template <typename Ops>
typename Ops::V exp10InRange(const typename Ops::V w, const Exp10Constants<Ops> &k) noexcept
{
  using V = typename Ops::V;
  const V n = Ops::floorByTruncation(Ops::mulAdd(k.log210, w, k.half), k.one);
  // The first product is exact: LG102A has few mantissa bits.
  const V g = Ops::negMulAdd(n, k.lg102b, Ops::negMulAdd(n, k.lg102a, w));

  const V xx = Ops::mul(g, g);
  const V px = Ops::mul(g, Ops::mulAdd(Ops::mulAdd(Ops::mulAdd(k.P[0], xx, k.P[1]), xx, k.P[2]), xx, k.P[3]));
  const V q = Ops::mulAdd(Ops::mulAdd(Ops::add(xx, k.Q[0]), xx, k.Q[1]), xx, k.Q[2]);
  const V m = Ops::mulAdd(k.two, Ops::div(px, Ops::sub(q, px)), k.one);
  return Ops::ldexp(m, n);
}

} // namespace simd
} // namespace KELB
} // namespace QORVET

#endif // QORVET_KELB_VECMATH_EXP10STEPS_H
