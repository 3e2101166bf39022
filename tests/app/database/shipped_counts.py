#!/usr/bin/env python3
"""Counts in data/constituents.csv that the tests of the shipped database compare with.

SQLite's LIKE ignores the case of ASCII letters only, so the name is lowered bytewise.
"""

import csv
import os

TABLE = os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "constituents.csv")

with open(TABLE, newline="", encoding="utf-8") as source:
    names = [row["name"].encode("utf-8").lower() for row in csv.DictReader(source)]

print("rows:", len(names))                                                           # 506
print("names containing 'acid':", sum(b"acid" in name for name in names))            # 266
print("names beginning 'acetic acid':", sum(name.startswith(b"acetic acid") for name in names))  # 1
print("names beginning '1,1-cyclo':", sum(name.startswith(b"1,1-cyclo") for name in names))      # 3
