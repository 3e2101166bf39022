#!/usr/bin/env python3
"""Hand derivation of the pH values of the adjust-pH tests (the dialog and the run-setup panel).

BGE: acetic acid (charges -1..0, pKa 4.76, mobility 42.4) 20 mmol/L and sodium (charge 1,
mobility 51.9) 10 mmol/L. Concentrations in mmol/L, so h = 10^(3 - pH), Ka = 10^(-4.76 + 3),
Kw = 1e-14 * 1e6.

Charge balance: h + c(Na) = c(A-) + Kw / h with c(A-) = c(HA) * Ka / (Ka + h).
With Debye-Hueckel activities (charge 1: log10 g = 0.1 I - 0.50925 sqrt(I) / (1 + 1.5 sqrt(I)),
I in mol/L) the constants become Ka / g^2 and Kw / g^2 for the concentrations, and
pH = 3 - log10(g h). Onsager-Fuoss changes mobilities only, not the pH.

The search for a sodium concentration bisects between 1e-6 mmol/L and 50 * 20 = 1000 mmol/L (the
largest BGE concentration is acetic acid's); a target below pH(1e-6) cannot be reached.
The equilibrium is solved in ../support/acetatebge.py.
"""
import os
import sys

# The shared module is imported from the source tree; leave no bytecode there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from acetatebge import AcetateBge, bisect  # noqa: E402

BGE = AcetateBge(4.76)
ACETIC = 20.0


def pH(sodium, debye_huckel=False):
    return BGE.pH(ACETIC, sodium, debye_huckel)


def sodium_for_pH(target, debye_huckel=False):
    return bisect(lambda sodium: pH(sodium, debye_huckel) - target, 1e-6, 1000.0)


print("pH at 10 mmol/L sodium                 %.7f" % pH(10))
print("pH at 15 mmol/L sodium                 %.7f" % pH(15))
print("sodium for pH 5                        %.7f" % sodium_for_pH(5))
print("pH at the lowest sodium, 1e-6 mmol/L   %.7f" % pH(1e-6))
print("pH at the highest sodium, 1000 mmol/L  %.7f" % pH(1000))
print("Debye-Hueckel: pH at 10 mmol/L sodium  %.7f" % pH(10, True))
print("Debye-Hueckel: sodium for pH 5         %.7f" % sodium_for_pH(5, True))
