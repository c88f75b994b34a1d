#!/usr/bin/env python3
"""The rules of the Fortran and C++ front ends, each checked over every routine the generator
writes from the library's own tables (tools/gen/gen_api.py with the hand-written entries of
fortran/): one test per rule, the routines it covers in a loop, the exceptions stated beside it.

Usage: front_rules_test.py --source SRC [unittest options]
"""
import argparse
import os
import re
import subprocess
import sys
import tempfile
import unittest

OPTS = None
GEN = None      # the generator's module
ROUTINES = []   # the rows of the library's tables
FILES = {}      # the generated files by name
ENTRIES = {}    # the hand-written Fortran entries


def setUpModule():
    global GEN, ROUTINES
    sys.path.insert(0, os.path.join(OPTS.source, "tools", "gen"))
    import gen_api
    GEN = gen_api
    lib = os.path.join(OPTS.source, "lib")
    tables = [os.path.join(lib, "routines.tbl"), os.path.join(lib, "settings", "settings.tbl")]
    fortran = os.path.join(OPTS.source, "fortran")
    with tempfile.TemporaryDirectory() as out:
        run = subprocess.run([sys.executable, os.path.join(OPTS.source, "tools", "gen", "gen_api.py"),
                              "--fortran", fortran, *tables, out], capture_output=True, text=True)
        assert run.returncode == 0, run.stderr
        for base, _, names in os.walk(out):
            for n in names:
                with open(os.path.join(base, n), encoding="utf-8") as fh:
                    FILES[os.path.relpath(os.path.join(base, n), out)] = fh.read()
    ROUTINES.extend(gen_api.parse(*tables))
    ENTRIES.update(gen_api.fortran_entries(fortran))


def split_params(text):
    """The parameters of a parameter list, commas inside a function pointer's own list kept."""
    out, depth, cur = [], 0, ""
    for ch in text:
        if ch == "," and depth == 0:
            out.append(cur.strip())
            cur = ""
            continue
        depth += {"(": 1, ")": -1}.get(ch, 0)
        cur += ch
    if cur.strip() and cur.strip() != "void":
        out.append(cur.strip())
    return out


def definitions(text, pattern):
    """{name: (result, [parameters], body)} of the one-line definitions matching
    'RESULT PATTERN(NAME)(PARAMS) { BODY }'."""
    out = {}
    for line in text.splitlines():
        m = re.match(r"(?:PLK_API )?(.+?) %s\((.*?)\) \{ (.*) \}$" % pattern, line)
        if not m:
            continue
        result, name, params, body = m.group(1), m.group(2), m.group(3), m.group(4)
        # the parameter list ends at the bracket that closes it
        depth, end = 0, 0
        rest = params + ") { " + body
        for i, ch in enumerate(rest):
            depth += {"(": 1, ")": -1}.get(ch, 0)
            if depth < 0:
                end = i
                break
        params, body = rest[:end], rest[end + 4:]
        out.setdefault(name, []).append((result, split_params(params), body))
    return out


def fortran_entries():
    return {n: v[0] for n, v in definitions(FILES["f_entries.cpp"], r"(\w+)_").items()}


def methods():
    return definitions(FILES["cpp_methods.cpp"], r"Plakor::(\w+)")


def texts(r):
    return [a for a in r.args if a.k.f_len]


