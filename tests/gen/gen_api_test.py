#!/usr/bin/env python3
"""Cases of the front-end generator (tools/gen/gen_api.py) that the library's own tables do not
reach yet: the flags fonly and float, the widget callback kinds, refused rows and the check of
the section files. A fixture table that uses every argument kind is generated, and its C
headers, entry points, class methods and the real sweep test with its cases are compiled
against the library's headers, in both precisions.

Usage: gen_api_test.py --source SRC --build BUILD [--cxx CXX --cc CC --fc FC] [unittest options]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

OPTS = None

FIXTURE = """\
# A fixture table: every argument kind, the flags fonly and float.
[alpha] Fixture routines  (alpha/one.cpp alpha/two.cpp)
fsum     real  0-3   float          : creal[n] xray, int n, real* sum, str copt
fscale   void  1-3                  : real[n*m] zmat, int n, int m, real f
fsort    void  none  float          : real[3] xray, outstr[8] cstr
fwidg    void  1-3   fonly          : int id, wgcb callback
fdata    int   any   fonly refuse=-1 : int id, wgcbd callback, cbytes[4] data
fsize    void  1-3                  : int id, wgcb2 callback, wgcb3 wheel
[beta] More fixture routines  (beta/three.cpp)
fall     void  0-3   zero=d         : int a, real b, str c, int* d, real* e, outstr[4] f, int[n] gi,
    cint[n] h, real[n] i, creal[n] j, short[n] k, bytes[n] l, cbytes[n] m, ptr o, xycb p, piecb q, int n
fio      str   none  f=own          : iostr cbuf, file u
fwin     void  1-3                  : wincb resized, str copt
fsurf    void  3-3                  : surfcb param, zfuncb height
fpure    int   none  cpp=static float : real[n] xray, int n
fout     void  0-3   float back=nk  : creal[n] xray, int n, oreal[n] yray, wreal[n+3] wray, int* nk
# the flag float from a list; a name without a row yet is passed over
float-overloads fscale fnotyet
"""

# Bodies of the fixture's routines, spread over the files its headings name.
SOURCES = {
    "alpha/one.cpp": """
namespace plk {
real fsum(G_PLAKOR* g, const real* xray, int n, real* sum, const char* copt) { return 0; }
void fscale(G_PLAKOR* g, real* zmat, int n, int m,
            real f) {
}
void fsort(real* xray, char* cstr) {}
}
""",
    "alpha/two.cpp": """
// fwidg(G_PLAKOR* g, int id) { in a comment is no body
void fwidg(G_PLAKOR* g, int id, void (*callback)(int)) { call::fsize(g, id, nullptr, nullptr); }
int plk::fdata(G_PLAKOR* g, int id, void (*callback)(int, void*), const void* data) noexcept { return 1; }
void fsize(G_PLAKOR* g, int id, void (*callback)(int, int, int), void (*wheel)(int, int)) {}
""",
    "beta/three.cpp": """
void fall(G_PLAKOR* g, int a, real b, const char* c, int* d, real* e, char* f, int* gi, const int* h,
          real* i, const real* j, short* k, void* l, const void* m, void* o, void (*p)(real*, real*),
          void (*q)(int, real, real, int*, int*, real*, int*, int*, int*, int*), int n) {}
