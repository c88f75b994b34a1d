#!/usr/bin/env python3
"""Checks that each shared library exports exactly the public routines of the routine table."""
import re
import subprocess
import sys

SYSTEM = {"_init", "_fini", "__bss_start", "_edata", "_end"}


def routines(tables):
    """The routines of the tables (comma-separated paths); continuation lines begin with a blank."""
    out = []
    for line in (l for t in tables.split(",") for l in open(t, encoding="utf-8")):
        if line.lstrip().startswith(("#", "[")) or ":" not in line or line[0] in " \t":
            continue
        toks = line.split(":", 1)[0].split()
        if toks:
            out.append((toks[0], dict(t.partition("=")[::2] for t in toks[3:])))
    return out


def exported(lib, demangle=False):
    args = ["nm", "-D", "--defined-only"] + (["-C"] if demangle else []) + [lib]
    names = set()
    for line in subprocess.run(args, check=True, capture_output=True, text=True).stdout.splitlines():
        parts = line.split(None, 2)
        if len(parts) == 3 and parts[2] not in SYSTEM:
            names.add(parts[2])
    return names


def main():
    table, c_s, c_d, cpp, f_s, f_d = sys.argv[1:7]
    rs = routines(table)
    bad = []
    # Routines of the Fortran builds only (flag fonly) have no C entry and no class method.
    c_names = {n for n, fl in rs if "fonly" not in fl}
    f_names = {n + "_" for n, _ in rs}
    for lib, want in ((c_s, c_names), (c_d, c_names), (f_s, f_names), (f_d, f_names)):
        got = exported(lib)
        bad += [f"{lib}: exports {s}" for s in sorted(got - want)]
        bad += [f"{lib}: lacks {s}" for s in sorted(want - got)]
    methods = {n for n, fl in rs if fl.get("cpp") != "no" and "fonly" not in fl}
    methods |= {"Plakor", "~Plakor", "operator=", "getPlakorPtr", "freePlakorPtr"}
    got = set()
    for sym in exported(cpp, demangle=True):
        m = re.match(r"Plakor::(~?\w+|operator=)\(", sym)
        if not m:
            bad.append(f"{cpp}: exports {sym}")
        else:
            got.add(m.group(1))
    bad += [f"{cpp}: lacks Plakor::{s}" for s in sorted(methods - got)]
    bad += [f"{cpp}: exports Plakor::{s}" for s in sorted(got - methods)]
    for b in bad:
        print(b)
    print("exports ok" if not bad else f"{len(bad)} export problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
