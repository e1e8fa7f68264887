#!/usr/bin/env python3
"""Writes ARCLIST's sample data: four range tables, PRINTERS.FLG, and the ZORTA.EXE
stand-in one level up (tools/sample_data/ZORTA.EXE) that all console tools read.

The tables are computed here with a plain exponential-velocity model, so the figures are
plausible for a .31 and a .22 calibre rifle, not the output of any real program. The
cartridge and bullet names are made up.
Run it from anywhere: python3 tools/sample_data/arclist/make_samples.py
"""
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
CRLF = "\r\n"

# ZORTA.EXE stand-in: 31 bytes of program stub, the 117-byte settings block at offset 31,
# then more stub bytes (320 bytes in all).
#   offset  31  30 bytes  hostText       "ZORTA 3.30 sample settings"
#   offset  61  8 words   colours        15 1 7 10 15 3 14 4 (normalFore ... errorBack)
#   offset  77  6 bytes   hostTextA      "31KELV"
#   offset  83  6 bytes   hostTextB      "168MRP"
#   offset  89  6 x 4     hostValues     little-endian floats: 2650 0.462 1.5 100 59 29.92
#   offset 113  3 words   hostWords      100 1000 50
#   offset 119  3 x 8     portDriver     "ALB20   ", "BRW11   ", 8 blanks
#   offset 143  5 bytes   defaultPort    "LPT1:"
def zorta_exe():
    stub = b"MZ" + b"ZORTA stand-in for tests.".ljust(29, b"\0")
    block = b"ZORTA 3.30 sample settings".ljust(30, b" ")
    block += struct.pack("<8h", 15, 1, 7, 10, 15, 3, 14, 4)
    block += b"31KELV" + b"168MRP"
    block += struct.pack("<6f", 2650.0, 0.462, 1.5, 100.0, 59.0, 29.92)
    block += struct.pack("<3h", 100, 1000, 50)
    block += b"ALB20   " + b"BRW11   " + b" " * 8
    block += b"LPT1:"
    assert len(stub) == 31 and len(block) == 117
    tail = (b"This is not a program; it only carries the settings block. " * 4)[: 320 - 148]
    return stub + block + tail


def rows(v0, bc, grains, last, step, zero=100, sight=1.5, wind_mph=10):
    """Range yd, velocity ft/s, energy ft-lb, drop in, drift in, time s."""
    k = 0.00009 / bc  # velocity falls as exp(-k * feet)
    def at(yd):
        ft = yd * 3.0
        v = v0 * math.exp(-k * ft)
        t = (math.exp(k * ft) - 1) / (k * v0)
        fall = 0.5 * 32.174 * t * t * 12  # inches
        return v, t, fall
    _, _, zfall = at(zero)
    out = []
    for yd in range(0, last + 1, step):
        v, t, fall = at(yd)
        drop = -(fall + sight) + (zfall + sight) * yd / zero
        drift = wind_mph * 17.6 * (t - yd * 3.0 / v0)
        energy = grains * v * v / 450400
        out.append((yd, v, energy, drop, drift, t))
    return out


def data_line(r, mark=""):
    yd, v, e, drop, drift, t = r
    line = f"{yd:7d}{v:10.0f}{e:9.0f}{drop:9.1f}{drift:8.1f}{t:8.3f}"
    return line + (f"  {mark}" if mark else "")


def header(table, cartridge, v0, bc, extra=()):
    lines = [
        "ZORTA v3.30 = Exterior Ballistics Range Table",
        "=" * 52,
        "",
        f"Table = {table}      Date = 06-15-1994",
        f"Cartridge = {cartridge}",
        f"Muzzle velocity = {v0} ft/s, BC (G1) = {bc}",
        "Powder charge = 44.0 gr",
        "",
        "Rifle = 24 in barrel, 1:10 twist",
        "Sight height = 1.50 in, Zero range = 100 yd",
        "Temperature = 59 F, Pressure = 29.92 inHg, Humidity = 50 %",
        "Crosswind = 10 mph from 3 o'clock, Angle = 0 deg",
        "",
    ]
    lines += list(extra)
    lines += [
        "",
        "  Range  Velocity   Energy     Drop    Drift   Flght",
        "   (yd)    (ft/s)  (ft-lb)     (in)     (in)  time (s)  = units",
        "-------  --------  -------  -------  ------  -------",
        "",
    ]
    return lines


def write(name, lines, end_of_file=True):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write((CRLF.join(lines) + (CRLF if end_of_file else "")).encode("cp437"))


def main():
    with open(os.path.join(HERE, "..", "ZORTA.EXE"), "wb") as out:
        out.write(zorta_exe())

    # Normal layout: 18 header lines, 13 of them shown.
    normal = header("RIFLE308", ".31 Kelvane, 168 gr Marrowpoint", 2650, 0.462)
    assert len(normal) == 18 and sum(1 for l in normal if l) == 13
    body = [data_line(r) for r in rows(2650, 0.462, 168, 1000, 50)]
    write("RIFLE308.R01", normal + body + ["", "End of table RIFLE308"])

    # Tall layout: a "Remarks" line, 20 header lines, 15 of them shown.
    tall = header("VARMINT", ".22 Pellwick, 55 gr Tinderpoint", 3240, 0.255,
                  ["Remarks: load development rifle 2 of 3", "Remarks: groups measured at 300 yd"])
    assert len(tall) == 20 and sum(1 for l in tall if l) == 15
    body = [data_line(r) for r in rows(3240, 0.255, 55, 600, 25)]
    write("VARMINT.R03", tall + body + ["", "End of table VARMINT"])

    # Marked lines: "[" makes a line stand out.
    marks = {75: "[max ordinate]", 100: "[zero]", 250: "[point blank]", 500: "[hold 2.5 mil]"}
    body = [data_line(r, marks.get(r[0], "")) for r in rows(2650, 0.462, 168, 800, 25)]
    write("MARKED.R04", header("MARKED", ".31 Kelvane, 168 gr Marrowpoint", 2650, 0.462) + body
          + ["", "End of table MARKED"])

    # Thousands of data lines, paged for the printer with form feeds and column heads.
    long_lines = header("LONGRUN", ".31 Kelvane, 175 gr Longmere", 2600, 0.505)
    for i, r in enumerate(rows(2600, 0.505, 175, 2999, 1)):
        if i and i % 55 == 0:
            long_lines += ["\x0c  Range  Velocity   Energy     Drop    Drift   Flght",
                           "-------  --------  -------  -------  ------  -------"]
        long_lines.append(data_line(r))
    write("LONGRUN.R07", long_lines + ["", "End of table LONGRUN"])

    with open(os.path.join(HERE, "PRINTERS.FLG"), "wb") as out:
        out.write(b"-1,LPT1:\r\n")


if __name__ == "__main__":
    main()
