#!/usr/bin/env python3
"""Reference values of concentrationderivativestest.cpp, worked out independently of the solver
(python3 standard library, 60-digit decimal arithmetic).

Hydrochloric acid of concentration c (mmol/L): c(Cl-) = c, c(H+) h = (c + sqrt(c^2 + 4 Kw)) / 2,
c(OH-) = Kw / h, Kw = 1e-8 (mmol/L)^2, so dh/dc = (1 + c / sqrt(c^2 + 4 Kw)) / 2 and
d2h/dc2 = 2 Kw / (c^2 + 4 Kw)^(3/2); sodium chloride is the same with c = c(Cl) - c(Na).

The conductivity (S/m) is kappa = F sum |z| c u 1e-9 with the mobilities of each solution; with the
Onsager-Fuoss correction they are those of the theory (ion mobilities from the limit ones, the
solution's concentrations and ionic strength), so kappa'(c) is taken by central differences of
kappa at c +- 1e-20.

Sodium 5 + acetic acid 10 with Debye-Hueckel: the solution's ionic strength I gives gamma1; the
derivative keeps it, Ka' = Ka / gamma1^2 and Kw' = Kw / gamma1^2, and
dh/dc(Na) = -1 / (1 + Kw'/h^2 + C Ka' / (Ka' + h)^2).

Run: python3 concentrationderivatives.py
"""

from decimal import Decimal as D, getcontext

getcontext().prec = 60

KW = D('1e-8')              # (mmol/L)^2
FARADAY = D('96485.3392')   # C/mol
U_H, U_OH = D('362.5'), D('205.5')  # limit mobilities, 1e-9 m^2/(V.s)


def hydrochloric(c):
    """c(H+), c(OH-) of hydrochloric acid c (mmol/L)."""
    h = (c + (c * c + 4 * KW).sqrt()) / 2
    return h, KW / h


def first_derivatives(c):
    root = (c * c + 4 * KW).sqrt()
    dh = (1 + c / root) / 2
    h, _ = hydrochloric(c)
    return dh, -KW / (h * h) * dh


def second_derivative(c):
    return 2 * KW / (c * c + 4 * KW) ** D('1.5')


# Onsager-Fuoss mobilities of the ions (charge, limit mobility in 1e-9 m^2/(V.s), mmol/L) of a
# solution of ionic strength I (mol/L), as the theory gives them.
E_CHARGE = D('1.60217662e-19')
AVOGADRO = D('6.022140857e23')
DKKT = D('6.933209790787131e-10') * D('1.38064852e-23') * D('298.15')
B1 = E_CHARGE ** 3 / D('37.69911184307752') * (AVOGADRO / DKKT ** 3).sqrt()
B2 = E_CHARGE ** 2 / D('0.016895422459152834') * (AVOGADRO / DKKT).sqrt()
SERIES = [D('0.2929'), D('-0.3536'), D('0.0884'), D('-0.0442'), D('0.0276'), D('-0.0193')]


def onsager_fuoss(ions, ionic_strength):
    n = len(ions)
    gamma = 2000 * ionic_strength
    z = [D(ion[0]) for ion in ions]
    u = [ion[1] / D('1e9') for ion in ions]
    mu = [z[i] * (z[i] * ions[i][2]) / gamma for i in range(n)]
    omega = [u[i] / (abs(z[i]) * E_CHARGE) for i in range(n)]
    H = [[omega[i] * mu[i] / (omega[i] + omega[j]) for i in range(n)] for j in range(n)]
    for j in range(n):
        H[j][j] += sum(omega[p] * mu[p] / (omega[p] + omega[j]) for p in range(n))
    ratio = sum(z[i] * mu[i] for i in range(n)) / sum(mu[i] * abs(z[i] / u[i]) for i in range(n))
    R = [[z[i] - abs(z[i] / u[i]) * ratio] for i in range(n)]
    for order in range(1, 6):
        for i in range(n):
            R[i].append(sum((2 * H[i][k] - (1 if i == k else 0)) * R[k][order - 1] for k in range(n)))
    denominator = 1 + D('0.04743') * (gamma / 2).sqrt()
    mobilities = []
    for i in range(n):
        total = sum(SERIES[order] * R[i][order] for order in range(6))
        v = B1 * u[i] * z[i] * total + B2 * abs(z[i])
        mobilities.append((u[i] - v * gamma.sqrt() / denominator) * D('1e9'))
    return mobilities


