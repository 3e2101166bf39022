#!/usr/bin/env python3
"""Checks that a binary holds AVX instructions only in the AVX and FMA3 kernels of the
equilibrium solver, and fused multiply-adds only in the FMA3 ones.

Why: a solver picks its kernels at run time from what the processor has, so everything else
(the generic and SSE2 kernels and the solver around them) must run on any x86-64 processor.
A processor without AVX stops the program with an illegal instruction at the first
VEX-encoded one it meets, and a processor with AVX but without FMA3 at the first fused
multiply-add. Such an instruction leaks out of a kernel unit, for instance, when the linker
keeps the copy of an inline function that a unit compiled with -mavx made; on a processor
that has the instructions nothing else shows it.

Usage: vexscan.py [--objdump PROGRAM] BINARY
Exit status 0 when the rule holds, 1 when it is broken, 2 when the binary could not be read.
"""

import argparse
import re
import subprocess
import sys

INSTRUCTION_SET = r'\(QORVET::KELB::InstructionSet\)'
AVX = INSTRUCTION_SET + '2'
FMA3 = INSTRUCTION_SET + '3'
AVX_OR_FMA3 = INSTRUCTION_SET + '[23]'

# The functions that may hold VEX-encoded instructions, by demangled name: what the kernel
# units src/vecmath/vectorkernels_avx.cpp and vectorkernels_fma3.cpp compile.
ALLOWED = [
    # 10^(-x) of one block.
    re.compile(r'QORVET::KELB::VecMath<' + AVX_OR_FMA3 + r'>::exp10m\('),
    # The blocked sums and the free-form distribution, with their lambdas.
    re.compile(r'QORVET::KELB::VectorKernels<' + AVX_OR_FMA3 + r'>::'),
    # Lane operations and kernel steps for AVX or FMA3 that the compiler keeps out of line.
    re.compile(r'QORVET::KELB::simd::\w+<' + AVX_OR_FMA3),
]

# Mnemonics that begin with "v" without being VEX-encoded: segment verification and the
# virtualisation instructions.
NOT_VEX = {'verr', 'verw', 'vmcall', 'vmclear', 'vmfunc', 'vmlaunch', 'vmload', 'vmmcall', 'vmptrld',
           'vmptrst', 'vmread', 'vmresume', 'vmrun', 'vmsave', 'vmwrite', 'vmxoff', 'vmxon'}
# Legacy prefixes objdump prints before a mnemonic.
PREFIXES = {'addr32', 'bnd', 'cs', 'data16', 'ds', 'es', 'fs', 'gs', 'lock', 'notrack', 'rep', 'repe', 'repne',
            'repnz', 'repz', 'ss', 'xacquire', 'xrelease'}
FUSED_MULTIPLY_ADD = re.compile(r'vfn?m(add|sub)')
FUNCTION = re.compile(r'^[0-9a-f]+ <(.*)>:$')


def vex_mnemonic(instruction):
    """The mnemonic of a VEX- or EVEX-encoded instruction, else None."""
    encoded = False
    for token in instruction.split():
        if token.startswith('{'):  # objdump's pseudo-prefixes {vex}, {vex3}, {evex}
            encoded = encoded or 'vex' in token
        elif token not in PREFIXES:
            return token if encoded or (token.startswith('v') and token not in NOT_VEX) else None
    return None


def vex_functions(disassembly):
    """Every function of the disassembly with a VEX-encoded instruction: name -> mnemonics."""
    found = {}
    function = None
    count = 0
    for line in disassembly.splitlines():
        header = FUNCTION.match(line)
        if header:
            function = header.group(1)
            count += 1
            continue
        fields = line.split('\t', 2)
        if function is None or len(fields) < 2:
            continue
        mnemonic = vex_mnemonic(fields[1])
        if mnemonic is not None:
            found.setdefault(function, set()).add(mnemonic)
    return found, count


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--objdump', default='objdump')
    parser.add_argument('binary')
    args = parser.parse_args()

    run = subprocess.run([args.objdump, '-d', '-C', '--no-show-raw-insn', args.binary],
                         capture_output=True, text=True)
    if run.returncode != 0:
        print(run.stderr, end='')
        return 2
    found, count = vex_functions(run.stdout)
    if count == 0:
        print('no functions disassembled in', args.binary)
        return 2

    outside = {f: m for f, m in found.items() if not any(p.search(f) for p in ALLOWED)}
    fused_outside_fma3 = {f: m for f, m in found.items()
                          if any(FUSED_MULTIPLY_ADD.match(x) for x in m)
                          and (not re.search(FMA3, f) or re.search(AVX, f))}
    # Both kernel sets must show up, or the scan recognises nothing in this binary.
    missing = [name for name, kind in (('AVX', AVX), ('FMA3', FMA3))
               if not any(re.search(kind, f) for f in found if f not in outside)]

    print(f'{args.binary}: {count} functions, {len(found)} with VEX-encoded instructions')
    for title, functions in (('VEX-encoded instructions outside the AVX and FMA3 kernels', outside),
                             ('fused multiply-adds outside the FMA3 kernels', fused_outside_fma3)):
        if functions:
            print(f'{title}:')
            for name in sorted(functions):
                print(f'  {name}: {" ".join(sorted(functions[name]))}')
    for name in missing:
        print(f'no VEX-encoded instruction found in the {name} kernels')
    return 1 if outside or fused_outside_fma3 or missing else 0


if __name__ == '__main__':
    sys.exit(main())
