#!/usr/bin/env python3
"""Values of data/constituents.csv that the pick-dialog test compares with.

The driver matches names with SQLite's LIKE, which ignores the case of ASCII letters only (so the
names are lowered bytewise), and lists the matches of a search in byte order of the name.
"""

import csv
import os

TABLE = os.path.join(os.path.dirname(__file__), "..", "..", "..", "data", "constituents.csv")


def charge_values(text):
    return {int(z): float(v) for z, v in (pair.split(":") for pair in text.split(";") if pair)}


with open(TABLE, newline="", encoding="utf-8") as source:
    rows = list(csv.DictReader(source))

lowered = [row["name"].encode("utf-8").lower() for row in rows]
print("rows:", len(rows))                                                            # 506
print("names beginning 'glyc':", sum(n.startswith(b"glyc") for n in lowered))       # 3
print("names containing 'glyc':", sum(b"glyc" in n for n in lowered))               # 4
print("names beginning 'tris':", sum(n.startswith(b"tris") for n in lowered))       # 1
print("names beginning 'acet':", sum(n.startswith(b"acet") for n in lowered))       # 1 (acetic acid)

low = min(int(row["charge_low"]) for row in rows)
high = max(int(row["charge_high"]) for row in rows)
count = high - low + 1
# n - 1 pKa columns (every charge but the base one) and n mobility columns.
print("charges:", low, "to", high, "columns:", 2 * count - 1)                       # -3 to 3, 13

glyc = sorted((row for row in rows if row["name"].encode("utf-8").lower().startswith(b"glyc")),
              key=lambda row: row["name"].encode("utf-8"))
print("'glyc' in model order:", [row["name"] for row in glyc])
# ['glyceric acid', 'glycine', 'glycolic acid']
by_mobility = sorted(range(len(glyc)), key=lambda i: -charge_values(glyc[i]["mobility_by_charge"]).get(-1, 0))
first = by_mobility[0]
print("first by mu(-1) descending:", glyc[first]["name"],
      charge_values(glyc[first]["mobility_by_charge"])[-1], "model row", first)   # glycolic acid 42.4, row 2

glycine = next(row for row in rows if row["name"] == "glycine")
print("glycine:", glycine["charge_low"], glycine["charge_high"],
      "pKa", glycine["pka_by_charge"], "mobility", glycine["mobility_by_charge"])
# -1 1 pKa -1:9.78;1:2.32 mobility -1:37.4;0:0;1:39.5
