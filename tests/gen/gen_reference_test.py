#!/usr/bin/env python3
"""The reference generator (tools/gen/gen_reference.py) on a fixture: a routine table and a
settings table, the bodies and the hand-written Fortran entries they name, and notes. What each
entry says of keywords, limits, axis strings and the Fortran call, the faults between the notes
and the tables that stop the build, and the check (--complete) that every note names every
argument.

Usage: gen_reference_test.py --source SRC [unittest options]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from gen_api_test import write  # noqa: E402

OPTS = None

ROUTINES = """\
[alpha] Fixture routines  (alpha/one.cpp)
frame    void  1-3   f=own          : str cfl, int nlu
fmode    void  any                  : str cmode, str copt
fsum     real  0-0                  : creal[n] xray, int n
fpts     void  1-3                  : real[g.nwork+1] xray, int* n
"""

SETTINGS = """\
[beta] Fixture settings
sticks   void  any  : int n, str cax            | n 0..1000                  | nticx[cax]
sopt     void  any  : real x, str copt, str cval | copt "FAST+SLOW"
    | FAST: [cval "OFF +ON  "] ifast; SLOW: [x > 0] xslow = x
spos     void  1-1  : int nx                    | nx + nx0 0..nxres          | nxa = nx
slen     void  any  : str cfl                   | len(cfl) <= 256 else 37(cfl) | cfil = cfl
"""

FIELDS = """\
nticx  i32 3  ticks per axis
ifast  i32 1  fast mode
xslow  real 1 slowness
nxa    i32 1  axis position
nx0    i32 1  origin
nxres  i32 1  page width
cfil   text256 1 file name
"""

SOURCES = {
    # the body names its text arguments otherwise than the table; a list is a literal, another a
    # constant of another file
    "alpha/one.cpp": """
namespace plk {
void fmode(G_PLAKOR* g, const char* mode, const char* option) {
  if (jqqind(g, "LINE+AREA", 2, mode ? mode : "") == 0) return;
  const int k = pick(g, kFixtureList, 3, option);
  (void)k;
}
real fsum(G_PLAKOR* g, const real* xray, int n) { return n; }
}
""",
    "alpha/lists.cpp": 'namespace plk {\nconst char kFixtureList[] =\n    "RED +"\n    "BLUE+GREY";\n}\n',
    "core/state_fields.tbl": FIELDS,
}

FORTRAN = {
    "entries.cpp": """
extern "C" {
PLK_API void frame_(const char* file, const int* slot, int* status, std::size_t len) {}
}
""",
}

NOTES = """\
The introduction.

[beta]
Settings first.
spos: The corner, on the page.

[alpha]
fmode: Draws in a mode.
  A second line.
