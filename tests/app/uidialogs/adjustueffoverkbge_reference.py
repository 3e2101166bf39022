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
The equilibrium is solved in ../support/acetatebge.py.
"""
import os
import sys

# The shared module is imported from the source tree; leave no bytecode there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "support"))
from acetatebge import AcetateBge  # noqa: E402

ratios = AcetateBge(4.76).ratios


for acetic, sodium in ((20, 10), (20, 15), (30, 10)):
    shown = ", ".join("%s %.7f" % entry for entry in ratios(acetic, sodium).items())
    print("acetic acid %2d, sodium %2d: %s" % (acetic, sodium, shown))
