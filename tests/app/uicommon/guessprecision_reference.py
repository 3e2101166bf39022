#!/usr/bin/env python3
"""Reference values of the display precision of a value with 5 significant digits.

The rule, written again from its description with Python floats (IEEE doubles, as in C++):
cut the value to p decimals towards minus infinity, p = 0, 1, ...; while the cut value is zero
(below 1e-13) the leading zeros raise the limit by one (at most 17); the first p whose cut lies
within 10^-(p+3) of the value is the precision; past the limit the limit itself is.
Run it to print the table that DoubleToStringConvertorTest::guessPrecision_data holds.
"""
import math

DIGITS = 5


def guess_precision(v, digits=DIGITS):
    if v == 0.0:
        return 0
    limit = digits
    p = 0
    while p <= limit:
        c = math.pow(10.0, p)
        try:
            d = math.floor(c * v) / c
        except (ValueError, OverflowError):  # floor of NaN or infinity: the cut is v itself
            d = v
        if abs(d) < 1e-13:
            limit += 1
            if limit > 17:
                return 17
        elif abs(v - d) <= math.pow(10.0, -(p + 3)):
            return p
        p += 1
    return limit


CASES = [
    ("zero", 0.0), ("two", 2.0), ("sixty", 60.0), ("one and a half", 1.5), ("41.5", 41.5),
    ("0.1", 0.1), ("-0.5", -0.5), ("7.25", 7.25), ("0.125", 0.125), ("0.002", 0.002),
    ("4/3", 4.0 / 3.0), ("pi to five decimals", 3.14159), ("1/3", 1.0 / 3.0),
    ("1e-12", 1e-12), ("1e-14", 1e-14), ("1e-20", 1e-20), ("0.00123456", 0.00123456),
    ("-1e-12", -1e-12), ("123456.789", 123456.789),
    ("NaN", math.nan), ("+inf", math.inf), ("-inf", -math.inf),
]

if __name__ == "__main__":
    for name, value in CASES:
        print(f"{name:>22}  {value!r:>22}  {guess_precision(value)}")