"""


def generate(notes=NOTES, settings=SETTINGS, sources=None, options=()):
    """(exit status, the reference, the faults) of the generator on the fixture."""
    with tempfile.TemporaryDirectory() as tmp:
        write(tmp, {"routines.tbl": ROUTINES, "settings.tbl": settings, "notes.txt": notes,
                    **{"lib/" + k: v for k, v in (sources or SOURCES).items()},
                    **{"fortran/" + k: v for k, v in FORTRAN.items()}})
        tool = os.path.join(OPTS.source, "tools", "gen", "gen_reference.py")
        run = subprocess.run([sys.executable, tool, *options, "--lib", os.path.join(tmp, "lib"),
                              "--fortran", os.path.join(tmp, "fortran"), "--notes", os.path.join(tmp, "notes.txt"),
                              os.path.join(tmp, "routines.tbl"), os.path.join(tmp, "settings.tbl"),
                              os.path.join(tmp, "out", "reference.md")], capture_output=True, text=True)
        out, text = os.path.join(tmp, "out", "reference.md"), ""
        if os.path.exists(out):
            with open(out, encoding="utf-8") as fh:
                text = fh.read()
        return run.returncode, text, run.stderr.replace(tmp + os.sep, "")


def entry(text, name):
    m = re.search(rf"^### {name}\n(.*?)(?=^<a id=|^## )", text, flags=re.S | re.M)
    return m.group(1) if m else ""


class Reference(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.status, cls.text, cls.faults = generate()

    def test_generated(self):
        self.assertEqual(self.status, 0, self.faults)

    def test_sections_in_the_order_of_the_notes_each_routine_once(self):
        self.assertLess(self.text.index("## Fixture settings"), self.text.index("## Fixture routines"))
        names = re.findall(r"^### (\w+)$", self.text, flags=re.M)
        self.assertEqual(sorted(names), sorted(["frame", "fmode", "fsum", "fpts", "sticks", "sopt", "spos", "slen"]))
        self.assertIn("The introduction.", self.text)
        self.assertIn("Settings first.", self.text)

    def test_settings_rows_give_keywords_limits_and_axes(self):
        self.assertIn("`n` from 0 to 1000", entry(self.text, "sticks"))
        self.assertIn("`cax` names the axes", entry(self.text, "sticks"))
        sopt = entry(self.text, "sopt")
        self.assertIn("Keywords of `copt`: `FAST`, `SLOW`.", sopt)
        self.assertIn("Keywords of `cval`: with `copt` `FAST`: `OFF`, `ON`.", sopt)
        self.assertIn("`x > 0` (with `copt` `SLOW`)", sopt)
        self.assertIn("`cfl` of at most 256 characters", entry(self.text, "slen"))
        # A check that reads the record is left to the note.
        spos = entry(self.text, "spos")
        self.assertNotIn("nxres", spos)
        self.assertIn("The corner, on the page.", spos)

    def test_hand_written_bodies_give_their_keyword_lists_under_the_tables_names(self):
        fmode = entry(self.text, "fmode")
        self.assertIn("Keywords of `cmode`: `LINE`, `AREA`.", fmode)
        self.assertIn("Keywords of `copt`: `RED`, `BLUE`, `GREY`.", fmode)
        self.assertIn("Draws in a mode. A second line.", fmode)

    def test_the_three_calls_and_the_levels(self):
        fsum = entry(self.text, "fsum")
        self.assertIn("C        float fsum(const float* xray, int n);", fsum)
        self.assertIn("C++      double Plakor::fsum(const double* xray, int n);", fsum)
        self.assertIn("Fortran  REAL FUNCTION FSUM (XRAY, N)", fsum)
        self.assertIn("XRAY: REAL array (N)", fsum)
        # A length that a setting of the plot gives is left to the note, not spelled as a field.
        self.assertIn("XRAY: REAL array (as the note says), in/out", entry(self.text, "fpts"))
        self.assertIn("- Levels: 0 (before `plkini`).", fsum)
        self.assertIn("warning 3", entry(self.text, "fmode"))
        # A hand-written Fortran entry: its own parameters, the result as its last argument.
        frame = entry(self.text, "frame")
        self.assertIn("Fortran  SUBROUTINE FRAME (FILE, SLOT, STATUS)", frame)
        self.assertIn("STATUS: INTEGER, out", frame)


# Notes of section [beta] that name every argument; "nx" and "n" stand apart from `nx0`, `cax`.
BETA_COMPLETE = """\
[beta]
Settings first.
sticks: Sets `n` ticks on the axes `cax`.
sopt: Sets `copt` to `cval`, with the slowness `x`.
spos: The corner `nx`, on the page.
slen: Names the file `cfl`.
"""


class Complete(unittest.TestCase):
    """--complete: every routine of the sections checked has a note naming each argument."""

    def check(self, notes, sections=None):
        options = ["--complete"] + ([f"--sections={sections}"] if sections is not None else [])
        return generate(notes=notes, options=options)

    def test_missing_notes_and_arguments_are_named(self):
        alpha_part = "[alpha]" + NOTES.split("[alpha]")[1]
        cases = [
            # (notes, sections, faults it names, routines it must not name)
            (NOTES, None,
             ["[alpha] frame: no note", "[alpha] fsum: no note", "[alpha] fmode: the note leaves out `cmode`, `copt`",
              "[beta] spos: the note leaves out `nx`", "[beta] sticks: no note"], []),
            # A name without backticks, or in backticks inside another word, does not count.
            ("The introduction.\n\n[beta]\nsticks: Sets n ticks on `nx0` axes `cax`.\n"
             "sopt: Sets `copt` and `cval` (x).\nspos: The `nx`.\nslen: The file `cfl`.\n" + alpha_part, "beta",
             ["[beta] sticks: the note leaves out `n`", "[beta] sopt: the note leaves out `x`"],
             ["spos", "slen", "[alpha]"]),
            # Only the sections named are checked.
            ("The introduction.\n\n" + BETA_COMPLETE + alpha_part, "beta", [], ["[beta]", "[alpha]"]),
            ("The introduction.\n\n" + BETA_COMPLETE + alpha_part, "alpha, beta",
             ["[alpha] frame: no note", "4 routines want a note"], ["[beta]"]),
        ]
        for notes, sections, want, absent in cases:
            with self.subTest(sections=sections, want=want):
                status, text, faults = self.check(notes, sections)
                self.assertEqual(status != 0, bool(want), faults)
                for w in want:
                    self.assertIn(w, faults)
                for a in absent:
                    self.assertNotIn(a, faults)
                if not want:
                    self.assertIn("### sticks", text)

    def test_a_complete_reference_passes_and_notes_still_checked(self):
        notes = ("The introduction.\n\n" + BETA_COMPLETE + "[alpha]\nframe: Opens `cfl` in the slot `nlu`.\n"
                 "fmode: Draws in the mode `cmode` with the option `copt`.\nfsum: The sum of `n` values `xray`.\n"
                 "fpts: Points into `xray`, their number in `n`.\n")
        status, text, faults = self.check(notes)
        self.assertEqual(status, 0, faults)
        self.assertIn("The sum of `n` values `xray`.", text)
        # The other faults of the notes are found with --complete as without it.
        status, _, faults = self.check(notes + "fnone: Nothing.\n")
        self.assertNotEqual(status, 0)
        self.assertIn("[alpha] fnone: no routine of that name", faults)

    def test_bad_options(self):
        for options, want in [(["--complete", "--sections=beta,gamma"], "[gamma] is no section of the tables"),
                              (["--complete", "--sections=,"], "--sections names no section"),
                              (["--sections=beta"], "--sections goes with --complete")]:
            with self.subTest(options=options):
                status, _, faults = generate(options=options)
                self.assertNotEqual(status, 0)
                self.assertIn(want, faults)


class Faults(unittest.TestCase):
    def fails(self, want, **fixture):
        status, _, faults = generate(**fixture)
        self.assertNotEqual(status, 0)
        self.assertIn(want, faults)

    def test_notes_that_disagree_with_the_tables(self):
        self.fails("[gamma] is no section of the tables", notes=NOTES + "[gamma]\n")
        self.fails("section [alpha] is missing", notes=NOTES.split("[alpha]")[0])
        self.fails("[alpha] fnone: no routine of that name", notes=NOTES + "fnone: Nothing.\n")
        self.fails("fsum is a routine of [alpha], not of [beta]",
                   notes=NOTES.replace("spos: The corner", "fsum: A sum.\nspos: The corner"))
        self.fails("text after the notes of section [alpha]", notes=NOTES + "An unindented line.\n")

    def test_routines_that_need_a_note(self):
        self.fails("spos: its checks read the plot record (nx + nx0 0..nxres)",
                   notes=NOTES.replace("spos: The corner, on the page.\n", ""))
        two_lists = dict(SOURCES)
        two_lists["alpha/one.cpp"] = SOURCES["alpha/one.cpp"].replace(
            "(void)k;", 'if (k == 1) jqqind(g, "DOTS+DASH", 2, mode);')
        self.fails("fmode: cmode takes several keyword lists",
                   notes=NOTES.replace("fmode: Draws in a mode.\n  A second line.\n", ""), sources=two_lists)


def main():
    global OPTS
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    OPTS, rest = ap.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
