#!/usr/bin/env python3
"""Reference values of the model's tests (lineartest.cpp, nonlineartest.cpp, czeroadtest.cpp),
worked out independently of the model from the physics it describes, in 50-digit arithmetic
(python3 with mpmath, the Debian package python3-mpmath). No nonideality correction.

- Equilibria: the mass balances of every constituent (acid-base forms from the pKa values,
  complexes from the stability constants pB) and the charge balance with the water ions,
  Kw = 1e-8 (mmol/L)^2, solved by bisection; pH = 3 - log10 c(H+).
- The conductivity kappa = F sum |z_f| u_f c_f 1e-9 (S/m) and, for each constituent i, its signed
  mobility flux s_i = sum_f m_if sgn(z_f) u_f c_f over the forms f that hold it m_if times; its
  effective mobility is s_i / c_i.
- The mobility matrix A_ik = kappa d(s_i / kappa) / dc_k by central differences of re-solved
  equilibria; its eigenvalues, ordered by modulus, are the eigenmobilities, its eigenvectors
  (the columns of QR, QL = QR^-1) the zones.
- Diffusion: every form diffuses with its Nernst-Einstein coefficient u kB T / (|z| e) (a neutral
  form with the mean mobility of its charged neighbours), in the field that keeps the diffusion
  current at zero, so the diffusive flux of constituent i is -sum_k D_ik dc_k/dx with
  D_ik = sum_f (m_if - r_i z_f) D_f dc_f/dc_k and r_i = F s_i / (kappa 1e9); zone k diffuses with
  (QL D QR)_kk.
- Electromigration dispersion of zone k: kappa d(lambda_k / kappa) / d(eps) of the BGE moved along
  the zone's own deviation QR(:, k) a_k, a = QL (sample - BGE), with lambda_k and kappa re-solved.
- Envelope of a zone without dispersion: a rectangular zone of width w broadened by diffusion,
  H(t) = (erf((w/2 - d) / (2 sqrt(D t))) + erf((w/2 + d) / (2 sqrt(D t)))) / 2 at the distance d of
  the detector from the zone's centre, walked from its maximum in steps of 0.025 s down to 5 %.

Run: python3 modelreference.py
"""

from mpmath import mp, mpf, matrix, eig, inverse, erf, log10, sqrt

mp.dps = 50

KW = mpf('1e-8')
FARADAY = mpf('96485.3392')
KT_OVER_E = mpf('298.15') * mpf('1.38064852e-23') / mpf('1.60217662e-19')  # V
WATER = [('H3O+', 1, mpf('362.5')), ('OH-', -1, mpf('205.5'))]


class Constituent:
    """Forms of charges low..high with mobilities (lowest charge first) linked by pKa values;
    complexes of the highest form with a ligand: (ligand, pBs, mobilities, charge of each)."""

    def __init__(self, name, low, high, pkas, mobilities, ligand=None, pbs=(), complex_mobilities=()):
        self.name, self.low, self.high = name, low, high
        self.kas = [mpf(10) ** (3 - mpf(p)) for p in pkas]  # mmol/L
        self.mobilities = [mpf(m) for m in mobilities]
        self.ligand = ligand
        self.stabilities = [mpf(10) ** (-mpf(p)) / 1000 for p in pbs]  # L/mmol per step
        self.complex_mobilities = [mpf(m) for m in complex_mobilities]

    def fractions(self, h):
        """Relative amounts of the free forms, highest charge 1."""
        amounts = [mpf(1)]
        for ka in reversed(self.kas):
            amounts.insert(0, amounts[0] * ka / h)
        return amounts


def tris(): return Constituent('Tris', 0, 1, ['8.076'], [0, '29.5'])
def acetic(): return Constituent('acetic acid', -1, 0, ['4.76'], ['42.4', 0])
def formic(): return Constituent('formic acid', -1, 0, ['3.75'], ['56.6', 0])
def sodium(): return Constituent('Na', 1, 1, [], ['51.9'])
def chloride(): return Constituent('Cl', -1, 0, ['-2.0'], ['79.1', 0])
def zinc(): return Constituent('Zn', 0, 2, ['9.0', '7.5'], [0, 30, 54], 'Cl', ['-1.0', '-0.5'], [30, 0])


