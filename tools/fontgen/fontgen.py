#!/usr/bin/python3
"""Generates the stroke-font data sets of lib/text/fontdata/ (run by hand, never by the build).

    /usr/bin/python3 tools/fontgen/fontgen.py [--out lib/text/fontdata]

Sources: the Hershey fonts (Debian hershey-fonts-data), the Liberation 2 fonts (Debian
fonts-liberation2, read with python3-fonttools) and the drawings of font 1 in simple_font.py.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import encode  # noqa: E402
import hershey_sets as H  # noqa: E402
import marks  # noqa: E402
import math_set  # noqa: E402
import outline  # noqa: E402
import simple_font  # noqa: E402

GENERATOR = "tools/fontgen/fontgen.py"


def codes(*ranges):
    out = []
    for lo, hi in ranges:
        out += list(range(lo, hi + 1))
    return out


LETTERS = codes((65, 90), (97, 122))

# The highest y of the stroke sets and of font 1 (its 6 x 7 grid).
STROKE_Y_MAX, FONT1_Y_MAX = 30, 10


def spaced(glyphs, npxalf, npyalf, y_max, outline_set=False, slant=0.0):
    """The glyphs with their marks kept clear of the letters (marks.py); npxalf and npyalf are
    the x and y divisors of the slots that draw the set."""
    out, notes = marks.open_set(glyphs, npxalf, npyalf, y_max, outline_set, slant)
    for n in notes:
        print("marks: " + n)
    return out


def stroke(glyphs):
    return spaced(glyphs, 20, 21, STROKE_Y_MAX)

# The complex A, the first record the complex roman table was laid out around.
COMPLEX_A_POINTS = {1: [(0, 0), (6, 0)], 3: [(2, 0), (9, 21), (16, 0)], 6: [(15, 0), (9, 18)],
                    8: [(4, 6), (13, 6)]}
COMPLEX_A_WORDS = [12, 2, 1, 3, 3, -2, 1, 24, 2, 6, 2, 8]


class SetDef:
    def __init__(self, name, title, glyphs, codes_, nchars, loader=None, pins=None):
        self.name = name          # C++ name stem
        self.title = title        # what the set is, for comments and the catalogue
        self.glyphs = glyphs      # [(label, contours)] in record order
        self.codes = codes_       # character code of each record, for comments
        self.nchars = nchars
        self.loader = loader
        self.pins = pins or {}    # record number (1-based) -> words
        assert len(glyphs) == len(codes_), (name, len(glyphs), len(codes_))


class TableDef:
    """One coordinate table and the sets whose records point into it."""

    def __init__(self, name, kind, sets, pinned=None, source=""):
        self.name = name
        self.kind = kind
        self.sets = sets
        self.pinned = pinned or {}
        self.source = source


def build_tables():
    """Every table of the library, grouped by output file."""
    files = {}
    files["stroke_complex"] = ("the Hershey complex, Greek, italic, script, Cyrillic and symbol glyphs", [
        TableDef("lcomro", encode.STROKE, [SetDef(
            "lcomro", "complex roman", stroke(H.complex_roman()), codes((33, 264)), 233, "lcomro",
            pins={33: COMPLEX_A_WORDS})], COMPLEX_A_POINTS),
        TableDef("lcomgr", encode.STROKE, [SetDef(
            "lcomgr", "complex Greek", stroke(H.complex_greek()), LETTERS + codes((127, 147)), 116, "lcomgr")]),
        TableDef("lcomit", encode.STROKE, [SetDef(
            "lcomit", "complex italic", stroke(H.complex_italic()), codes((97, 122), (130, 132)), 102, "lcomit")]),
        TableDef("lcmath", encode.STROKE, [SetDef(
            "lcmath", "mathematical symbols", stroke(math_set.build()), LETTERS + codes((127, 162)), 131, "lcmath")]),
        TableDef("lcomsc", encode.STROKE, [SetDef(
            "lcomsc", "complex script", stroke(H.complex_script()), LETTERS + codes((127, 133)), 102, "lcomsc")]),
        TableDef("lcomcy", encode.STROKE, [SetDef(
            "lcomcy", "complex Cyrillic", stroke(H.cyrillic()), codes((36, 38), (60, 62), (65, 94), (97, 126)), 95,
            "lcomcy")]),
    ])
    files["stroke_gothic"] = ("the Hershey gothic English, Italian and German glyphs", [
        TableDef("lgroma", encode.STROKE, [SetDef(
            "lgroma", "gothic roman", stroke(H.gothic_roman()), codes((33, 126)), 95, "lgroma")]),
        TableDef("lgital", encode.STROKE, [SetDef(
            "lgital", "gothic italic", stroke(H.gothic_italic()), LETTERS, 95, "lgital")]),
        TableDef("lgscri", encode.STROKE, [SetDef(
            "lgscri", "gothic script", stroke(H.gothic_script()), LETTERS + codes((127, 133)), 102, "lgscri")]),
    ])
    f1 = {k: spaced(v, 6, 7, FONT1_Y_MAX) for k, v in simple_font.build().items()}
    files["stroke_simple"] = ("the drawings of font 1 in tools/fontgen/simple_font.py", [
        TableDef("font1", encode.STROKE, [
            SetDef("font1", "font 1 standard", f1["standard"], codes((33, 133)), 102,
                    pins={33: simple_font.A_WORDS}),
            SetDef("font1_greek", "font 1 Greek", f1["greek"], LETTERS, 95)], simple_font.A_POINTS),
    ])
    files["stroke_simplex"] = ("the Hershey simplex roman and Greek glyphs", [
        TableDef("font4", encode.STROKE, [
            SetDef("font4", "font 4 standard", stroke(H.simplex()), codes((33, 133)), 102),
            SetDef("font4_greek", "font 4 Greek", stroke(H.simplex_greek()), LETTERS, 95)]),
    ])
    files["stroke_duplex"] = ("the Hershey duplex roman glyphs", [
        TableDef("font5", encode.STROKE, [SetDef("font5", "font 5 standard", stroke(H.duplex()), codes((33, 133)), 102)]),
    ])
    files["stroke_triplex"] = ("the Hershey triplex roman glyphs", [
        TableDef("font6", encode.STROKE, [SetDef("font6", "font 6 standard", stroke(H.triplex()), codes((33, 133)), 102)]),
    ])
    # The outline sets are named for the typeface they are made from.
    outline_files = {11: "outline_sans", 12: "outline_sans_bold", 13: "outline_sans_italic", 14: "outline_serif"}
    for fid, (fname, title) in outline.FONTS.items():
        glyphs = spaced(outline.build(fid), 200, 200, outline.Y_MAX, True, outline.slant(fid))
        pins, pinned = {}, None
        if fid == 11:
            pins, pinned = {33: outline.A_WORDS}, outline.A_POINTS
        files[outline_files[fid]] = ("%s (%s)" % (title, fname), [
            TableDef("font%d" % fid, encode.OUTLINE, [SetDef(
                "font%d" % fid, "font %d standard" % fid, glyphs, codes((33, 133)), 102, pins=pins)],
                pinned)])
    return files


def label(code, glyph):
    """Comment of a record: its character code and, for a single character, its Unicode name."""
    if len(glyph) == 1:
        return "%d U+%04X" % (code, ord(glyph))
    return "%d %s" % (code, glyph)


def encode_table(ts):
    table = encode.Table(ts.kind, ts.pinned)
    results = []
    # Pinned records first, so that their points sit where the words say.
    order = []
    for s in ts.sets:
        for i in range(len(s.glyphs)):
            order.append((0 if (i + 1) in s.pins else 1, s, i))
    order.sort(key=lambda t: t[0])
    words_of = {}
    for _, s, i in order:
        lab, contours = s.glyphs[i]
        if (i + 1) in s.pins:
            words_of[(s.name, i)] = table.pin_record(s.pins[i + 1], contours)
        else:
            words_of[(s.name, i)] = table.record(contours)
    for s in ts.sets:
        recs = [words_of[(s.name, i)] for i in range(len(s.glyphs))]
        results.append((s, recs))
    return table, results


def fmt_rows(values, per_line=12, indent="    "):
    lines = []
    for i in range(0, len(values), per_line):
        lines.append(indent + ", ".join(str(v) for v in values[i:i + per_line]) + ",")
    return lines


def packed(p):
    w = ((p[1] & 0xFF) << 8) | (p[0] & 0xFF)
    return w - 0x10000 if w >= 0x8000 else w


HEADER_NOTE = ("// Generated by %s from %s.\n"
               "// Do not edit by hand: change the generator and run it again (tools/fontgen/README.md).\n")
HERSHEY_NOTE = ("// The Hershey Fonts were originally created by Dr. A. V. Hershey while working at the\n"
                "// U. S. National Bureau of Standards; their .jhf format by James Hurt, Cognition, Inc.\n"
                "// See HERSHEY.txt in this folder.\n")
OFL_NOTE = ("// Digitized data copyright (c) 2010 Google Corporation; copyright (c) 2012 Red Hat, Inc.\n"
            "// Licensed under the SIL Open Font License, Version 1.1: see OFL-1.1.txt in this folder.\n")


def write_files(files, out):
    decls = []
    for fname, (source, tables) in files.items():
        note = OFL_NOTE if fname.startswith("outline") else HERSHEY_NOTE if "Hershey" in source else ""
        body = [HEADER_NOTE % (GENERATOR, source) + note,
                '#include "text/fontdata/font_tables.hpp"\n', "namespace plk::fontdata {\n"]
        for ts in tables:
            table, results = encode_table(ts)
            pts = table.finish()
            n = len(pts)
            if ts.kind == encode.STROKE:
                decls.append("inline constexpr int32_t %s_npoints = %d;" % (ts.name, n))
                decls.append("extern const int16_t %s_points[%s_npoints];" % (ts.name, ts.name))
                body.append("// %s: packed points (low byte x, high byte y)." % ts.name)
                body.append("const int16_t %s_points[%s_npoints] = {" % (ts.name, ts.name))
                body += fmt_rows([packed(p) for p in pts])
                body.append("};\n")
            else:
                decls.append("inline constexpr int32_t %s_npoints = %d;" % (ts.name, n))
                decls.append("extern const int16_t %s_x[%s_npoints];" % (ts.name, ts.name))
                decls.append("extern const int16_t %s_y[%s_npoints];" % (ts.name, ts.name))
                for axis, k in (("x", 0), ("y", 1)):
                    body.append("// %s: outline %s coordinates." % (ts.name, axis))
                    body.append("const int16_t %s_%s[%s_npoints] = {" % (ts.name, axis, ts.name))
                    body += fmt_rows([p[k] for p in pts], per_line=16)
                    body.append("};\n")
            for s, recs in results:
                nwords = sum(len(r) for r in recs)
                decls.append("inline constexpr int32_t %s_nindex = %d;" % (s.name, nwords))
                decls.append("inline constexpr int32_t %s_nrecords = %d;" % (s.name, len(recs)))
                decls.append("extern const int16_t %s_index[%s_nindex];" % (s.name, s.name))
                body.append("// %s: %d character records (%s)." % (s.name, len(recs), s.title))
                body.append("const int16_t %s_index[%s_nindex] = {" % (s.name, s.name))
                for code, (glyph, _), r in zip(s.codes, s.glyphs, recs):
                    body.append("    %s,  // %s" % (", ".join(str(v) for v in r), label(code, glyph)))
                body.append("};\n")
            if table.unused():
                print("%s: %d positions unused" % (ts.name, table.unused()))
            print("%-8s %5d points  %s" % (ts.name, n, "  ".join(
                "%s %d words/%d records" % (s.name, sum(len(r) for r in recs), len(recs)) for s, recs in results)))
        body.append("}  // namespace plk::fontdata\n")
        with open(os.path.join(out, fname + ".cpp"), "w") as f:
            f.write("\n".join(body))
    hdr = [HEADER_NOTE % (GENERATOR, "the font sources listed in LICENSES.md"),
           "// Sizes and tables of the stroke-font data sets (see text/font_sets.hpp).",
           "#pragma once\n", "#include <cstdint>\n", "namespace plk::fontdata {\n"]
    hdr += decls
    hdr.append("\n}  // namespace plk::fontdata\n")
    with open(os.path.join(out, "font_tables.hpp"), "w") as f:
        f.write("\n".join(hdr))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser()
    ap.add_argument("--out", default=os.path.normpath(os.path.join(here, "..", "..", "lib", "text", "fontdata")))
    args = ap.parse_args()
    files = build_tables()
    write_files(files, args.out)


if __name__ == "__main__":
    main()
