#!/usr/bin/env python3
"""Width records of the 35 standard PostScript fonts, from the AFM metrics of fonts-urw-base35.

Writes lib/text/fontdata/ps_widths.cpp: 25 records of 51 16-bit words, the advance widths of the
character codes 32-133 in one byte each (the high byte the even code, the low byte the next one).
Codes 32-126 take the glyph that the font's own encoding puts there (StandardEncoding for the text
fonts, the built-in encodings of the Symbol and Dingbats fonts); codes 127-133 take the glyphs that
the re-encoding vector of the PostScript prolog puts there (Adieresis ... germandbls); a code whose
glyph the font lacks takes the width of .notdef, which is what the interpreter draws.

Unit: width = the AFM advance (thousandths of the font size) x 9/64, rounded to the nearest
integer; the character layer turns a width into plot units as width / 40 x the size in points.

Run by hand: /usr/bin/python3 tools/fontgen/ps_widths.py [--afm DIR] [--out FILE]
It needs only the standard library and the installed package fonts-urw-base35.
"""

import argparse
import os
import sys

AFM_DIR = "/usr/share/fonts/type1/urw-base35"
COPYRIGHT = "/usr/share/doc/fonts-urw-base35/copyright"

# Record number (1-25) -> the URW font whose metrics it holds, with the standard font it stands for.
RECORDS = [
    (1, "NimbusRoman-Regular", "Times-Roman"),
    (2, "NimbusRoman-Bold", "Times-Bold"),
    (3, "NimbusRoman-Italic", "Times-Italic"),
    (4, "NimbusRoman-BoldItalic", "Times-BoldItalic"),
    (5, "NimbusSans-Regular", "Helvetica"),
    (6, "NimbusSans-Bold", "Helvetica-Bold"),
    (7, "NimbusSansNarrow-Regular", "Helvetica-Narrow"),
    (8, "NimbusSansNarrow-Bold", "Helvetica-Narrow-Bold"),
    (9, "C059-Roman", "NewCenturySchlbk-Roman"),
    (10, "C059-Italic", "NewCenturySchlbk-Italic"),
    (11, "C059-Bold", "NewCenturySchlbk-Bold"),
    (12, "C059-BdIta", "NewCenturySchlbk-BoldItalic"),
    (13, "Z003-MediumItalic", "ZapfChancery-MediumItalic"),
    (14, "D050000L", "ZapfDingbats"),
    (15, "URWGothic-Book", "AvantGarde-Book"),
    (16, "URWGothic-Demi", "AvantGarde-Demi"),
    (17, "P052-Roman", "Palatino-Roman"),
    (18, "P052-Italic", "Palatino-Italic"),
    (19, "P052-Bold", "Palatino-Bold"),
    (20, "P052-BoldItalic", "Palatino-BoldItalic"),
    (21, "StandardSymbolsPS", "Symbol"),
    (22, "URWBookman-Light", "Bookman-Light"),
    (23, "URWBookman-LightItalic", "Bookman-LightItalic"),
    (24, "URWBookman-Demi", "Bookman-Demi"),
    (25, "URWBookman-DemiItalic", "Bookman-DemiItalic"),
]

# The glyphs that the prolog's re-encoding vector puts on the codes 127-133.
GERMAN_127 = ["Adieresis", "Odieresis", "Udieresis", "adieresis", "odieresis", "udieresis", "germandbls"]

# Values the width records are known to have: (record, code, width).
TELLING = [(1, 32, 35), (1, ord("A"), 102), (1, ord("M"), 125), (1, ord("W"), 133), (1, ord("a"), 62),
           (5, ord("A"), 94)]
FIXED_WIDTH = 84  # the Courier fonts: every code, 600 thousandths


def scale(wx):
    """AFM advance -> width record unit: x 9/64, halves rounded up (no advance is negative)."""
    return (wx * 9 + 32) // 64


def read_afm(path):
    by_code, by_name = {}, {}
    with open(path, encoding="latin-1") as f:
        in_metrics = False
        for line in f:
            if line.startswith("StartCharMetrics"):
                in_metrics = True
                continue
            if line.startswith("EndCharMetrics"):
                break
            if not in_metrics:
                continue
            fields = {}
            for part in line.split(";"):
                words = part.split()
                if len(words) >= 2:
                    fields[words[0]] = words[1]
            if "N" not in fields or "WX" not in fields:
                continue
            code, wx, name = int(fields.get("C", "-1")), round(float(fields["WX"])), fields["N"]
            by_name[name] = wx
            if 0 <= code <= 255 and code not in by_code:
                by_code[code] = name
    if ".notdef" not in by_name:
        raise SystemExit(f"{path}: no .notdef")
    return by_code, by_name


