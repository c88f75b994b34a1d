#!/usr/bin/env python3
"""Runs the generated program that calls every Fortran routine once and reads what it printed.

Usage: check_fortran_calls.py [--display] PROGRAM

Fails (exit 1, each fault on a line) when the program fails a check of its own (" FAIL"), does
not end with its count of calls, prints a marker short of that count, when a routine refused
at level 0 ("=1") is followed by anything but the level gate's warning with its name, or one
allowed at any level ("=a") does not start with it, or when a "#" from beyond a text's hidden
length reaches a message.

With --display the program runs on the test display (PLK_TEST_DISPLAY; without one the check
is skipped, exit 77): a widget made ("=w") prints nothing, a refused one ("=x") one widget
error that names it in lower case, and the stand-alone dialogs ("=d") are answered with the
Return key as they show. The folder of the run holds the icon file of the icon widgets.
"""
import os
import re
import struct
import subprocess
import sys
import tempfile
import threading

LEVEL = re.compile(r" <<<< Warning   3: Incorrect level in (\S+)!   \(   0\)$")
WIDGET_ERROR = re.compile(r">>>> .+! \((\w+)\)$")
SKIP = 77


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
        if phase == "w" and printed:
            faults.append(f"{name}: a widget made, printed {printed!r}")
        if phase == "x":
            errors = [WIDGET_ERROR.match(p) for p in printed]
            if len(printed) != 1 or not errors[0] or errors[0].group(1) != name:
                faults.append(f"{name}: refused in a tree, printed {printed!r}")
    faults += [f"read beyond a text's length: {line!r}" for line in lines if "#" in line]
    faults += [line.strip() for line in lines if line.startswith(" FAIL ")]
    return faults


def icon_file(path):
    """A Windows icon of one 16 x 16 picture of 32 bits a pixel: blue, its mask all shown."""
    size = 16
    pixels = struct.pack("<4B", 200, 80, 20, 255) * (size * size)
    mask = bytes(4 * size)  # rows of 16 bits, padded to 32
    bitmap = struct.pack("<IiiHHIIiiII", 40, size, 2 * size, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = bitmap + pixels + mask
    head = struct.pack("<HHH", 0, 1, 1) + struct.pack("<BBBBHHII", size, size, 0, 0, 1, 32, len(image), 22)
    with open(path, "wb") as fh:
        fh.write(head + image)


class Answerer:
    """Presses Return in every window of the program that shows, as a user answers a dialog."""

    def __init__(self, env):
        self.env, self.stop = env, threading.Event()
        self.thread = threading.Thread(target=self.run)
        self.thread.start()

    def run(self):
        while not self.stop.wait(0.3):
            found = subprocess.run(["xdotool", "search", "--onlyvisible", "--class", "plakor"],
                                   capture_output=True, text=True, env=self.env)
            for win in found.stdout.split():
                subprocess.run(["xdotool", "mousemove", "--window", win, "30", "10", "key", "Return"],
                               capture_output=True, env=self.env)

    def close(self):
        self.stop.set()
        self.thread.join()


def main():
    args = sys.argv[1:]
    display = args[:1] == ["--display"]
    program = os.path.abspath(args[-1])
    # The markers come from the Fortran runtime and the messages from the C library: both write
    # unbuffered, so that they stay in order. The plots of the level-0 routines go to a folder
    # made for the run.
    # stdbuf preloads its library ahead of an ASan build's runtime, which ASan accepts when told.
    env = dict(os.environ, GFORTRAN_UNBUFFERED_PRECONNECTED="y")
    env["ASAN_OPTIONS"] = ":".join(filter(None, [env.get("ASAN_OPTIONS", ""), "verify_asan_link_order=0"]))
    env["DISPLAY"] = ""
    if display:
        if not os.environ.get("PLK_TEST_DISPLAY"):
            print("no test display (PLK_TEST_DISPLAY)")
            sys.exit(SKIP)
        env["DISPLAY"] = os.environ["PLK_TEST_DISPLAY"] + ".0"
    with tempfile.TemporaryDirectory() as folder:
        icon_file(os.path.join(folder, "icon.ico"))
        answerer = Answerer(env) if display else None
        try:
            run = subprocess.run(["stdbuf", "-o0", "-e0", program], stdout=subprocess.PIPE,
                                 stderr=subprocess.STDOUT, timeout=600, cwd=folder, env=env)
        finally:
            if answerer:
                answerer.close()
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
