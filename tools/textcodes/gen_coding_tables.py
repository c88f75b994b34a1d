#!/usr/bin/env python3
"""Writes lib/text/codedata/coding_tables.cpp: the tables that turn the text codings into the
internal character codes of the stroke fonts.

The byte codings (ISO 8859-1, -2, -3, -5, -7 and KOI8-R) are read from the system's charmaps
(Debian package `locales`, /usr/share/i18n/charmaps); the characters each alphabet slot holds
come from the font generator (tools/fontgen), whose order is the order of the font records.
Every byte of a coding is looked up by the character it stands for, so that one rule serves all
codings: a character the fonts hold is drawn with its own glyph, every other one as a blank.

Run by hand when the fonts' character sets change; the build needs only its output:

    python3 tools/textcodes/gen_coding_tables.py            # writes lib/text/codedata/
    python3 tools/textcodes/gen_coding_tables.py --out DIR

Only the standard library is used.
"""

import argparse
import gzip
import os
import re
import sys

TOP = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
sys.path.insert(0, os.path.join(TOP, "tools", "fontgen"))

import family  # noqa: E402  (the Latin national characters in font order)
import hershey_sets  # noqa: E402  (the Greek and Cyrillic slot layouts)

CHARMAPS = os.environ.get("CHARMAP_DIR", "/usr/share/i18n/charmaps")

# The codings in the order of the coding keywords, and their charmap files.
CODINGS = [("iso1", "ISO-8859-1"), ("iso2", "ISO-8859-2"), ("iso3", "ISO-8859-3"),
           ("iso5", "ISO-8859-5"), ("koi8", "KOI8-R"), ("iso7", "ISO-8859-7")]

# ---- the character set of the stroke fonts ------------------------------------------------------

# Standard slot: ASCII, then the national characters from code 127 on, in font record order.
NATIONAL = ([c for c, _, _ in family.GERMAN] + ["ß"] + [c for c, _, _ in family.LATIN_EXTRA])
assert len(NATIONAL) == 264 - 127 + 1
STANDARD = {127 + i: c for i, c in enumerate(NATIONAL)}
# Ð and ð stand for the Croatian Đ and đ as well.
STANDARD_ALIASES = {"Đ": "Ð", "đ": "ð"}

# Greek slot: the letters on the Latin letter codes (J and V hold none), then the accented
# letters and the final sigma from code 127 on.
GREEK_EXTRA = "ΆΈΉΊΌΎΏΐΪΫάέήίΰϊϋόύώς"
GREEK = {}
for latin, greek in hershey_sets.GREEK_SLOT.items():
    GREEK[ord(latin)] = greek
    GREEK[ord(latin.lower())] = greek.lower()
for i, c in enumerate(GREEK_EXTRA):
    GREEK[127 + i] = c

# Cyrillic slot: the record order of the font set, placed on its codes.
CYR_CODES = ([36, 37, 38, 60, 61, 62] + list(range(65, 91)) + [91, 92, 93, 94]
             + list(range(97, 123)) + [123, 124, 125, 126])
assert len(CYR_CODES) == len(hershey_sets.CYR_ORDER)
CYRILLIC = dict(zip(CYR_CODES, hershey_sets.CYR_ORDER))

# Cyrillic letters the Cyrillic slot lacks, drawn with a glyph of the same look.
LOOKALIKES = {"Ѐ": (1, "È"), "ѐ": (1, "è"), "Ѕ": (1, "S"), "ѕ": (1, "s"), "І": (1, "I"),
              "і": (1, "i"), "Ї": (1, "Ï"), "ї": (1, "ï"), "Ј": (1, "J"), "ј": (1, "j"),
              "Џ": (6, "Ц"), "џ": (6, "ц")}


def unicode_glyphs():
    """{character: (slot, code)} of every character the fonts can draw outside ASCII."""
    out = {}
    for code, c in STANDARD.items():
        out[c] = (1, code)
    for alias, c in STANDARD_ALIASES.items():
        out[alias] = out[c]
    for code, c in GREEK.items():
        out[c] = (2, code)
    for code, c in CYRILLIC.items():
        out[c] = (6, code)
    for c, (slot, like) in LOOKALIKES.items():
        table = STANDARD if slot == 1 else CYRILLIC
        if slot == 1 and len(like) == 1 and ord(like) < 127:
            out[c] = (1, ord(like))
        else:
            out[c] = (slot, next(k for k, v in table.items() if v == like))
    return out


# ---- the codings ----------------------------------------------------------------------------------

def read_charmap(name):
    """{byte: character} of a charmap file; bytes without a character are absent."""
    path = os.path.join(CHARMAPS, name + ".gz")
    out = {}
    with gzip.open(path, "rt", encoding="ascii", errors="replace") as f:
        inside = False
        for line in f:
            if line.startswith("CHARMAP"):
                inside = True
                continue
            if line.startswith("END CHARMAP"):
                break
            m = re.match(r"<U([0-9A-Fa-f]{4,8})>\s+/x([0-9a-fA-F]{2})\s", line) if inside else None
            if m:
                out[int(m.group(2), 16)] = chr(int(m.group(1), 16))
    return out


def coding_entry(key, c, glyphs):
    """(code, slot) of the character c of coding key for bytes 160-255; slot 0 keeps the slot.

    The Latin codings keep the current slot; the Cyrillic and Greek codings draw their letters
    in their slot and everything else in the standard slot."""
    latin = key in ("iso1", "iso2", "iso3")
    if c is None or c not in glyphs or (c.isascii()):
        return (32, 0 if latin else 1)
    slot, code = glyphs[c]
    if latin:
        return (code, 0) if slot == 1 else (32, 0)
    return (code, slot)


