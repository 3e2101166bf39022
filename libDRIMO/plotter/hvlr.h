#ifndef QORVET_DRIMO_PLOTTER_HVLR_H
#define QORVET_DRIMO_PLOTTER_HVLR_H

namespace QORVET {
namespace DRIMO {

/*!
 * Haarhoff-van der Linde peak function of a rectangular injection zone, as the fraction of the
 * zone's signal step seen at the detector at time \p t (s):
 *
 *   H = (erfc b - erfc a) / (erfc b - erfc a + exp(g1) erfc c1 + exp(g2) erfc c2)
 *
 * with r = sqrt(4 D t), d = x - v t (m, how far the zone centre is still short of the
 * detector), h = w / 2, a = (d - emd t + h) / r, b = (d - emd t - h) / r, k = emd / (2 D),
 * g1 = k (d - emd t / 2 - h), g2 = k (d - emd t / 2 + h), c1 = (h - d) / r, c2 = (d + h) / r.
 *
 * \p x is the distance term l - v_EOF t (m), \p D the diffusion coefficient (m^2/s), \p v the
 * zone velocity without electroosmotic flow (m/s), \p emdTerm the electromigration-dispersion
 * velocity E uEMD (m/s), \p w the injection zone length (m). The result lies between 0 and 1;
 * it is 0 at t <= 0, for a zone too narrow to resolve, and where it would fall below the range
 * of double.
 */
double calculateHVLR(const double t, const double x, const double D, const double v, const double emdTerm,
                     const double w) noexcept;

} // namespace DRIMO
} // namespace QORVET

#endif // QORVET_DRIMO_PLOTTER_HVLR_H
