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

# Polarity: a negative voltage reverses E; the typed EOF mobility keeps its sign, so the flow and
# potassium both move away from the detector and never reach it (negative time, shown as "-").
# A marker time fixes the flow towards the detector, uEOF = l / (E t), whose sign follows E.
uEOF_marker = l / (E * 120) * mpf("1e9")
print("potassium, reversed polarity  ", mp.nstr(l / ((mpf("76.2") + 50) * -E * mpf("1e-9")) / 60, 12),
      "min with EOF 50 (never arrives)")
print("potassium, marker 2 min       ", mp.nstr(migration_minutes(mpf("76.2"), uEOF_marker), 12), "min (uEOF",
      mp.nstr(uEOF_marker, 12), ")")
print("potassium, marker 2 min, reversed",
      mp.nstr(l / ((mpf("76.2") - uEOF_marker) * -E * mpf("1e-9")) / 60, 12), "min")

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

# Debye-Hueckel and Onsager-Fuoss together, the run-setup panel's default corrections (the main
# window's test). The ionic concentrations are those of the Debye-Hueckel equilibrium above;
# Onsager-Fuoss then lowers every ionic mobility (relaxation plus electrophoretic retardation),
# potassium taken as a trace ion of the BGE (no share in the ionic strength).
#   Gamma = sum z^2 c (mol/m^3), mu_i = z_i^2 c_i / Gamma, omega_i = u_i / (e |z_i|),
#   H_ji = delta_ji sum_k mu_k omega_k / (omega_k + omega_j) + mu_i omega_i / (omega_i + omega_j),
#   r0_i = z_i - |z_i| / u_i * sum(mu z) / sum(mu |z| / u), r_n = (2H - 1) r_(n-1),
#   u_i' = u_i - (b1 u_i z_i sum_n c_n r_n,i + b2 |z_i|) sqrt(Gamma) / (1 + 1.5 sqrt(I)),
# with b1 = e^3 / (12 pi) sqrt(N_A / (eps k T)^3) and b2 = e^2 / (6 pi eta) sqrt(N_A / (eps k T)),
# water at 298.15 K (eps 6.9332e-10 F/m, eta 8.963e-4 Pa.s) and c_n the coefficients of
# 1 - sqrt((1 + y) / 2) in powers of y = 2H - 1 (0.2929, -0.3536, 0.0884, ...). For a 1:1 salt
# only c_0 counts, and the two terms are the limiting law's 0.2300 sqrt(c) (relative) and
# 30.1 S cm^2/mol sqrt(c) per ion (c in mol/L), as printed.
from mpmath import pi, matrix
e, NA, kB, T = mpf("1.60217662e-19"), mpf("6.022140857e23"), mpf("1.38064852e-23"), mpf("298.15")
eps, eta = mpf("6.933209790787131e-10"), mpf("0.016895422459152834") / (6 * pi)
b1 = e ** 3 / (12 * pi) * sqrt(NA / (eps * kB * T) ** 3)
b2 = e ** 2 / (6 * pi * eta) * sqrt(NA / (eps * kB * T))
series = [mpf("0.2929"), mpf("-0.3536"), mpf("0.0884"), mpf("-0.0442"), mpf("0.0276"), mpf("-0.0193")]
print("1:1 limiting law  relaxation", mp.nstr(b1 * series[0] * sqrt(2000), 5), " electrophoretic",
      mp.nstr(b2 * sqrt(2000) * F * 1e4, 5), "S cm^2/mol per sqrt(mol/L)")

A_dh = cHA * Ka_c / (Ka_c + h_dh)
OH_dh = Kw_c / h_dh
ions = [("H+", 1, mpf("362.5"), h_dh), ("OH-", -1, mpf("205.5"), OH_dh), ("acetate", -1, mpf("42.4"), A_dh),
        ("Na+", 1, mpf("51.9"), cNa), ("K+", 1, mpf("76.2"), mpf(0))]
z = [q for _, q, _, _ in ions]
u = [m * mpf("1e-9") for _, _, m, _ in ions]
c = [conc for _, _, _, conc in ions]
Gamma = sum(q * q * x for q, x in zip(z, c))
mu = [q * q * x / Gamma for q, x in zip(z, c)]
omega = [ui / (e * abs(q)) for ui, q in zip(u, z)]
N = len(ions)
H = matrix(N, N)
for j in range(N):
    for i in range(N):
        H[j, i] = mu[i] * omega[i] / (omega[i] + omega[j])
    H[j, j] += sum(mu[k] * omega[k] / (omega[k] + omega[j]) for k in range(N))
ratio = sum(m * q for m, q in zip(mu, z)) / sum(m * abs(q) / ui for m, q, ui in zip(mu, z, u))
r = matrix([z[i] - abs(z[i]) / u[i] * ratio for i in range(N)])
rTot = r * series[0]
for n in range(1, len(series)):
    r = 2 * (H * r) - r
    rTot += r * series[n]
corrected = [u[i] - (b1 * u[i] * z[i] * rTot[i] + b2 * abs(z[i])) * sqrt(Gamma) / (1 + mpf("1.5") * sqrt(Gamma / 2000))
             for i in range(N)]
for (name, _, _, _), ui in zip(ions, corrected):
    print("OF mobility %-8s" % name, mp.nstr(ui * 1e9, 8))
kappa_of = F * sum(abs(q) * ui * x for q, ui, x in zip(z, corrected, c))
print("conductivity DH+OF", mp.nstr(kappa_of, 8), "S/m")
# The analyte zone moves with potassium's mobility; its peak time at the detector (no EOF):
t_K = l / (corrected[4] * E)
print("potassium zone DH+OF", mp.nstr(t_K, 8), "s =", mp.nstr(t_K / 60, 8), "min;",
      "uncorrected 76.2:", mp.nstr(l / (mpf("76.2e-9") * E) / 60, 8), "min")
# Effective mobility over BGE conductivity with both corrections (the adjust-uEff/kBGE dialog's
# test): acetic acid's acetate share of its corrected mobility, sodium's and potassium's whole.
for name, ueff in (("acetic acid", -corrected[2] * A_dh / cHA), ("sodium", corrected[3]), ("potassium", corrected[4])):
    print("uEff/kBGE DH+OF %-11s" % name, mp.nstr(ueff * 1e9 / kappa_of, 10))