def forms(constituents, concentrations, h, free_ligand):
    """(name, charge, mobility, concentration, counts per constituent) of every form."""
    result = [('H3O+', 1, WATER[0][2], h, {}), ('OH-', -1, WATER[1][2], KW / h, {})]
    for con, c in zip(constituents, concentrations):
        amounts = con.fractions(h)
        complexes = []
        if con.ligand is not None:
            l = free_ligand[con.ligand]
            beta = mpf(1)
            for n, k in enumerate(con.stabilities, start=1):
                beta *= k * l
                complexes.append(beta)
        if con.name in free_ligand:
            # A ligand's free forms follow its free form of charge -1, which its mass balance fixes.
            free = free_ligand[con.name] / amounts[-1 - con.low]
        else:
            free = c / (sum(amounts) + amounts[-1] * sum(complexes))
        for z, (a, u) in enumerate(zip(amounts, con.mobilities), start=con.low):
            result.append(('%s(%d)' % (con.name, z), z, u, free * a, {con.name: 1}))
        for n, (beta, u) in enumerate(zip(complexes, con.complex_mobilities), start=1):
            name = '%s(%d)%s(-1)%s' % (con.name, con.high, con.ligand, '' if n == 1 else n)
            result.append((name, con.high - n, u, free * amounts[-1] * beta, {con.name: 1, con.ligand: n}))
    return result


# Halvings that narrow an interval to 50 digits.
BISECTIONS = 180


def solve(constituents, concentrations):
    """The forms of the equilibrium; the free ligand form is the one of charge -1."""
    names = [con.name for con in constituents]
    ligands = {con.ligand for con in constituents if con.ligand is not None}

    def with_ligands(h):
        free = {}
        for ligand in ligands:
            total = concentrations[names.index(ligand)]
            low, high = mpf(0), total
            for _ in range(BISECTIONS):
                free[ligand] = (low + high) / 2
                bound = sum(f[3] * f[4].get(ligand, 0) for f in forms(constituents, concentrations, h, free))
                low, high = (low, free[ligand]) if bound > total else (free[ligand], high)
        return forms(constituents, concentrations, h, free)

    low, high = mpf(-20), mpf(5)  # log10 c(H+)
    for _ in range(BISECTIONS):
        mid = (low + high) / 2
        charge = sum(f[1] * f[3] for f in with_ligands(mpf(10) ** mid))
        low, high = (low, mid) if charge > 0 else (mid, high)
    return with_ligands(mpf(10) ** ((low + high) / 2))


def conductivity(fs):
    return FARADAY * sum(abs(f[1]) * f[2] * f[3] for f in fs) / mpf('1e9')


def flux(fs, name):
    return sum(f[4].get(name, 0) * (1 if f[1] > 0 else -1 if f[1] < 0 else 0) * f[2] * f[3] for f in fs)


# Steps of the central differences: of the equilibria, and of the BGE along a zone's deviation,
# whose eigenmobilities are themselves differences (its truncation error is about 1e-12 relative).
STEP = mpf('1e-20')
DISPERSION_STEP = mpf('1e-6')


def derivatives(constituents, concentrations, quantity):
    """d quantity(forms) / dc_k for every constituent k, by central differences."""
    result = []
    for k in range(len(constituents)):
        up = list(concentrations); up[k] += STEP
        down = list(concentrations); down[k] -= STEP
        result.append((quantity(solve(constituents, up)) - quantity(solve(constituents, down))) / (2 * STEP))
    return result


def mobility_matrix(constituents, concentrations):
    names = [con.name for con in constituents]
    kappa = conductivity(solve(constituents, concentrations))
    A = matrix(len(names))
    for i, name in enumerate(names):
        for k, d in enumerate(derivatives(constituents, concentrations, lambda fs: flux(fs, name) / conductivity(fs))):
            A[i, k] = kappa * d
    return A


def zones(A):
    """Eigenvalues by modulus with QR (eigenvectors as columns) and QL = QR^-1."""
    values, vectors = eig(A)
    order = sorted(range(len(values)), key=lambda k: abs(values[k]))
    QR = matrix(A.rows)
    for j, k in enumerate(order):
        for i in range(A.rows):
            QR[i, j] = vectors[i, k]
    return [values[k] for k in order], QR, inverse(QR)


def form_diffusion(fs, constituents):
    """Nernst-Einstein coefficients (1e-9 m^2/s) by form name."""
    mobility = {f[0]: (f[1], f[2]) for f in fs}
    result = {}
    for f in fs:
        if f[1] != 0:
            result[f[0]] = f[2] * KT_OVER_E / abs(f[1])
            continue
        con = next(c for c in constituents if f[0].startswith(c.name + '('))
        neighbours = [mobility['%s(%d)' % (con.name, z)][1] for z in (-1, 1) if con.low <= z <= con.high]
        result[f[0]] = sum(neighbours) / len(neighbours) * KT_OVER_E
    return result


def diffusion_matrix(constituents, concentrations):
    fs = solve(constituents, concentrations)
    kappa = conductivity(fs)
    coefficients = form_diffusion(fs, constituents)
    n = len(constituents)
    dforms = [{f[0]: f[3] for f in solve(constituents, c)} for c in
              [[x + (STEP if j == k else 0) * s for j, x in enumerate(concentrations)] for k in range(n) for s in (1, -1)]]
    D = matrix(n)
    for i, con in enumerate(constituents):
        r = FARADAY * flux(fs, con.name) / (kappa * mpf('1e9'))
        for k in range(n):
            up, down = dforms[2 * k], dforms[2 * k + 1]
            D[i, k] = sum((f[4].get(con.name, 0) - r * f[1]) * coefficients[f[0]] * (up[f[0]] - down[f[0]]) / (2 * STEP)
                          for f in fs)
    return D


