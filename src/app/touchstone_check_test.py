#!/usr/bin/python3
"""Reads a Touchstone file of lcnet with an RF toolkit and checks it against the --sweep rows
of the same ladder and frequencies, and, for a version 1 file, its S22 against the ladder built
in the toolkit from the parts of the ladder file.

    touchstone_check_test.py LADDER.lad FILE.s2p SWEEP.csv

Prints what disagrees and exits 1; exits 0 when all agrees."""
import cmath
import math
import sys
import warnings

warnings.filterwarnings("ignore")
import numpy as np

# Debian's toolkit still names numpy's complex type by an alias that numpy 1.24 dropped.
if not hasattr(np, "complex"):
    np.complex = complex
import skrf as rf

TOLERANCE = 1e-9
failures = []


def check(what, got, expected):
    if not abs(got - expected) <= TOLERANCE * max(1.0, abs(expected)):
        failures.append(f"{what}: {got!r} against {expected!r}")


def read_ladder(path):
    """The ladder file: count, Rin, Rout, Q freq; per branch a head line and a value line."""
    lines = open(path, "rb").read().decode("latin-1").replace("\r", "").split("\n")
    head = lines[0].split()
    count, rin, rout, qfreq = int(head[0]), float(head[1]), float(head[2]), float(head[3])
    branches = []
    for i in range(count):
        arm_head = lines[1 + 2 * i]
        values = [float(v) for v in lines[2 + 2 * i].replace("-", " -").replace("E -", "E-").split()]
        branches.append(("SERIES" in arm_head, arm_head.strip()[-1], values))
    return rin, rout, qfreq, branches


def read_sweep(path):
    lines = open(path).read().strip().split("\n")
    names = lines[0].split(",")
    return [dict(zip(names, (float(x) for x in line.split(",")))) for line in lines[1:]]


def built_network(frequency, z0, qfreq, branches):
    """The ladder from the toolkit's series parts: cascades for chains, summed admittance
    matrices for parts side by side, and a shunt of the part ended in a short for shunt arms."""
    media = rf.media.DefinedGammaZ0(frequency=frequency, z0=z0)
    wq = 2 * math.pi * qfreq

    def beside(a, b):
        both = a.copy()
        both.y = a.y + b.y
        return both

    def inductor(l, q=None):
        part = media.inductor(l)
        return part if q is None else part ** media.resistor(wq * l / q)

    def capacitor(c, q=None):
        part = media.capacitor(c)
        return part if q is None else beside(part, media.resistor(q / (wq * c)))

    def structure(code, v):
        v = [None] + v
        return {
            "A": lambda: capacitor(v[1]),
            "B": lambda: inductor(v[1]),
            "C": lambda: capacitor(v[1], v[2]),
            "D": lambda: inductor(v[1], v[2]),
            "E": lambda: beside(inductor(v[1]), capacitor(v[2])),
            "F": lambda: capacitor(v[1]) ** inductor(v[2]),
            "G": lambda: beside(inductor(v[1], v[2]), capacitor(v[3])),
            "H": lambda: capacitor(v[1]) ** inductor(v[2], v[3]),
            "I": lambda: beside(inductor(v[1], v[2]), capacitor(v[3], v[4])),
            "J": lambda: capacitor(v[1], v[2]) ** inductor(v[3], v[4]),
            "K": lambda: beside(inductor(v[1], v[2]), capacitor(v[3], v[4])) ** capacitor(v[5], v[4]),
            "L": lambda: beside(inductor(v[1], v[2]), capacitor(v[3], v[4])) ** inductor(v[5], v[2]),
            "M": lambda: beside(inductor(v[1], v[2]), capacitor(v[3], v[4]))
            ** beside(inductor(v[5], v[2]), capacitor(v[6], v[4])),
            "N": lambda: beside(capacitor(v[1], v[2]) ** inductor(v[3], v[4]), capacitor(v[5], v[2])),
            "O": lambda: beside(capacitor(v[1], v[2]) ** inductor(v[3], v[4]), inductor(v[5], v[4])),
            "P": lambda: beside(capacitor(v[1], v[2]) ** inductor(v[3], v[4]),
                                capacitor(v[5], v[2]) ** inductor(v[6], v[4])),
            "Q": lambda: capacitor(v[5], v[4]) ** beside(inductor(v[1], v[2]), capacitor(v[3], v[4]))
            ** inductor(v[6], v[2]),
            "R": lambda: beside(beside(capacitor(v[1], v[2]) ** inductor(v[3], v[4]), inductor(v[5], v[4])),
                                capacitor(v[6], v[2])),
            "S": lambda: media.resistor(v[1]),
        }[code]()

    network = media.thru()
    for series, code, values in branches:
        part = structure(code, values)
        network = network ** (part if series else media.shunt(part ** media.short(nports=1)))
    return network


def main():
    ladder_path, touchstone_path, sweep_path = sys.argv[1:4]
    rin, rout, qfreq, branches = read_ladder(ladder_path)
    rows = read_sweep(sweep_path)
    text = open(touchstone_path).read()
    if rin == rout:
        network = rf.Network(touchstone_path)
        check("reference", float(np.real(network.z0[0, 0])), rin)
        s = network.s
        frequencies = network.f
        built = built_network(network.frequency, rin, qfreq, branches).s
        for i in range(len(frequencies)):
            check(f"S22 against the built ladder at {frequencies[i]} Hz", s[i, 1, 1], built[i, 1, 1])
    else:
        lines = [l for l in text.split("\n") if l and not l.startswith("!")]
        keywords = [l for l in lines if l.startswith("[")]
        expected = ["[Version] 2.0", "[Number of Ports] 2", "[Two-Port Data Order] 21_12",
                    f"[Number of Frequencies] {len(rows)}", "[Network Data]", "[End]"]
        for keyword in expected:
            if keyword not in keywords:
                failures.append(f"no line {keyword!r}")
        reference = [l for l in keywords if l.startswith("[Reference]")]
        if [float(x) for x in reference[0].split()[1:]] != [rin, rout]:
            failures.append(f"reference {reference}")
        if lines[1] != f"# HZ S RI R {lines[1].split()[-1]}":
            failures.append(f"option line {lines[1]!r}")
        data = [[float(x) for x in l.split()] for l in lines if not l.startswith(("[", "#"))]
        frequencies = [d[0] for d in data]
        s = np.array([[[complex(d[1], d[2]), complex(d[5], d[6])], [complex(d[3], d[4]), complex(d[7], d[8])]]
                      for d in data])
    if len(frequencies) != len(rows):
        failures.append(f"{len(frequencies)} frequencies, {len(rows)} sweep rows")
    for i, row in enumerate(rows):
        f = row["freq_hz"]
        check("frequency", frequencies[i], f)
        zin = complex(row["zin_re_ohm"], row["zin_im_ohm"])
        check(f"S11 at {f} Hz", s[i, 0, 0], (zin - rin) / (zin + rin))
        s21_db = 20 * math.log10(abs(s[i, 1, 0]))
        # |S21| = 2 sqrt(Rin/Rout) / |T|, and the attenuation refers |T| to 1 + Rin/Rout.
        check(f"S21 dB at {f} Hz", s21_db,
              -row["atten_db"] + 20 * math.log10(2 * math.sqrt(rin * rout) / (rin + rout)))
        check(f"S11 dB at {f} Hz", -20 * math.log10(abs(s[i, 0, 0])), row["return_loss_db"])
        check(f"S12 at {f} Hz", s[i, 0, 1], s[i, 1, 0])
    for failure in failures[:20]:
        print(failure)
    sys.exit(1 if failures else 0)


main()
