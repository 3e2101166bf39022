#!/usr/bin/env python3
"""Fails when a compiled unit of the project can reach two different headers of one file name
through its include directories: which of them an #include "name.h" picks would then depend on
the order of the directories. Only the project's own folders (source and build tree) count."""

import argparse
import json
import os
import shlex
import sys


def include_dirs(command):
    """The -I and -isystem folders of one compile command, in order."""
    args = shlex.split(command)
    dirs = []
    for i, arg in enumerate(args):
        if arg in ('-I', '-isystem') and i + 1 < len(args):
            dirs.append(args[i + 1])
        elif arg.startswith('-I'):
            dirs.append(arg[2:])
    return dirs


def headers_below(folder):
    for parent, _, files in os.walk(folder, followlinks=False):
        for name in files:
            if name.endswith(('.h', '.hpp')):
                yield name, os.path.realpath(os.path.join(parent, name))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument('compile_commands')
    parser.add_argument('roots', nargs='+', help='folders of the project (source, build)')
    options = parser.parse_args()
    roots = [os.path.realpath(r) for r in options.roots]

    def in_project(folder):
        real = os.path.realpath(folder)
        return any(real == r or real.startswith(r + os.sep) for r in roots)

    with open(options.compile_commands) as f:
        units = json.load(f)
    clashes = {}
    seen = set()
    for unit in units:
        command = unit.get('command') or shlex.join(unit['arguments'])
        dirs = tuple(d for d in include_dirs(command) if in_project(d))
        if dirs in seen:
            continue
        seen.add(dirs)
        found = {}
        for folder in dirs:
            for name, real in headers_below(folder):
                found.setdefault(name, set()).add(real)
        for name, reals in found.items():
            if len(reals) > 1:
                clashes.setdefault((name, tuple(sorted(reals))), unit['file'])
    for (name, reals), unit in sorted(clashes.items()):
        print('%s reaches %d headers named %s: %s' % (unit, len(reals), name, ', '.join(reals)))
    print('%d include-folder sets checked, %d clashes' % (len(seen), len(clashes)))
    return 1 if clashes else 0


if __name__ == '__main__':
    sys.exit(main())