def hydrochloric_conductivity(c, onsager_fuoss_on):
    h, oh = hydrochloric(c)
    ions = [(1, U_H, h), (-1, U_OH, oh), (-1, D('79.1'), c)]
    mobilities = [ion[1] for ion in ions]
    if onsager_fuoss_on:
        mobilities = onsager_fuoss(ions, (h + oh + c) / 2 / 1000)
    return FARADAY * sum(ion[2] * m for ion, m in zip(ions, mobilities)) / D('1e9')


def conductivity_derivative(c, onsager_fuoss_on):
    step = D('1e-20')
    return (hydrochloric_conductivity(c + step, onsager_fuoss_on) -
            hydrochloric_conductivity(c - step, onsager_fuoss_on)) / (2 * step)


def log10_gamma1(ionic_strength):
    s = ionic_strength.sqrt()
    return ionic_strength * D('0.1') - s * D('0.50925') / (s * D('1.5') + 1)


def sodium_acetate(with_activities):
    """h of sodium 5 + acetic acid 10 (pKa 4.756) with the activity coefficients of the solution
    when asked for: the charge balance bisected in log h, re-fitted to its ionic strength."""
    na, acid = D(5), D(10)
    ka = D(10) ** (D('-4.756') + 3)
    gamma1 = D(1)
    for _ in range(200):
        kw, kaa = KW / gamma1 ** 2, ka / gamma1 ** 2
        low, high = D(-20), D(5)
        for _ in range(300):
            mid = (low + high) / 2
            h = D(10) ** mid
            excess = na + h - kw / h - acid * kaa / (kaa + h)
            low, high = (low, mid) if excess > 0 else (mid, high)
        h = D(10) ** ((low + high) / 2)
        ionic_strength = (na + h + kw / h + acid * kaa / (kaa + h)) / 2 / 1000
        if not with_activities:
            return h, kw, kaa, ionic_strength
        gamma1 = D(10) ** log10_gamma1(ionic_strength)
    return h, kw, kaa, ionic_strength


if __name__ == '__main__':
    c = D(10)
    dh, doh = first_derivatives(c)
    print('HCl 10: dc(H+)/dc =', dh, ' dc(OH-)/dc =', doh)
    print('kappa\', limit mobilities:', FARADAY * (U_H * dh + U_OH * doh + D('79.1')) / D('1e9'))
    print('kappa\', viscosity 1 + 10 * 0.001 on Cl:',
          FARADAY * (U_H * dh + U_OH * doh + D('79.1') / D('1.01')) / D('1e9'))
    print('kappa\', Onsager-Fuoss, c = 10:', conductivity_derivative(c, True))
    print('kappa\', Onsager-Fuoss, c = 10.0004574:', conductivity_derivative(D('10.0004574'), True))
    print('d2c(H+)/dc2, HCl 10:', second_derivative(D(10)))
    print('d2c(H+)/dc2, NaCl 5/10 (c = 5):', second_derivative(D(5)))

    h, kw, ka, ionic_strength = sodium_acetate(True)
    acid = D(10)
    dh = -1 / (1 + kw / h ** 2 + acid * ka / (ka + h) ** 2)
    dA = acid * ka / (ka + h) ** 2 * -dh
    print('Na 5 + acetic 10 with DH: I =', ionic_strength)
    print('  dc(H+)/dc(Na) =', dh, ' dc(OH-) =', -kw / h ** 2 * dh, ' dc(A-) =', dA, ' dc(HA) =', -dA)