const char* fio(char* cbuf, std::FILE* u) { return cbuf; }
void fwin(G_PLAKOR* g, void (*resized)(int, int, int, int, int), const char* copt) {}
void fsurf(G_PLAKOR* g, real (*param)(real, real, int), real (*height)(real, real)) {}
int fpure(real* xray, int n) { return n; }
void fout(G_PLAKOR* g, const real* xray, int n, real* yray, real* wray, int* nk) {}
""",
}


def gen_api(*args):
    tool = os.path.join(OPTS.source, "tools", "gen", "gen_api.py")
    return subprocess.run([sys.executable, tool, *args], capture_output=True, text=True)


def write(folder, files):
    for rel, text in files.items():
        path = os.path.join(folder, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as fh:
            fh.write(text)


class Generated(unittest.TestCase):
    """The fixture table's generated files."""

    @classmethod
    def setUpClass(cls):
        cls.tmp = tempfile.TemporaryDirectory()
        cls.table = os.path.join(cls.tmp.name, "fixture.tbl")
        write(cls.tmp.name, {"fixture.tbl": FIXTURE})
        cls.out = os.path.join(cls.tmp.name, "generated")
        # With the library's own tables, which the sweep test calls besides the cases.
        lib = os.path.join(OPTS.source, "lib")
        run = gen_api(cls.table, os.path.join(lib, "routines.tbl"), os.path.join(lib, "settings", "settings.tbl"),
                      cls.out)
        assert run.returncode == 0, run.stderr
        cls.files = {}
        for base, _, names in os.walk(cls.out):
            for n in names:
                path = os.path.join(base, n)
                with open(path, encoding="utf-8") as fh:
                    cls.files[os.path.relpath(path, cls.out)] = fh.read()

    @classmethod
    def tearDownClass(cls):
        cls.tmp.cleanup()

    def test_fixture_uses_every_kind(self):
        sys.path.insert(0, os.path.join(OPTS.source, "tools", "gen"))
        import gen_api as gen
        used = {a.kind for r in gen.parse(self.table) for a in r.args}
        self.assertEqual(set(gen.KINDS) - used, set())

    def test_fortran_only_routines_are_in_the_fortran_entries_only(self):
        f = self.files
        for name in ("fwidg", "fdata"):
            self.assertRegex(f["f_entries.cpp"], rf"PLK_API \w+ {name}_\(")
            self.assertIn(f"    {name}_;\n", f["exports_f.map"])
            self.assertIn(f" {name}(G_PLAKOR* g, int id", f["bodies/alpha.hpp"])
            for rel in ("include/plakor.h", "include/plakor_d.h", "c_entries.cpp", "exports_c.map",
                        "include/Plakor.hpp", "cpp_methods.cpp"):
                self.assertNotRegex(f[rel], rf"\b{name}\b", rel)
        # The sweep runs the steps of a C entry: the gate and the body.
        self.assertIn('SWEEP_CASE(fdata, "fdata", kAnyLevel, 1, 3, kRoutine, { int id = s.integer(0); '
                      'void (*callback)(int, void*) = s.routine<void (*)(int, void*)>(1); '
                      'const void* data = s.int_array(2); (void)[&]() -> int { G_PLAKOR* g = '
                      'plk::chkini("fdata"); return plk::fdata(g, id, callback, data); }(); })',
                      f["sweep_cases.inc"])
        self.assertIn('if (!g) return; plk::fwidg(g, id, callback); }(); })', f["sweep_cases.inc"])
        # The routine with C entries too keeps them.
        self.assertIn("    fsize;\n", f["exports_c.map"])

    def test_float_overloads_convert_once_and_call_the_double_method(self):
        cls, methods = self.files["include/Plakor.hpp"], self.files["cpp_methods.cpp"]
        for decl in ("  double fsum(const double* xray, int n, double* sum, const char* copt);",
                     "  double fsum(const float* xray, int n, double* sum, const char* copt);",
                     "  void fscale(float* zmat, int n, int m, double f);",
                     "  void fsort(double* xray, char* cstr);",
                     "  void fsort(float* xray, char* cstr);",
                     "  static int fpure(double* xray, int n);",
                     "  static int fpure(float* xray, int n);"):
            self.assertIn(decl + "\n", cls)
        self.assertNotIn("fsize(const float", cls)
        self.assertNotIn("fnotyet", cls)
        self.assertIn('#include "core/float_args.hpp"', methods)
        # The level test first, then the copies; the double method only when all were made, the
        # in/out arrays given back after it.
        gate = "G_PLAKOR* g = static_cast<G_PLAKOR*>(getPlakorPtr()); "
        self.assertIn("double Plakor::fsum(const float* xray, int n, double* sum, const char* copt) { " + gate +
                      'if (!g || plk::jqqlevel(g, 0, 3, "fsum")) return 0; plk::DoubleIn d_xray(xray, n); '
                      "if (!plk::copies_made(g, {&d_xray})) return 0; "
                      "return fsum(d_xray.data(), n, sum, copt); }", methods)
        self.assertIn("void Plakor::fscale(float* zmat, int n, int m, double f) { " + gate +
                      'if (!g || plk::jqqlevel(g, 1, 3, "fscale")) return; '
                      "plk::DoubleInOut d_zmat(zmat, static_cast<long long>(n) * m); "
                      "if (!plk::copies_made(g, {&d_zmat})) return; fscale(d_zmat.data(), n, m, f); "
                      "d_zmat.give_back(); }", methods)
        self.assertIn("void Plakor::fsort(float* xray, char* cstr) { " + gate + "plk::DoubleInOut d_xray(xray, 3); "
                      "if (!plk::copies_made(g, {&d_xray})) return; fsort(d_xray.data(), cstr); "
                      "d_xray.give_back(); }", methods)
        # The class test's case of each overload: float and double values, the two calls compared.
        cases = self.files["float_cases.inc"]
        self.assertIn("FLOAT_CASE(fscale, 1, 3, { float* f_zmat = v.floats(0); double* d_zmat = v.doubles(0); "
                      'const int n = v.integer("fscale", 1, FloatValues::k_factor); ', cases)
        self.assertIn("fo.fsort(f_xray, f_cstr); dou.fsort(d_xray, d_cstr);", cases)
        self.assertNotIn("fsize", cases)

    def test_widget_callbacks_by_value_in_c_by_address_in_fortran(self):
        self.assertIn("void fsize(int id, void (*callback)(int, int, int), void (*wheel)(int, int));",
                      self.files["include/plakor.h"])
        self.assertIn("PLK_API void fsize_(const int* id, void (*callback)(int*, int*, int*), "
                      "void (*wheel)(int*, int*)) { plk::call::fsize(plk::fortran_record(), *id, "
                      "plk::fortran_routine<void (*)(int, int, int)>(callback), "
                      "plk::fortran_routine<void (*)(int, int)>(wheel)); }", self.files["f_entries.cpp"])
        # The window routine of wincbk: window number, position and size.
        self.assertIn("void fwin(void (*resized)(int, int, int, int, int), const char* copt);",
                      self.files["include/plakor.h"])
        self.assertRegex(self.files["f_entries.cpp"], r"PLK_API void fwin_\(void \(\*resized\)\(int\*, int\*, "
                         r"int\*, int\*, int\*\), .*plk::fortran_routine<void \(\*\)\(int, int, int, int, int\)>\(resized\)")

    def compile(self, compiler, lang, source, *flags):
        inc = [self.tmp.name, self.out, os.path.join(self.out, "include"), os.path.join(OPTS.source, "lib"),
               os.path.join(OPTS.source, "tests"), OPTS.build, os.path.join(OPTS.build, "generated")]
        cmd = [compiler, "-x", lang, "-fsyntax-only", "-Wall", "-Wextra", "-Werror", "-Wno-unused-parameter",
               *flags, *("-I" + i for i in inc), source]
        run = subprocess.run(cmd, capture_output=True, text=True)
        self.assertEqual(run.returncode, 0, " ".join(cmd) + "\n" + run.stderr)

    def test_generated_sources_compile(self):
        if not (OPTS.cxx and OPTS.cc):
            self.skipTest("no compilers given")
        for header in ("plakor.h", "plakor_d.h"):
            self.compile(OPTS.cc, "c", os.path.join(self.out, "include", header), "-std=c99", "-pedantic")
        for precision in ([], ["-DPLK_DOUBLE"]):
            for src in ("c_entries.cpp", "f_entries.cpp"):
                self.compile(OPTS.cxx, "c++", os.path.join(self.out, src), "-std=c++20", *precision)
            # The real sweep test over the fixture's cases: SweepArgs has a value for every kind.
            self.compile(OPTS.cxx, "c++", os.path.join(OPTS.source, "tests", "sweep", "sweep_test.cpp"),
                         "-std=c++20", *precision)
        self.compile(OPTS.cxx, "c++", os.path.join(self.out, "cpp_methods.cpp"), "-std=c++20", "-DPLK_DOUBLE")


