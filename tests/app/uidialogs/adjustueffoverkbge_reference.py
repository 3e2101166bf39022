#!/usr/bin/env python3
"""Hand derivation of the ratios of the adjust-uEff/kBGE dialog tests without corrections.

BGE: acetic acid (charges -1..0, pKa 4.76, mobility 42.4) 20 mmol/L and sodium (charge 1,
mobility 51.9) 10 mmol/L; the sample adds potassium (charge 1, mobility 76.2) 0.1 mmol/L, which
the ratio takes as a trace in the BGE. Concentrations in mmol/L, so h = 10^(3 - pH),
Ka = 10^(-4.76 + 3), Kw = 1e-14 * 1e6; mobilities in 1e-9 m^2/(V.s), H+ 362.5 and OH- 205.5.

Charge balance: h + c(Na) = c(A-) + Kw / h with c(A-) = c(HA) * Ka / (Ka + h).
Conductivity (S/m): F * 1e-9 * sum(u * c) over the charged forms (c in mmol/L = mol/m^3).
Ratio: effective mobility / conductivity; sodium 51.9, potassium 76.2, acetic acid
-42.4 * c(A-) / c(HA).

With Debye-Hueckel and Onsager-Fuoss (the run-setup panel's defaults) the ratios are the
Onsager-Fuoss mobilities of ../calculator/reference_values.py over its conductivity.
"""
import math

F = 96485.3392
KA = 10 ** (-4.76 + 3)
KW = 1e-8
U_H, U_OH, U_NA, U_A, U_K = 362.5, 205.5, 51.9, 42.4, 76.2


def bisect(f, low, high):
    """Root of the increasing function f between low and high."""
    for _ in range(400):
        mid = (low + high) / 2
        if f(mid) > 0:
            high = mid
        else:
            low = mid
    return (low + high) / 2


def ratios(acetic, sodium):
    log_h = bisect(lambda x: 10 ** x + sodium - acetic * KA / (KA + 10 ** x) - KW / 10 ** x, -20.0, 10.0)
    h = 10 ** log_h
    anion = acetic * KA / (KA + h)
    kappa = F * 1e-9 * (U_H * h + U_OH * KW / h + U_NA * sodium + U_A * anion)
    return {"acetic acid": -U_A * anion / acetic / kappa, "sodium": U_NA / kappa, "potassium": U_K / kappa}


for acetic, sodium in ((20, 10), (20, 15), (30, 10)):
    shown = ", ".join("%s %.7f" % entry for entry in ratios(acetic, sodium).items())
    print("acetic acid %2d, sodium %2d: %s" % (acetic, sodium, shown))