def widths_of(path):
    by_code, by_name = read_afm(path)
    out = []
    for code in range(32, 134):
        name = by_code.get(code) if code < 127 else GERMAN_127[code - 127]
        wx = by_name.get(name, by_name[".notdef"]) if name else by_name[".notdef"]
        w = scale(wx)
        if not 0 <= w <= 255:
            raise SystemExit(f"{path}: width {w} of code {code} does not fit a byte")
        out.append(w)
    return out


def check_fixed(afm_dir):
    for name in ("NimbusMonoPS-Regular", "NimbusMonoPS-Bold", "NimbusMonoPS-Italic", "NimbusMonoPS-BoldItalic"):
        for code, w in enumerate(widths_of(os.path.join(afm_dir, name + ".afm")), 32):
            if w != FIXED_WIDTH:
                raise SystemExit(f"{name}: code {code} has width {w}, not {FIXED_WIDTH}")


def write_notice(copyright_path, out_path):
    """The fonts' copyright stanza and the AGPL-3 text, from the package's copyright file."""
    with open(copyright_path, encoding="utf-8") as f:
        stanzas = f.read().split("\n\n")
    keep = [s for s in stanzas if s.startswith("Files: *") or s.startswith("License: AGPL-3\n")]
    if len(keep) != 2:
        raise SystemExit(f"{copyright_path}: the font stanza or the AGPL-3 text is missing")
    body = []
    for stanza in keep:
        for line in stanza.splitlines():
            line = line[1:] if line.startswith(" ") else line
            body.append("" if line == "." else line)
        body.append("")
    head = ["The width records in ps_widths.cpp are derived from the AFM files of the URW base 35",
            "fonts as packaged by Debian (fonts-urw-base35). Their copyright and licence follow, as",
            "the package states them.", ""]
    with open(out_path, "w", encoding="utf-8") as f:
        f.write("\n".join(head + body).rstrip() + "\n")


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--afm", default=os.environ.get("URW_AFM_DIR", AFM_DIR))
    here = os.path.dirname(os.path.abspath(__file__))
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "lib", "text", "fontdata", "ps_widths.cpp"))
    ap.add_argument("--copyright", default=COPYRIGHT)
    args = ap.parse_args()
    args.out = os.path.normpath(args.out)

    records = {}
    for number, urw, _ in RECORDS:
        records[number] = widths_of(os.path.join(args.afm, urw + ".afm"))
    for number, code, want in TELLING:
        got = records[number][code - 32]
        if got != want:
            raise SystemExit(f"record {number}, code {code}: {got}, expected {want}")
    check_fixed(args.afm)

    lines = [
        "// Generated by tools/fontgen/ps_widths.py from the AFM metrics of Debian's fonts-urw-base35.",
        "// Do not edit by hand: change the generator and run it again (tools/fontgen/README.md).",
        "// The metrics are (URW)++ Design & Development's, under the AGPL-3 with the font exception;",
        "// see LICENSES.md in this folder.",
        "",
        "#include \"text/fontdata/ps_widths.hpp\"",
        "",
        "namespace plk::fontdata {",
        "",
        "// Per record: the widths of the codes 32-133, two to a word (the even code in the high byte),",
        "// in thousandths of the font size x 9/64.",
        "const uint16_t ps_width_records[kPsWidthRecords][kPsWidthWords] = {",
    ]
    for number, urw, std in RECORDS:
        w = records[number]
        words = [(w[2 * i] << 8) | w[2 * i + 1] for i in range(51)]
        lines.append(f"    // {number}: {std} ({urw})")
        lines.append("    {")
        for i in range(0, 51, 10):
            lines.append("        " + ", ".join(f"0x{x:04x}" for x in words[i:i + 10]) + ",")
        lines.append("    },")
    lines += ["};", "", "}  // namespace plk::fontdata", ""]
    text = "\n".join(lines)
    with open(args.out, "w", encoding="ascii") as f:
        f.write(text)
    write_notice(args.copyright, os.path.join(os.path.dirname(args.out), "URW-BASE35.txt"))
    print(f"wrote {args.out}: {len(RECORDS)} records", file=sys.stderr)


if __name__ == "__main__":
    main()