def electromigration_dispersion(constituents, bge, sample):
    values, QR, QL = zones(mobility_matrix(constituents, bge))
    kappa = conductivity(solve(constituents, bge))
    a = QL * matrix([s - b for s, b in zip(sample, bge)])
    result = []
    for k in range(len(values)):
        deviation = [QR[i, k] * a[k] for i in range(len(bge))]

        def scaled(eps):
            moved = [b + eps * d.real for b, d in zip(bge, deviation)]
            return zones(mobility_matrix(constituents, moved))[0][k].real / conductivity(solve(constituents, moved))
        result.append(kappa * (scaled(DISPERSION_STEP) - scaled(-DISPERSION_STEP)) / (2 * DISPERSION_STEP))
    return result


def envelope(mobility, diffusion, voltage=20000, total=mpf('0.5'), effective=mpf('0.4'), eof=50, width=mpf('1e-3')):
    v = (mobility + eof) * mpf('1e-9') * voltage / total
    t_arrival = effective / v
    D = diffusion * mpf('1e-9')

    def H(t):
        d = effective - v * t
        spread = 2 * sqrt(D * t)
        return (erf((width / 2 - d) / spread) + erf((width / 2 + d) / spread)) / 2

    peak = H(t_arrival)
    begin = t_arrival - mpf('0.025')
    while True:
        ratio = H(begin) / peak
        begin -= mpf('0.025')
        if ratio <= mpf('0.05'):
            break
    end = t_arrival + mpf('0.025')
    while True:
        ratio = H(end) / peak
        end += mpf('0.025')
        if ratio <= mpf('0.05'):
            break
    return t_arrival, peak, begin, end


def show(label, value, digits=15):
    print(label, mp.nstr(value, digits))


if __name__ == '__main__':
    print('-- acetic acid 10 mmol/L')
    system, c = [acetic()], [mpf(10)]
    values, QR, QL = zones(mobility_matrix(system, c))
    show('eigenmobility', values[0].real)
    D = QL * diffusion_matrix(system, c) * QR
    show('zone diffusion coefficient', D[0, 0].real)
    t, peak, begin, end = envelope(values[0].real, D[0, 0].real)
    show('envelope: tMax', t); show('  HVLRMax', peak); show('  beginsAt', begin); show('  endsAt', end)

    print('-- Tris 20 / acetic acid 10')
    system, c = [tris(), acetic()], [mpf(20), mpf(10)]
    fs = solve(system, c)
    show('pH', 3 - log10(fs[0][3])); show('conductivity', conductivity(fs))
    values, QR, QL = zones(mobility_matrix(system, c))
    Dz = QL * diffusion_matrix(system, c) * QR
    for k in range(2):
        show('zone %d mobility' % k, values[k].real); show('  diffusion coefficient', Dz[k, k].real)
    for k, u in enumerate(electromigration_dispersion(system, c, [mpf(21), mpf('10.5')])):
        show('uEMD of zone %d, sample Tris 21 / acetic acid 10.5' % k, u, 10)

    print('-- formic acid and Na as analytes of Tris 20 / acetic acid 10 (at 1e-13 in the background)')
    system = [tris(), acetic(), formic(), sodium()]
    c = [mpf(20), mpf(10), mpf('1e-13'), mpf('1e-13')]
    fs = solve(system, c)
    show('formic acid effective mobility', flux(fs, 'formic acid') / c[2])
    show('formic acid(-1) fraction', next(f[3] for f in fs if f[0] == 'formic acid(-1)') / c[2])
    for k, u in enumerate(zones(mobility_matrix(system, c))[0]):
        show('zone %d mobility' % k, u.real)

    print('-- Zn 0.1 as the analyte of acetic acid 20, Na 10, Cl 5')
    bge, c = [acetic(), sodium(), chloride()], [mpf(20), mpf(10), mpf(5)]
    fs = solve(bge, c)
    show('pH', 3 - log10(fs[0][3])); show('conductivity', conductivity(fs))
    system, c = bge + [zinc()], c + [mpf('1e-13')]
    fs = solve(system, c)
    show('Zn effective mobility', flux(fs, 'Zn') / c[3])
    for f in fs:
        if 'Zn' in f[4]:
            show('  fraction ' + f[0], f[3] / c[3])
    for k, u in enumerate(zones(mobility_matrix(system, c))[0]):
        show('zone %d mobility' % k, u.real, 12)