class FortranRules(unittest.TestCase):
    """The calling convention of the Fortran libraries."""

    def test_every_routine_has_its_entry_name_with_one_underscore(self):
        generated = fortran_entries()
        exported = set(re.findall(r"^    (\w+);$", FILES["exports_f.map"], re.M))
        for r in ROUTINES:
            with self.subTest(r.name):
                self.assertIn(r.name + "_", exported)
                self.assertTrue(r.name in generated or r.name in ENTRIES)
        self.assertEqual(len(exported), len(ROUTINES))

    def test_every_argument_by_address_and_only_hidden_lengths_by_value(self):
        for name, (_, params, _) in fortran_entries().items():
            for p in params:
                with self.subTest(f"{name}: {p}"):
                    by_address = "*" in p.split("(")[0] or re.match(r".*\(\*\w+\)\(", p)
                    self.assertTrue(by_address or re.fullmatch(r"size_t \w+_len", p))

    def test_one_hidden_length_per_text_after_every_explicit_argument_in_order(self):
        entries = fortran_entries()
        for r in ROUTINES:
            if r.name not in entries:
                continue  # hand-written: its own parameters
            with self.subTest(r.name):
                params = entries[r.name][1]
                lengths = [p for p in params if re.fullmatch(r"size_t \w+", p)]
                explicit = params[:len(params) - len(lengths)]
                self.assertEqual(params[len(explicit):], lengths, "a hidden length before an explicit argument")
                want = [f"size_t {a.name}_len" for a in texts(r)]
                if r.result in ("str", "newstr"):
                    want.append("size_t result_text_len")  # the result's buffer comes last
                self.assertEqual(lengths, want)

    def test_texts_handed_back_are_padded_with_blanks(self):
        for name, (_, params, body) in fortran_entries().items():
            r = next(x for x in ROUTINES if x.name == name)
            with self.subTest(name):
                for a in r.args:
                    if a.kind == "outstr":  # copied into the caller's buffer by FortranOutText
                        self.assertIn(f"plk::FortranOutText o_{a.name}({a.name}, {a.name}_len, {a.length});", body)
                if r.result in ("str", "newstr"):
                    self.assertIn("char* result_text", params)
                    self.assertIn("result_text[plk_i] = plk_i < plk_n ? plk_text[plk_i] : ' ';", body)

    def test_integer_and_real_functions_and_their_lines_in_the_include_files(self):
        single, double = FILES["include/plakor.inc"], FILES["include/plakor_d.inc"]

        def declared(text, spelled):
            return {n for line in text.splitlines() if line.startswith(f"      {spelled}, EXTERNAL :: ")
                    for n in line.split("::")[1].replace(" ", "").split(",")}
        for r in ROUTINES:
            with self.subTest(r.name):
                result = ENTRIES[r.name].result if "f" in r.flags else (
                    "void" if r.widget or r.result not in ("int", "real") else r.result)
                self.assertEqual(r.name.upper() in declared(single, "INTEGER"), result == "int")
                self.assertEqual(r.name.upper() in declared(double, "INTEGER"), result == "int")
                self.assertEqual(r.name.upper() in declared(single, "REAL(KIND=4)"), result == "real")
                self.assertEqual(r.name.upper() in declared(double, "REAL(KIND=8)"), result == "real")
        # trmlen is a REAL function: the significant length plus 0.5
        self.assertIn("TRMLEN", declared(single, "REAL(KIND=4)"))
        self.assertEqual(ENTRIES["trmlen"].result, "real")

    def test_widget_creators_are_subroutines_with_the_id_last_minus_one_first(self):
        entries = fortran_entries()
        creators = {r.name for r in ROUTINES if r.widget}
        # the routines of the dialog widgets that make a widget of a tree
        self.assertEqual(creators, {
            "wgini", "wgbas", "wglab", "wgbut", "wgpbut", "wgcmd", "wgok", "wgquit", "wgsep", "wgtxt", "wgltxt",
            "wgstxt", "wglis", "wgdlis", "wgbox", "wgfil", "wgpop", "wgpopb", "wgapp", "wgappb", "wgtbl", "wgscl",
            "wgpbar", "wgdraw", "wgicon", "wgimg", "wgpicon", "wgpimg"})
        for name in sorted(creators):
            with self.subTest(name):
                result, params, body = entries[name]
                r = next(x for x in ROUTINES if x.name == name)
                self.assertEqual(result, "void")
                self.assertEqual(params[len(r.args)], "int* widget_id")
                self.assertTrue(body.startswith("if (widget_id) *widget_id = -1;"))
                self.assertTrue(body.endswith("if (widget_id) *widget_id = result;"))
        # the readers and dialogs keep their results
        for name in ("gwglis", "gwgatt", "dwglis", "dwgbut", "itmcnt"):
            self.assertEqual(entries[name][0], "int", name)

    def test_user_routines_take_every_argument_by_address(self):
        for name, (_, params, body) in fortran_entries().items():
            for p in params:
                m = re.match(r".*\(\*(\w+)\)\((.*)\)$", p)
                if not m:
                    continue
                with self.subTest(f"{name}: {p}"):
                    self.assertTrue(all("*" in q for q in split_params(m.group(2))), "an argument by value")
                    # handed to the core as it is; the record's front end calls it by address
                    self.assertRegex(body, r"(plk::fortran_routine<[^>]*>\(%s\)|[(,] %s[,)])" % ((m.group(1),) * 2))

    def test_every_entry_with_a_record_passes_the_level_gate_on_the_one_record(self):
        for name, (_, _, body) in fortran_entries().items():
            r = next(x for x in ROUTINES if x.name == name)
            with self.subTest(name):
                if r.has_record:
                    self.assertIn(f"plk::call::{name}(plk::fortran_record()", body)
                else:
                    self.assertNotIn("fortran_record", body)

    def test_routines_of_the_fortran_builds_only(self):
        only = {r.name for r in ROUTINES if "fonly" in r.flags}
        self.assertEqual(only, {"comgot", "pointx", "thklin", "thklnx", "xpolyl", "ckpktx", "ckpkty", "ncolor",
                                "ncollg", "mypie", "qqgetenv", "qqsvg6", "qqsq3d", "qqggsh", "qwgerr"})
        c = FILES["include/plakor.h"] + FILES["include/Plakor.hpp"] + FILES["exports_c.map"]
        for name in sorted(only):
            self.assertNotRegex(c, rf"\b{name}\b", name)


