#!/usr/bin/env python3
"""Runs the generated program that calls every Fortran routine once and reads what it printed.

Usage: check_fortran_calls.py PROGRAM

Fails (exit 1, each fault on a line) when the program fails a check of its own (" FAIL"), does
not end with its count of calls, prints a marker short of that count, when a routine refused
at level 0 ("=1") is followed by anything but the level gate's warning with its name, or one
allowed at any level ("=a") does not start with it, or when a "#" from beyond a text's hidden
length reaches a message.
"""
import os
import re
import subprocess
import sys
import tempfile

LEVEL = re.compile(r" <<<< Warning   3: Incorrect level in (\S+)!   \(   0\)$")


def faults_of(lines):
    faults, marks = [], []
    for no, line in enumerate(lines):
        if line.startswith("="):
            marks.append(no)
    last = lines[-1] if lines else ""
    m = re.fullmatch(r"calls (\d+) failures (\d+)", last.strip())
    if not m:
        faults.append(f"the program ended early; its last line: {last!r}")
    elif int(m.group(1)) != len(marks):
        faults.append(f"{len(marks)} calls made of {m.group(1)}")
    for i, at in enumerate(marks):
        phase, name, gname = lines[at][1:].split()
        end = marks[i + 1] if i + 1 < len(marks) else len(lines) - 1
        printed = lines[at + 1:end]
        level = [LEVEL.match(p) for p in printed]
        named = [bool(x and x.group(1).upper() == gname) for x in level]
        if phase == "1" and (len(printed) != 1 or not named[0]):
            faults.append(f"{name}: refused at level 0, printed {printed!r}")
        if phase == "a" and not (printed and named[0]):
            faults.append(f"{name}: allowed at any level, printed {printed!r}")
        if phase == "2" and any(named):
            faults.append(f"{name}: allowed at level 0, refused: {printed!r}")
    faults += [f"read beyond a text's length: {line!r}" for line in lines if "#" in line]
    faults += [line.strip() for line in lines if line.startswith(" FAIL ")]
    return faults


def main():
    # The markers come from the Fortran runtime and the messages from the C library: both write
    # unbuffered, so that they stay in order. The plots of the level-0 routines go to a folder
    # made for the run.
    # stdbuf preloads its library ahead of an ASan build's runtime, which ASan accepts when told.
    env = dict(os.environ, GFORTRAN_UNBUFFERED_PRECONNECTED="y")
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "verify_asan_link_order=0"]))
    with tempfile.TemporaryDirectory() as folder:
        run = subprocess.run(["stdbuf", "-o0", "-e0", os.path.abspath(sys.argv[1])], stdout=subprocess.PIPE,
                             stderr=subprocess.STDOUT, timeout=600, cwd=folder, env=env)
    lines = run.stdout.decode("latin-1").splitlines()
    faults = faults_of(lines)
    if run.returncode != 0:
        faults.append(f"exit status {run.returncode}")
    for f in faults:
        print(f)
    if faults:
        sys.exit(1)
    print(lines[-1])


if __name__ == "__main__":
    main()