class FortranInclude(unittest.TestCase):
    """--fortran: the hand-written entries of the rows with f=own, and the include files that
    declare the result of every Fortran function."""
    ENTRIES = {"entries.cpp": "extern \"C\" {\nPLK_API int fio_(char* cbuf, std::size_t len) { return 0; }\n}\n"}

    def generate(self, entries):
        with tempfile.TemporaryDirectory() as tmp:
            write(tmp, {"fixture.tbl": FIXTURE, **{"fortran/" + k: v for k, v in entries.items()}})
            run = gen_api("--fortran", os.path.join(tmp, "fortran"), os.path.join(tmp, "fixture.tbl"),
                          os.path.join(tmp, "out"))
            files = {}
            for name in ("plakor.inc", "plakor_d.inc"):
                path = os.path.join(tmp, "out", "include", name)
                if os.path.exists(path):
                    with open(path, encoding="utf-8") as fh:
                        files[name] = fh.read()
            return run, files

    def test_functions_of_the_tables_and_of_the_hand_written_entries(self):
        run, files = self.generate(self.ENTRIES)
        self.assertEqual(run.returncode, 0, run.stderr)
        single, double = files["plakor.inc"], files["plakor_d.inc"]
        # int results (fdata, only in Fortran; fio by its own entry; fpure without a record), real
        # results; a text result is a subroutine's last argument, so no function
        self.assertIn("      INTEGER, EXTERNAL :: FDATA, FIO, FPURE\n", single)
        self.assertIn("      REAL(KIND=4), EXTERNAL :: FSUM\n", single)
        self.assertIn("      REAL(KIND=8), EXTERNAL :: FSUM\n", double)
        self.assertTrue(all(len(line) <= 72 for line in single.splitlines()))
        if not OPTS.fc:
            self.skipTest("no Fortran compiler given")
        with tempfile.TemporaryDirectory() as tmp:
            write(tmp, {"plakor.inc": single,
                        "free.f90": "program p\n  implicit none\n  include 'plakor.inc'\nend program p\n",
                        "fixed.f": "      PROGRAM P\n      IMPLICIT NONE\n      INCLUDE 'plakor.inc'\n      END\n"})
            for src in ("free.f90", "fixed.f"):
                cmd = [OPTS.fc, "-fsyntax-only", "-Wall", "-Werror", "-I", tmp, os.path.join(tmp, src)]
                run = subprocess.run(cmd, capture_output=True, text=True)
                self.assertEqual(run.returncode, 0, " ".join(cmd) + "\n" + run.stderr)

    def test_entries_and_rows_must_match(self):
        run, _ = self.generate({"entries.cpp": "// no entry\n"})
        self.assertNotEqual(run.returncode, 0)
        self.assertIn("fio: f=own, but no entry fio_ among the hand-written Fortran entries", run.stderr)
        extra = {"entries.cpp": self.ENTRIES["entries.cpp"].replace("}\n}", "}\nPLK_API void fsum_() {}\n}")}
        run, _ = self.generate(extra)
        self.assertIn("entries.cpp: fsum_ is no routine of the tables with f=own", run.stderr)