# Where a method's level test differs from its C routine's.
OWN_RANGES = {"shdfac": (0, 0)}
# The line-style shorthands only call lintyp, whose test it is.
NO_TEST_OF_THEIR_OWN = {"solid", "dot", "dash", "chndsh", "chndot", "dashm", "dotl", "dashl"}


class ClassRules(unittest.TestCase):
    """The class Plakor."""

    def test_every_method_with_a_record_opens_with_jqqlevel_and_its_range(self):
        ms = methods()
        for r in ROUTINES:
            if not r.in_class or not r.has_record or r.flags.get("cpp") == "own":
                continue
            lo, hi = OWN_RANGES.get(r.name, (1, 3) if r.gate == "any" else r.level())
            with self.subTest(r.name):
                body = ms[r.name][0][2]
                zero = r.flags.get("zero")  # a count out set to 0 before anything
                head = (f"if ({zero}) *{zero} = 0; " if zero else "") + "G_PLAKOR* g = static_cast<G_PLAKOR*>(getPlakorPtr()); "
                self.assertTrue(body.startswith(head), body[:120])
                if r.name in NO_TEST_OF_THEIR_OWN:
                    self.assertNotIn("jqqlevel", body)
                    self.assertIn(f"plk::{r.name}(g", body)
                else:
                    self.assertIn(f'plk::jqqlevel(g, {lo}, {hi}, "{r.gname}")', body)

    def test_static_methods_and_routines_without_a_method(self):
        cls = FILES["include/Plakor.hpp"]
        static = set(re.findall(r"^  static \S+ (\w+)\(", cls, re.M))
        self.assertEqual(static, {"trmlen", "upstr", "intlen", "intcha", "intrgb", "getver", "getplv", "swapi2",
                                  "swapi4", "bitsi2", "bitsi4"})
        declared = set(re.findall(r"^  (?:static )?(?:const )?[\w:]+\*? (\w+)\(", cls, re.M)) - {"Plakor"}
        no_method = {r.name for r in ROUTINES if r.in_c} - declared
        # the emblem plot, seven routines of the C builds, the thread layer, and the pie hook
        # (the class calls the library's own)
        self.assertEqual(no_method, {"qeltpl", "qltclr", "colqlt", "qltang", "qltcor", "qltpos", "qltsiz", "nofill",
                                     "digits", "hidlin", "lsechk", "moment", "plklog", "swgcb", "swgmod",
                                     "thrini", "thrfin", "usrpie"})
        self.assertEqual(len([r for r in ROUTINES if r.in_class]), 796)

    def test_refused_methods_return_the_routines_refusal(self):
        ms = methods()
        for name, refused in (("getlev", "0"), ("polclp", "0"), ("triang", "0"), ("wgini", "-1")):
            for _, _, body in ms[name]:
                with self.subTest(name):
                    self.assertRegex(body, r"\) return %s; " % re.escape(refused))

    def test_callbacks_are_plain_routines_called_with_values(self):
        cls = FILES["include/Plakor.hpp"]
        for decl in ("void swgcbk(int id, void (*callbk)(int));",
                     "void swgcb2(int id, void (*callbk)(int, int, int));",
                     "void swgcb3(int id, void (*callbk)(int, int));",
                     "void setcbk(void (*callback)(double*, double*), const char* copt);",
                     "void wincbk(void (*callback)(int, int, int, int, int), const char* copt);",
                     "void piecbk(void (*callback)(int, double, double, int*, int*, double*, int*, int*, int*, "
                     "int*));"):
            self.assertIn("  " + decl + "\n", cls)


# What each overload gives back (the rows of the single-precision overloads that say more than
# "inputs only"): the arrays converted back and how many of their values.
IN_PLACE = {"bars": ["xray", "y1ray", "y2ray"], "sortr1": ["xray"], "sortr2": ["xray", "yray"],
            "trfco1": ["xray"], "trfco2": ["xray", "yray"], "trfco3": ["xray", "yray", "zray"],
            "trfrel": ["xray", "yray"]}
FULL_ROOM = {"bezier": ["xpray", "ypray"], "conpts": ["xpts", "ypts"], "getmat": ["zmat", "wmat"],
             "isopts": ["xtri", "ytri", "ztri"], "polclp": ["xout", "yout"], "tripts": ["xpts", "ypts"],
             "gwgtbl": ["xray"], "licpts": ["wmat"], "trfmat": ["zmat2"]}
