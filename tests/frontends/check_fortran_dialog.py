#!/usr/bin/env python3
"""Runs the Fortran 90 dialog example on the test display and answers it as a user would.

Usage: check_fortran_dialog.py PROGRAM

xdotool picks the third colour table in the list (the program's list routine, called with the
list's id, puts its name into the title), types " plot" at the end of the title, clicks the
scale's trough to the right of its slider (one step up) and presses OK; the program prints what
it read back. The widgets are found in the window tree of the dialog (xwininfo), in the order
of their places. Without a test display (PLK_TEST_DISPLAY) the check is skipped (exit 77).
"""
import os
import re
import subprocess
import sys
import time

SKIP = 77
WANT = ["colour table: 3", "title: Colours GREY plot", "line width: 3.0"]
GEOMETRY = re.compile(r"^(\s*)(0x[0-9a-f]+) .*?(\d+)x(\d+)\+-?\d+\+-?\d+\s+\+(-?\d+)\+(-?\d+)")


def tree(win, env):
    """The windows below win: (depth, id, width, height, x, y) with x, y on the screen."""
    out = subprocess.run(["xwininfo", "-tree", "-id", win], capture_output=True, text=True, env=env).stdout
    rows = []
    for line in out.splitlines():
        m = GEOMETRY.match(line)
        if m:
            rows.append((len(m.group(1)), m.group(2), *map(int, m.groups()[2:])))
    return rows


def widgets(rows):
    """The children of the window with the most children (the dialog's form), in the order of
    their places (top to bottom, left to right), each with its own children."""
    best = []
    for i, (depth, *_rest) in enumerate(rows):
        kids = []
        for j in range(i + 1, len(rows)):
            if rows[j][0] <= depth:
                break
            if not kids or rows[j][0] == kids[0][0]:
                kids.append(rows[j])
        kids = [k for k in kids if k[0] == (kids[0][0] if kids else 0)]
        if len(kids) > len(best):
            best = [(k, [r for r in rows[rows.index(k) + 1:] if r[0] > k[0]][:1]) for k in kids]
    return sorted(best, key=lambda w: (w[0][5], w[0][4]))


def main():
    if not os.environ.get("PLK_TEST_DISPLAY"):
        print("no test display (PLK_TEST_DISPLAY)")
        sys.exit(SKIP)
    env = dict(os.environ, DISPLAY=os.environ["PLK_TEST_DISPLAY"] + ".0")
    program = subprocess.Popen([os.path.abspath(sys.argv[1])], stdout=subprocess.PIPE, stderr=subprocess.STDOUT,
                               env=env)
    faults = []
    try:
        win = None
        for _ in range(100):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "plakor"], capture_output=True,
                                   text=True, env=env).stdout.split()
            if found:
                win = found[0]
                break
            time.sleep(0.1)
        if not win:
            faults.append("no dialog showed")
        else:
            time.sleep(0.5)
            shown = widgets(tree(win, env))
            if len(shown) != 6:
                faults.append(f"{len(shown)} widgets in the dialog, not 6")
            else:
                # the label, the list, the title's label and field, the scale, OK
                lst, field, (scale, inside), ok = shown[1][0], shown[3][0], shown[4], shown[5][0]
                bar = inside[0] if inside else scale  # the scale's trough
                center = lambda w: (w[4] + w[2] // 2, w[5] + w[3] // 2)
                actions = [
                    ["mousemove", str(lst[4] + 20), str(lst[5] + lst[3] * 5 // 8), "click", "1"],
                    ["mousemove", str(field[4] + field[2] - 8), str(center(field)[1]), "click", "1", "key", "End",
                     "type", " plot"],
                    ["mousemove", str(bar[4] + bar[2] * 3 // 4), str(center(bar)[1]), "click", "1"],
                    ["mousemove", *map(str, center(ok)), "click", "1"],
                ]
                for a in actions:
                    subprocess.run(["xdotool", *a], capture_output=True, env=env)
                    time.sleep(0.5)
        out, _ = program.communicate(timeout=60)
    except subprocess.TimeoutExpired:
        program.kill()
        out, _ = program.communicate()
        faults.append("the dialog did not end")
    lines = out.decode("latin-1").splitlines()
    if lines != WANT:
        faults.append(f"printed {lines!r}, not {WANT!r}")
    if program.returncode != 0:
        faults.append(f"exit status {program.returncode}")
    for f in faults:
        print(f)
    if faults:
        sys.exit(1)
    print("dialog answered: " + "; ".join(lines))


if __name__ == "__main__":
    main()
