#!/usr/bin/env python3
"""Hand derivation of the values the calculation bridge test expects.

BGE: acetic acid (charges -1..0, pKa 4.76, mobility 42.4) 20 mmol/L and sodium (+1, 51.9)
10 mmol/L; the sample adds potassium (+1, 76.2) 0.1 mmol/L. No nonideality corrections,
pKw 14, H+ 362.5 and OH- 205.5. Run: 50 cm, detector 41.5 cm, 20 kV, positive polarity.
Concentrations in mmol/L (= mol/m^3), mobilities in 1e-9 m^2/(V.s).
"""
from mpmath import mp, mpf, log, log10, findroot

mp.dps = 40
F = mpf("96485.3392")                 # C/mol, as the ion-property library uses it
Ka = mpf(10) ** (mpf("-4.76") + 3)    # mmol/L
Kw = mpf(10) ** (-14 + 6)             # (mmol/L)^2
cHA, cNa = mpf(20), mpf(10)

def anion(h):
    return cHA * Ka / (Ka + h)

# Charge balance: h + Na = A- + OH-
h = findroot(lambda h: h + cNa - anion(h) - Kw / h, mpf("0.0173"))
A, OH = anion(h), Kw / h
pH = 3 - log10(h)
I = (h + cNa + A + OH) / 2                                    # mmol/L, all charges +-1
kappa = F * 1e-9 * (362.5 * h + 205.5 * OH + 42.4 * A + 51.9 * cNa)   # S/m
# Buffer capacity: dCb/dpH = ln10 (h + OH + c Ka h / (Ka + h)^2), mmol/L per pH unit
beta = log(10) * (h + OH + cHA * Ka * h / (Ka + h) ** 2)
print("pH               ", mp.nstr(pH, 12))
print("ionic strength   ", mp.nstr(I, 12), "mmol/L")
print("conductivity     ", mp.nstr(kappa, 12), "S/m")
print("buffer capacity  ", mp.nstr(beta, 12))
print("resistivity      ", mp.nstr(1 / kappa, 12), "Ohm.m")
print("uEff acetic acid ", mp.nstr(-mpf("42.4") * A / cHA, 12))
print("acetate (-1)     ", mp.nstr(A, 12), " acetic acid (0)", mp.nstr(cHA - A, 12))

L, l, U = mpf("0.5"), mpf("0.415"), mpf(20000)
E = U / L
def migration_minutes(u, uEOF):
    """t = l / ((u + uEOF) E 1e-9), in min"""
    return l / ((u + uEOF) * E * mpf("1e-9")) / 60

print("EOF marker time  ", mp.nstr(l / (50 * mpf("1e-9") * E) / 60, 12), "min (uEOF 50)")
print("potassium zone   ", mp.nstr(migration_minutes(mpf("76.2"), 50), 12), "min with EOF,",
      mp.nstr(migration_minutes(mpf("76.2"), 0), 12), "min without")

# The EOF of a marker time: 50 cm, 42 cm, 20 kV, marker 120 s
L2, l2 = mpf("0.5"), mpf("0.42")
uEOF = l2 / ((20000 / L2) * 120) * 1e9
print("uEOF of 120 s    ", mp.nstr(uEOF, 12), "; its marker time",
      mp.nstr(l2 / (uEOF * 1e-9 * 20000 / L2) / 60, 12), "min")
# Plot to 5 min: one sample per 0.025 s from 0
print("samples to 300 s ", int(300 / mpf("0.025")), ", last at", mp.nstr((int(300 / mpf("0.025")) - 1) * mpf("0.025"), 8), "s")

# Debye-Hueckel: log10 g = 0.1 I - 0.50925 sqrt(I) / (1 + 1.5 sqrt(I)) for the singly charged
# ions (I in mol/L); the equilibria hold for activities, so the concentration constants are
# Ka / g^2 and Kw / g^2, and pH = 3 - log10(g h). Iterated on I until it settles.
from mpmath import sqrt
I_dh = mpf("0.01")
for _ in range(100):
    g = mpf(10) ** (mpf("0.1") * I_dh - mpf("0.50925") * sqrt(I_dh) / (1 + mpf("1.5") * sqrt(I_dh)))
    Ka_c, Kw_c = Ka / g ** 2, Kw / g ** 2
    h_dh = findroot(lambda h: h + cNa - cHA * Ka_c / (Ka_c + h) - Kw_c / h, mpf("0.02"))
    I_dh = (h_dh + cNa + cHA * Ka_c / (Ka_c + h_dh) + Kw_c / h_dh) / 2 / 1000
print("pH with DH       ", mp.nstr(3 - log10(g * h_dh), 12), " ionic strength", mp.nstr(I_dh * 1000, 12), "mmol/L")
