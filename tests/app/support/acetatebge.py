"""Equilibrium of the acetate BGE the reference scripts of the program tests derive their values on.

BGE: acetic acid (charges -1..0, mobility 42.4) and sodium (charge 1, mobility 51.9); potassium
(charge 1, mobility 76.2) as a trace analyte. Concentrations in mmol/L, so h = 10^(3 - pH),
Ka = 10^(-pKa + 3), Kw = 1e-14 * 1e6. Mobilities in 1e-9 m^2/(V.s), H+ 362.5 and OH- 205.5 as the
composition library sets them.

Charge balance: h + c(Na) = c(A-) + Kw / h with c(A-) = c(HA) * Ka / (Ka + h).
With Debye-Hueckel activities (charge 1: log10 g = 0.1 I - 0.50925 sqrt(I) / (1 + 1.5 sqrt(I)),
I in mol/L) the constants become Ka / g^2 and Kw / g^2 for the concentrations, and
pH = 3 - log10(g h).
Conductivity (S/m): F * 1e-9 * sum(u * c) over the charged forms (c in mmol/L = mol/m^3).
Ratio: effective mobility / conductivity; sodium 51.9, potassium 76.2, acetic acid
-42.4 * c(A-) / c(HA).
"""
import math

F = 96485.3392
KW = 1e-8
U_H, U_OH, U_NA, U_A, U_K = 362.5, 205.5, 51.9, 42.4, 76.2


def gamma(ionic_strength):
    """Debye-Hueckel activity coefficient of a singly charged ion, I in mol/L."""
    s = math.sqrt(ionic_strength)
    return 10 ** (0.1 * ionic_strength - 0.50925 * s / (1 + 1.5 * s))


def bisect(f, low, high):
    """Root of the increasing function f between low and high."""
    for _ in range(400):
        mid = (low + high) / 2
        if f(mid) > 0:
            high = mid
        else:
            low = mid
    return (low + high) / 2


class AcetateBge:
    def __init__(self, pka):
        self.ka = 10 ** (-pka + 3)

    def equilibrium(self, acetic, sodium, debye_huckel=False):
        """(h, c(A-), c(OH-), activity coefficient) at the given analytical concentrations."""
        g = 1.0
        for _ in range(200 if debye_huckel else 1):
            ka, kw = self.ka / g ** 2, KW / g ** 2
            log_h = bisect(lambda x: 10 ** x + sodium - acetic * ka / (ka + 10 ** x) - kw / 10 ** x, -20.0, 10.0)
            h = 10 ** log_h
            a, oh = acetic * ka / (ka + h), kw / h
            if debye_huckel:
                g = gamma(0.5 * (h + oh + sodium + a) / 1000)
        return h, a, oh, g

    def pH(self, acetic, sodium, debye_huckel=False):
        h, _, _, g = self.equilibrium(acetic, sodium, debye_huckel)
        return 3 - math.log10(g * h)

    def conductivity(self, acetic, sodium, debye_huckel=False):
        h, a, oh, _ = self.equilibrium(acetic, sodium, debye_huckel)
        return F * 1e-9 * (U_H * h + U_OH * oh + U_NA * sodium + U_A * a)

    def ratios(self, acetic, sodium, debye_huckel=False):
        """Effective mobility over conductivity of each constituent."""
        _, a, _, _ = self.equilibrium(acetic, sodium, debye_huckel)
        kappa = self.conductivity(acetic, sodium, debye_huckel)
        return {"acetic acid": -U_A * a / acetic / kappa, "sodium": U_NA / kappa, "potassium": U_K / kappa}
