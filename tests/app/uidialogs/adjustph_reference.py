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
"""
import math

KA = 10 ** (-4.76 + 3)
KW = 1e-8
ACETIC = 20.0


def bisect(f, low, high):
    """Root of the increasing function f between low and high."""
    for _ in range(400):
        mid = (low + high) / 2
        if f(mid) > 0:
            high = mid
        else:
            low = mid
    return (low + high) / 2


def gamma(ionic_strength):
    s = math.sqrt(ionic_strength)
    return 10 ** (0.1 * ionic_strength - 0.50925 * s / (1 + 1.5 * s))


def pH(sodium, debye_huckel=False):
    g = 1.0
    for _ in range(200 if debye_huckel else 1):
        ka, kw = KA / g ** 2, KW / g ** 2
        log_h = bisect(lambda x: 10 ** x + sodium - ACETIC * ka / (ka + 10 ** x) - kw / 10 ** x, -20.0, 10.0)
        h = 10 ** log_h
        if debye_huckel:
            g = gamma(0.5 * (h + kw / h + sodium + ACETIC * ka / (ka + h)) / 1000)
    return 3 - math.log10(g * h)


def sodium_for_pH(target, debye_huckel=False):
    return bisect(lambda sodium: pH(sodium, debye_huckel) - target, 1e-6, 1000.0)


print("pH at 10 mmol/L sodium                 %.7f" % pH(10))
print("pH at 15 mmol/L sodium                 %.7f" % pH(15))
print("sodium for pH 5                        %.7f" % sodium_for_pH(5))
print("pH at the lowest sodium, 1e-6 mmol/L   %.7f" % pH(1e-6))
print("pH at the highest sodium, 1000 mmol/L  %.7f" % pH(1000))
print("Debye-Hueckel: pH at 10 mmol/L sodium  %.7f" % pH(10, True))
print("Debye-Hueckel: sodium for pH 5         %.7f" % sodium_for_pH(5, True))
