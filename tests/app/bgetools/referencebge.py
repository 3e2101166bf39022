#!/usr/bin/env python3
"""Hand derivation of the reference values of the BGE tool tests.

Reference BGE: acetic acid (charges -1..0, pKa 4.756, mobility 42.4) and sodium (charge 1,
mobility 51.9); analyte potassium (charge 1, mobility 76.2) in traces. Concentrations in mmol/L,
so h = 10^(3 - pH), Ka = 10^(-4.756 + 3), Kw = 1e-14 * 1e6. Mobilities in 1e-9 m^2/(V.s),
H+ 362.5 and OH- 205.5 as the composition library sets them.

Charge balance: h + c(Na) = c(A-) + Kw / h with c(A-) = c(HA) * Ka / (Ka + h).
With Debye-Hueckel activities (charge 1: log10 g = 0.1 I - 0.50925 sqrt(I) / (1 + 1.5 sqrt(I)),
I in mol/L) the constants become Ka / g^2 and Kw / g^2 for the concentrations, and
pH = 3 - log10(g h).
Conductivity (S/m): F * 1e-9 * sum(u * c) over the charged forms (c in mmol/L = mol/m^3).
Ratio: effective mobility / conductivity; sodium 51.9, acetic acid -42.4 * c(A-) / c(HA).
The equilibrium is solved in ../support/acetatebge.py.
"""
import os
import sys

# The shared module is imported from the source tree; leave no bytecode there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from acetatebge import KW, U_NA, AcetateBge  # noqa: E402

BGE = AcetateBge(4.756)
KA = BGE.ka
pH, conductivity, ratios = BGE.pH, BGE.conductivity, BGE.ratios


def sodium_for_pH(target):
    """Charge balance solved for c(Na) at a given pH."""
    h = 10 ** (3 - target)
    return 20 * KA / (KA + h) + KW / h - h


def acetic_for_pH(target):
    """Charge balance solved for c(HA) at a given pH with 10 mmol/L sodium."""
    h = 10 ** (3 - target)
    return (10 + h - KW / h) * (KA + h) / KA


def derivative(f, x, dx=1e-6):
    return (f(x + dx) - f(x - dx)) / (2 * dx)


print("pH of the reference BGE              %.7f" % pH(20, 10))
print("pH with Debye-Hueckel                %.7f" % pH(20, 10, True))
print("pH at the lowest sodium 1e-6         %.7f" % pH(20, 1e-6))
print("pH at the upper bound, sodium 1000   %.7f" % pH(20, 1000))
print("sodium for pH 4.76                   %.7f  (dc/dpH %.4f)" % (sodium_for_pH(4.76),
                                                                 derivative(sodium_for_pH, 4.76)))
print("acetic acid for pH 4.5               %.7f  (dc/dpH %.4f)" % (acetic_for_pH(4.5),
                                                                 derivative(acetic_for_pH, 4.5)))
midpoint = 1e-6 + (500 - 1e-6) * 0.5
print("acetic acid alone at %.7f         pH %.8f" % (midpoint, pH(midpoint, 0)))
print("conductivity of the reference BGE    %.8f S/m" % conductivity(20, 10))
for name, value in ratios(20, 10).items():
    print("ratio %-12s                   %.7f" % (name, value))
for name, value in ratios(20, 10, True).items():
    print("ratio %-12s Debye-Hueckel      %.7f" % (name, value))
print("ratio of sodium at 15                %.7f  (dr/dc %.4f)" % (ratios(20, 15)["sodium"],
                                                                  derivative(lambda c: ratios(20, c)["sodium"], 15)))
print("ratio of acetic acid at 30           %.7f  (dr/dc %.4f)" % (ratios(30, 10)["acetic acid"],
                                                                  derivative(lambda c: ratios(c, 10)["acetic acid"], 30)))
print("largest ratio of sodium, c(Na) -> 0  %.7f" % (U_NA / conductivity(20, 0)))
