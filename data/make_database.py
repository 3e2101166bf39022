#!/usr/bin/env python3
"""Builds the program's constituent database (an SQLite file) from constituents.csv.

Usage: make_database.py <constituents.csv> <output database>

Each CSV row holds name, charge_low, charge_high, pka_by_charge, mobility_by_charge, aliases.
The two value fields are "charge:value" pairs separated by ";" in ascending order of charge:
one pKa for every charge of the range except the base charge (the charge nearest to zero),
one mobility for every charge. A pKa keyed by charge z belongs to the step between z and its
neighbour toward the base, which is how the program stores it (column "transition"), so keys
are written unchanged. A malformed row stops the build with its line number; the output is
replaced only when the whole table was written.
"""

import csv
import math
import os
import sqlite3
import sys

HEADER = ["name", "charge_low", "charge_high", "pka_by_charge", "mobility_by_charge", "aliases"]

# Declared column types are what the program checks when it opens a database.
SCHEMA = """
CREATE TABLE constituents (id INTEGER PRIMARY KEY, name VARCHAR(256), charge_low INTEGER, charge_high INTEGER);
CREATE TABLE constituent_pkas (id INTEGER PRIMARY KEY, constituent_id INTEGER, transition INTEGER, pka DOUBLE);
CREATE TABLE constituent_mobilities (id INTEGER PRIMARY KEY, constituent_id INTEGER, charge INTEGER, mobility DOUBLE);
-- Every search reads the values of each found constituent by its id.
CREATE INDEX constituent_pkas_constituent_id ON constituent_pkas (constituent_id);
CREATE INDEX constituent_mobilities_constituent_id ON constituent_mobilities (constituent_id);
"""


class RowError(Exception):
    pass


def base_charge(low, high):
    """The charge of the range nearest to zero."""
    if high < 0:
        return high
    if low > 0:
        return low
    return 0


def parse_int(text, what):
    try:
        return int(text)
    except ValueError:
        raise RowError(f"{what} '{text}' is not an integer") from None


def parse_pairs(text, expected_charges, what):
    """Turns "z:v;z:v" into [(z, v)], requiring exactly the expected charges in that order."""
    pairs = []
    for item in text.split(";") if text else []:
        charge, sep, value = item.partition(":")
        if not sep:
            raise RowError(f"{what} entry '{item}' is not charge:value")
        try:
            number = float(value)
        except ValueError:
            raise RowError(f"{what} value '{value}' is not a number") from None
        if not math.isfinite(number):
            raise RowError(f"{what} value '{value}' is not finite")
        pairs.append((parse_int(charge, f"{what} charge"), number))
    charges = [charge for charge, _ in pairs]
    if charges != expected_charges:
        raise RowError(f"{what} charges {charges} differ from the expected {expected_charges}")
    return pairs


def parse_row(fields, names):
    if len(fields) != len(HEADER):
        raise RowError(f"{len(fields)} fields instead of {len(HEADER)}")
    name, low_text, high_text, pkas_text, mobilities_text, _aliases = fields
    if not name:
        raise RowError("empty name")
    # The program refuses a name that differs from a stored one only in ASCII letter case.
    key = name.encode("utf-8").lower()
    if key in names:
        raise RowError(f"name '{name}' repeats the name on line {names[key]}")
    low = parse_int(low_text, "charge_low")
    high = parse_int(high_text, "charge_high")
    if high < low:
        raise RowError(f"charge_high {high} is below charge_low {low}")
    charges = list(range(low, high + 1))
    base = base_charge(low, high)
    pkas = parse_pairs(pkas_text, [z for z in charges if z != base], "pKa")
    mobilities = parse_pairs(mobilities_text, charges, "mobility")
    return key, (name, low, high, pkas, mobilities)


def read_table(csv_path):
    rows = []
    names = {}
    with open(csv_path, newline="", encoding="utf-8") as source:
        reader = csv.reader(source, strict=True)
        line = 1  # where the record being read starts; a quoted field may span lines
        try:
            header = next(reader, None)
            if header != HEADER:
                raise RowError(f"header {header} differs from {HEADER}")
            line = reader.line_num + 1
            for fields in reader:
                key, row = parse_row(fields, names)
                names[key] = line
                rows.append(row)
                line = reader.line_num + 1
        except (RowError, csv.Error) as error:
            raise RowError(f"{csv_path}:{line}: {error}") from None
    return rows


def write_database(rows, path):
    connection = sqlite3.connect(path)
    try:
        connection.executescript(SCHEMA)
        for name, low, high, pkas, mobilities in rows:
            cursor = connection.execute(
                "INSERT INTO constituents (name, charge_low, charge_high) VALUES (?, ?, ?)", (name, low, high))
            identifier = cursor.lastrowid
            connection.executemany(
                "INSERT INTO constituent_pkas (constituent_id, transition, pka) VALUES (?, ?, ?)",
                [(identifier, charge, value) for charge, value in pkas])
            connection.executemany(
                "INSERT INTO constituent_mobilities (constituent_id, charge, mobility) VALUES (?, ?, ?)",
                [(identifier, charge, value) for charge, value in mobilities])
        connection.commit()
    finally:
        connection.close()


def main(argv):
    if len(argv) != 3:
        print(f"usage: {argv[0]} <constituents.csv> <output database>", file=sys.stderr)
        return 2
    csv_path, output = argv[1], argv[2]
    try:
        rows = read_table(csv_path)
    except RowError as error:
        print(error, file=sys.stderr)
        return 1
    scratch = output + ".part"
    if os.path.exists(scratch):
        os.remove(scratch)
    try:
        write_database(rows, scratch)
        os.replace(scratch, output)
    finally:
        if os.path.exists(scratch):
            os.remove(scratch)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