COUNT_STORED = {"histog": ("nh", ["xhray", "yhray"]), "spline": ("ns", ["xsray", "ysray"]),
                "stmpts": ("nray", ["xray", "yray"]), "stmpts3d": ("nray", ["xray", "yray", "zray"])}


class FloatOverloadRules(unittest.TestCase):
    """The single-precision overloads of the class."""

    def overloads(self):
        out = {}
        for name, defs in methods().items():
            for result, params, body in defs:
                if any("float*" in p for p in params):
                    out[name] = (result, params, body)
        return out

    def test_eighty_three_overloads_each_beside_its_double_method(self):
        ov = self.overloads()
        self.assertEqual(len(ov), 83)
        cls = FILES["include/Plakor.hpp"]
        for name, (_, params, _) in ov.items():
            with self.subTest(name):
                self.assertIn(f" {name}({', '.join(params).replace('float*', 'double*')});", cls)
                # reals that are no arrays stay double
                self.assertFalse([p for p in params if re.fullmatch(r"float \w+", p)])

    def test_level_test_first_then_one_copy_per_float_array_in_order(self):
        for name, (_, params, body) in self.overloads().items():
            r = next(x for x in ROUTINES if x.name == name)
            with self.subTest(name):
                copies = re.findall(r"plk::Double(?:In|InOut|Out) d_(\w+)\(", body)
                self.assertEqual(copies, [p.split()[-1] for p in params if "float*" in p])
                test = body.find("jqqlevel")
                self.assertTrue(0 <= test < body.find("plk::Double"))
                self.assertLess(body.find("copies_made"), body.find(f" {name}(d_") if f" {name}(d_" in body
                                else body.find(f"{name}("))

    def test_what_comes_back(self):
        for name, (_, params, body) in self.overloads().items():
            with self.subTest(name):
                back = dict(re.findall(r"d_(\w+)\.give_back\(([^)]*)\);", body))
                outs = re.findall(r"plk::DoubleOut d_(\w+)\(", body)
                inout = re.findall(r"plk::DoubleInOut d_(\w+)\(", body)
                if name in IN_PLACE:
                    self.assertEqual(inout, IN_PLACE[name])
                    self.assertEqual(back, {n: "" for n in IN_PLACE[name]})
                elif name in FULL_ROOM:
                    self.assertEqual(outs, FULL_ROOM[name])
                    self.assertEqual(back, {n: "" for n in FULL_ROOM[name]})
                elif name in COUNT_STORED:
                    count, arrays = COUNT_STORED[name]
                    self.assertEqual(outs, arrays)
                    self.assertEqual(back, {n: f"{count} ? *{count} : 0" for n in arrays})
                else:  # inputs only
                    self.assertEqual((outs, inout, back), ([], [], {}))

    def test_rows_of_their_own(self):
        ov = self.overloads()
        # triang's arrays hold three points more, which the routine works in; nothing goes back
        self.assertIn("plk::DoubleIn d_xray(xray, static_cast<long long>(n) + 3);", ov["triang"][2])
        self.assertIn("plk::DoubleIn d_yray(yray, static_cast<long long>(n) + 3);", ov["triang"][2])
        # spline's buffers hold nsplpt values and its last point
        self.assertIn("plk::DoubleOut d_xsray(xsray, static_cast<long long>(g->nsplpt) + 1);", ov["spline"][2])
        # three points each, in the copy itself
        for name in ("tria3d", "trifll", "zbftri"):
            with self.subTest(name):
                self.assertEqual(re.findall(r"plk::DoubleIn d_\w+\(\w+, (\w+)\);", ov[name][2]),
                                 ["3"] * (3 if name != "trifll" else 2))
        # tripts converts each coordinate array with a4, stream3d its grid lines with a4, a5, a6
        self.assertEqual(re.findall(r"plk::DoubleIn d_[xyz]ray\(\w+, (\w+)\);", ov["tripts"][2]), ["n"] * 3)
        self.assertEqual(re.findall(r"plk::DoubleIn d_[xyz]p\(\w+, (\w+)\);", ov["stream3d"][2]),
                         ["nx", "ny", "nz"])
        self.assertIn('plk::jqqlevel(g, 1, 1, "grafr")', ov["grafr"][2])
        # linfit's results pass through as doubles
        self.assertIn("double* a, double* b, double* r", ", ".join(ov["linfit"][1]))


def main():
    global OPTS
    ap = argparse.ArgumentParser()
    ap.add_argument("--source", required=True)
    OPTS, rest = ap.parse_known_args()
    unittest.main(argv=[sys.argv[0], *rest])


if __name__ == "__main__":
    main()