class Refused(unittest.TestCase):
    """Rows the generator refuses, with the fault it names."""
    CASES = [
        ("a void 0-3 float : real x, int* n", "float: no real array to convert"),
        ("a void 0-3 float : creal[n] x, int n, xycb cb", "cb take the caller's precision"),
        ("a void 0-3 float cpp=no : creal[n] x, int n", "float needs a class method"),
        ("a void 0-3 float : creal[3] x, real[ns] y, int* ns",
         "the length of y is no number, int argument or record field"),
        ("a void 0-3 cpp=static : int n", "cpp=static: a static method has no record"),
        ("a void 0-3 fonly cpp=own float : creal[n] x, int n", "cpp, float make no sense"),
        ("a void 0-3 fortran : int n", "unknown flag fortran"),
        ("a void 0-3 fonly=yes : int n", "flag fonly=yes: fonly takes no value"),
        ("a void 0-3 cppgate=1 : int n", "flag cppgate=1: expected cppgate="),
        ("a void 0-3 zero=n : int n", "zero=n names no int* argument"),
        ("a void 0-3 back=n : oreal[3] x, int n", "back=n names no int* argument"),
        ("a void 0-3 back=k : real[3] x, int* k", "back: no oreal array to give back"),
        ("a void 0-3 widget : int ip", "widget: the widget's id is an int result, -1 when refused"),
        ("a int 0-3 widget : int ip", "widget: the widget's id is an int result, -1 when refused"),
        ("a int 0-3 refuse=-1 widget dialog : int ip", "widget and dialog"),
        ("a int 0-3 refuse=-1 widget f=own : int ip", "widget: the generator writes the Fortran entry"),
        ("a void 0-3 : iostr c", "need a hand-written Fortran entry (f=own)"),
        ("a file 0-3 : int n", "need a hand-written Fortran entry (f=own)"),
        ("a void 0-3 : wgcb4 cb", "unknown argument kind wgcb4"),
        ("a void 0-3 : real[] x", "unknown argument kind real[]"),
        ("a void 0-3 : int[n", "expected 'kind name', not 'int[n'"),
        ("a void 0-3 : int n, real g", "argument g: a name the generated code uses for its own"),
    ]

    def test_refused_rows(self):
        with tempfile.TemporaryDirectory() as tmp:
            table = os.path.join(tmp, "t.tbl")
            for row, fault in self.CASES:
                with self.subTest(row=row):
                    write(tmp, {"t.tbl": f"[s] S\n{row}\n"})
                    run = gen_api(table, os.path.join(tmp, "out"))
                    self.assertNotEqual(run.returncode, 0)
                    self.assertIn(f"t.tbl:2: ", run.stderr)
                    self.assertIn(fault, run.stderr)