# The letters after a national shift character, by group, and the characters they stand for.
SHIFT_GROUPS = [("GERM", "AOUaous", "ÄÖÜäöüß"), ("DANI", "AOEaoe", "ÅØÆåøæ"),
                ("SPAN", "Nn!?", "Ññ¡¿"), ("FREN", "CcEIei", "ÇçËÏëï"),
                ("ACUT", "AEIOUaeiou", "ÁÉÍÓÚáéíóú"), ("GRAV", "AEIOUaeiou", "ÀÈÌÒÙàèìòù"),
                ("CIRC", "AEIOUaeiou", "ÂÊÎÔÛâêîôû"), ("TURK", "CcGgIiOoSsUu", "ÇçĞğİıÖöŞşÜü")]


# ---- output ------------------------------------------------------------------------------------

def c_char(c):
    shown = c if c.isprintable() and not c.isspace() and c != "\u00ad" else ""
    return ("U+%04X %s" % (ord(c), shown)).rstrip()


def write(out_dir):
    glyphs = unicode_glyphs()
    maps = {key: read_charmap(name) for key, name in CODINGS}
    rev = {key: {c: b for b, c in m.items()} for key, m in maps.items()}
    lines = []
    w = lines.append
    w("// Generated by tools/textcodes/gen_coding_tables.py from the charmaps of Debian's `locales`")
    w("// package and the character sets of tools/fontgen. Do not edit by hand: change the generator")
    w("// and run it again (see lib/text/codedata/README.md).")
    w("")
    w('#include "text/coding_tables.hpp"')
    w("")
    w("namespace plk::codedata {")
    w("")

    def slot_table(name, table, first, last, what):
        w("// %s: Unicode of codes %d-%d (0: no glyph)." % (what, first, last))
        w("const char32_t %s[%d] = {" % (name, last - first + 1))
        for code in range(first, last + 1):
            c = table.get(code)
            w("    0x%04X,%s" % (ord(c) if c else 0, ("  // %d %s" % (code, c)) if c else ""))
        w("};")
        w("")

    slot_table("kStandardUnicode", STANDARD, 127, 264, "Standard slot, the national characters")
    slot_table("kGreekUnicode", GREEK, 32, 147, "Greek slot")
    slot_table("kCyrillicUnicode", CYRILLIC, 32, 126, "Cyrillic slot")

    w("// Bytes 160-255 of each byte coding: internal code and slot (0 keeps the current slot).")
    w("const CodeSlot kCodingBytes[kByteCodings][96] = {")
    for key, name in CODINGS:
        w("    {  // %s" % name)
        for b in range(160, 256):
            c = maps[key].get(b)
            code, slot = coding_entry(key, c, glyphs)
            note = ("0x%02X %s" % (b, c_char(c))) if c else ("0x%02X unassigned" % b)
            w("        {%d, %d},  // %s" % (code, slot, note))
        w("    },")
    w("};")
    w("")

    # UTF-8 above U+00FF: every character a slot holds, sorted by code point.
    wide = sorted((ord(c), slot, code) for c, (slot, code) in glyphs.items() if ord(c) > 0xFF)
    w("// Code points above U+00FF that the fonts draw, ascending.")
    w("const int kWideGlyphCount = %d;" % len(wide))
    w("const WideGlyph kWideGlyphs[%d] = {" % len(wide))
    for cp, slot, code in wide:
        # Latin letters keep the slot as the Latin byte codings do.
        w("    {0x%04X, %d, %d},  // %s" % (cp, code, 0 if slot == 1 and cp < 0x370 else slot,
                                           chr(cp)))
    w("};")
    w("")

    w("// The letters after a national shift character, group by group, and what each pair gives")
    w("// per coding family (standard internal code, ISO 8859-1, Unicode, ISO 8859-2, ISO 8859-3;")
    w("// 32 where the coding lacks the character).")
    letters = "".join(g[1] for g in SHIFT_GROUPS)
    w('const char kShiftLetters[] = "%s";' % letters.replace("\\", "\\\\"))
    w("const ShiftGroup kShiftGroups[8] = {")
    start = 0
    for key, ls, _ in SHIFT_GROUPS:
        w('    {%d, %d},  // %s' % (start, len(ls), key))
        start += len(ls)
    w("};")
    w("const int16_t kShiftResults[%d][kShiftFamilies] = {" % len(letters))
    for key, ls, chars in SHIFT_GROUPS:
        for letter, c in zip(ls, chars):
            stan = glyphs[c][1] if glyphs.get(c, (0,))[0] == 1 else 32
            iso1 = rev["iso1"].get(c, 32)
            iso2 = rev["iso2"].get(c, 32)
            iso3 = rev["iso3"].get(c, 32)
            w("    {%d, %d, %d, %d, %d},  // %s %s -> %s" % (stan, iso1, ord(c), iso2, iso3, key, letter, c))
    w("};")
    w("")
    w("}  // namespace plk::codedata")
    w("")
    os.makedirs(out_dir, exist_ok=True)
    path = os.path.join(out_dir, "coding_tables.cpp")
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print("wrote %s (%d wide glyphs)" % (path, len(wide)))
    return len(wide)


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--out", default=os.path.join(TOP, "lib", "text", "codedata"))
    args = ap.parse_args()
    write(args.out)


if __name__ == "__main__":
    main()
