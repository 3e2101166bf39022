#!/usr/bin/env python3
"""Checks the build step that turns constituents.csv into the shipped database.

Usage: make_database_test.py <path of make_database.py>
"""

import os
import sqlite3
import subprocess
import sys
import tempfile
import unittest

SCRIPT = None
HEADER = "name,charge_low,charge_high,pka_by_charge,mobility_by_charge,aliases\n"


class MakeDatabaseTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.csv = os.path.join(self.folder.name, "constituents.csv")
        self.output = os.path.join(self.folder.name, "zlx_db.sql")

    def tearDown(self):
        self.folder.cleanup()

    def build(self, rows):
        with open(self.csv, "w", encoding="utf-8", newline="") as table:
            table.write(HEADER + rows)
        return subprocess.run([sys.executable, SCRIPT, self.csv, self.output], capture_output=True, text=True)

    def test_rows_are_stored_with_their_keys(self):
        result = self.build('"1,1-cyclobutanedicarboxylic acid",-2,0,-2:5.879;-1:3.127,-2:51.1;-1:25.5;0:0,\n'
                            "glycine,-1,1,-1:9.78;1:2.32,-1:37.4;0:0;1:39.5,gly\n"
                            "tris,0,1,1:8.076,0:0;1:29.5,\n")
        self.assertEqual(result.returncode, 0, result.stderr)
        db = sqlite3.connect(self.output)
        self.addCleanup(db.close)
        self.assertEqual(db.execute("SELECT id, name, charge_low, charge_high FROM constituents ORDER BY id").fetchall(),
                         [(1, "1,1-cyclobutanedicarboxylic acid", -2, 0), (2, "glycine", -1, 1), (3, "tris", 0, 1)])
        self.assertEqual(db.execute("SELECT transition, pka FROM constituent_pkas WHERE constituent_id = 2 "
                                    "ORDER BY transition").fetchall(), [(-1, 9.78), (1, 2.32)])
        self.assertEqual(db.execute("SELECT transition, pka FROM constituent_pkas WHERE constituent_id = 3").fetchall(),
                         [(1, 8.076)])
        self.assertEqual(db.execute("SELECT charge, mobility FROM constituent_mobilities WHERE constituent_id = 1 "
                                    "ORDER BY charge").fetchall(), [(-2, 51.1), (-1, 25.5), (0, 0.0)])

    def test_tables_have_the_checked_layout(self):
        self.assertEqual(self.build("acetic acid,-1,0,-1:4.756,-1:42.4;0:0,\n").returncode, 0)
        db = sqlite3.connect(self.output)
        self.addCleanup(db.close)
        layout = {
            "constituents": [("id", "INTEGER"), ("name", "VARCHAR(256)"), ("charge_low", "INTEGER"),
                             ("charge_high", "INTEGER")],
            "constituent_pkas": [("id", "INTEGER"), ("constituent_id", "INTEGER"), ("transition", "INTEGER"),
                                 ("pka", "DOUBLE")],
            "constituent_mobilities": [("id", "INTEGER"), ("constituent_id", "INTEGER"), ("charge", "INTEGER"),
                                       ("mobility", "DOUBLE")],
        }
        for table, columns in layout.items():
            with self.subTest(table=table):
                info = db.execute(f"PRAGMA table_info('{table}')").fetchall()
                self.assertEqual([(row[1], row[2]) for row in info], columns)
                self.assertEqual(info[0][5], 1, "id is the integer primary key")
        for table in ("constituent_pkas", "constituent_mobilities"):
            with self.subTest(index=table):
                indexed = [db.execute(f"PRAGMA index_info('{index[1]}')").fetchall()[0][2]
                           for index in db.execute(f"PRAGMA index_list('{table}')")]
                self.assertEqual(indexed, ["constituent_id"])

    def test_malformed_row_names_its_line(self):
        good = "acetic acid,-1,0,-1:4.756,-1:42.4;0:0,\n"
        cases = {
            "too few fields": "formic acid,-1,0,-1:3.75\n",
            "charge not an integer": "formic acid,-1,zero,-1:3.75,-1:56.6;0:0,\n",
            "inverted range": "formic acid,0,-1,-1:3.75,-1:56.6;0:0,\n",
            "pKa for the base charge": "formic acid,-1,0,-1:3.75;0:1,-1:56.6;0:0,\n",
            "missing mobility": "formic acid,-1,0,-1:3.75,-1:56.6,\n",
            "mobilities out of order": "formic acid,-1,0,-1:3.75,0:0;-1:56.6,\n",
            "value not a number": "formic acid,-1,0,-1:abc,-1:56.6;0:0,\n",
            "value not finite": "formic acid,-1,0,-1:nan,-1:56.6;0:0,\n",
            "pair without colon": "formic acid,-1,0,-1=3.75,-1:56.6;0:0,\n",
            "empty name": ",-1,0,-1:3.75,-1:56.6;0:0,\n",
            "name repeated in another case": "Acetic Acid,-1,0,-1:4.756,-1:42.4;0:0,\n",
            "unterminated quote": '"formic acid,-1,0,-1:3.75,-1:56.6;0:0,\n',
        }
        for case, bad in cases.items():
            with self.subTest(case=case):
                with open(self.output, "w") as previous:
                    previous.write("previous build")
                result = self.build(good + bad + good.replace("acetic", "propionic"))
                self.assertEqual(result.returncode, 1)
                self.assertIn(f"{self.csv}:3:", result.stderr)
                with open(self.output) as previous:
                    self.assertEqual(previous.read(), "previous build", "a failed build keeps the old file")


if __name__ == "__main__":
    SCRIPT = sys.argv.pop(1)
    unittest.main()