class BodyCheck(unittest.TestCase):
    """--check-bodies: each body in a file its section names, each named file holding one."""

    def check(self, table, sources):
        """The exit status and the faults (the folder's path as LIB)."""
        with tempfile.TemporaryDirectory() as tmp:
            write(tmp, {"t.tbl": table, **{"lib/" + k: v for k, v in sources.items()}})
            run = gen_api("--check-bodies", os.path.join(tmp, "lib"), os.path.join(tmp, "t.tbl"))
            faults = run.stderr.replace(os.path.join(tmp, "lib"), "LIB").replace(tmp + os.sep, "")
            return run.returncode, faults.splitlines()

    def test_fixture_bodies_are_found(self):
        self.assertEqual(self.check(FIXTURE, SOURCES), (0, []))

    def test_faults_name_the_routine_and_the_files(self):
        two, three = SOURCES["alpha/two.cpp"], SOURCES["beta/three.cpp"]
        cases = [
            # a body gone: its declaration and a call remain
            ({"alpha/two.cpp": two.replace(") {}", ");")}, FIXTURE,
             ["t.tbl:8: fsize: no body plk::fsize in alpha/one.cpp or alpha/two.cpp (named beside [alpha])"]),
            # without the record it is a helper of the same name, not the routine's body
            ({"beta/three.cpp": three.replace("void fall(G_PLAKOR* g, ", "void fall(")}, FIXTURE,
             ["t.tbl:10: fall: no body plk::fall in beta/three.cpp (named beside [beta])"]),
            ({}, FIXTURE.replace("(beta/three.cpp)", "(beta/three.cpp beta/four.cpp)"),
             ["t.tbl: [beta] names beta/four.cpp, which is not in LIB"]),
            ({"alpha/two.cpp": "// moved away\n"}, FIXTURE,
             ["t.tbl:6: fwidg: no body plk::fwidg in alpha/one.cpp or alpha/two.cpp (named beside [alpha])",
              "t.tbl:7: fdata: no body plk::fdata in alpha/one.cpp or alpha/two.cpp (named beside [alpha])",
              "t.tbl:8: fsize: no body plk::fsize in alpha/one.cpp or alpha/two.cpp (named beside [alpha])",
              "t.tbl: [alpha] names alpha/two.cpp, which defines none of its routines"]),
            ({}, FIXTURE.replace("  (beta/three.cpp)", ""),
             ["t.tbl:10: fall: section [beta] names no source file beside its heading"]),
        ]
        for changed, table, want in cases:
            with self.subTest(want=want[0]):
                self.assertEqual(self.check(table, {**SOURCES, **changed}), (1, want))

    def test_generated_setting_rows_need_no_body(self):
        table = "[s] Settings\nsa void any : int n | n 0.. | nx\nsb void any : int n\n"
        self.assertEqual(self.check(table, {}), (1, ["t.tbl:3: sb: section [s] names no source file beside its heading"]))


def main():
    global OPTS
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    ap.add_argument("--build", required=True)
    ap.add_argument("--cxx")
    ap.add_argument("--cc")
    ap.add_argument("--fc")
    OPTS, rest = ap.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
