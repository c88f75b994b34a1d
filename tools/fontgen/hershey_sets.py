"""The stroke sets built from the Hershey fonts: glyph lists in record order.

Every builder returns a list of (label, contours) in final font units (y up, base line 0,
x shifted so that the ink starts at 0, or at the left bearing for the joined script).
"""

import math

import compose as C
from encode import clean, merge_strokes
from family import GERMAN, LATIN_EXTRA, Composer, Family, compose_latin

GREEK = "ΑΒΓΔΕΖΗΘΙΚΛΜΝΞΟΠΡΣΤΥΦΧΨΩ"  # Hershey order of the Greek glyphs
GREEK_SMALL = "αβγδεζηθικλμνξοπρστυφχψω"
# Latin letter position -> Greek letter in the Greek slot; J and V hold the Latin letter.
GREEK_SLOT = {"A": "Α", "B": "Β", "C": "Γ", "D": "Δ", "E": "Ε", "F": "Φ", "G": "Χ", "H": "Η", "I": "Ι",
              "K": "Κ", "L": "Λ", "M": "Μ", "N": "Ν", "O": "Ο", "P": "Π", "Q": "Θ", "R": "Ρ", "S": "Σ",
              "T": "Τ", "U": "Ψ", "W": "Ω", "X": "Ξ", "Y": "Υ", "Z": "Ζ"}


def finish(contours, left=None):
    """Final position: ink from x = 0 (or the left bearing at 0), strokes joined."""
    polys = merge_strokes(contours)
    if left is None:
        left = math.floor(min(p[0] for c in polys for p in c))
    return [[(x - left, y) for x, y in c] for c in polys]


# ---- the sharp s -----------------------------------------------------------------------------
SS_PATH = [(-5, 0), (-5, 15), (-4, 18), (-2, 20), (0, 21), (2, 21), (4, 20), (5, 18), (5, 16), (4, 14),
           (2, 13), (0, 13), (3, 12), (5, 11), (6, 9), (6, 4), (5, 2), (3, 0), (0, 0)]


def eszett(weight):
    if weight == "simplex":
        return [list(SS_PATH)]
    if weight == "duplex":
        return [list(SS_PATH), C.move([SS_PATH[:12]], 1, 0)[0],
                [(1, 13), (4, 12), (6, 11), (7, 9), (7, 4), (6, 2), (4, 0), (1, 0)]]
    stem = [[(-4, 0), (-4, 16), (-3, 19), (-1, 21)], [(4, 12), (5, 10), (5, 4), (4, 2)],
            [(4, 19), (4, 15)], [(-8, 0), (-4, 0)]]
    if weight == "triplex":
        stem += [[(-6, 0), (-6, 15), (-5, 18)], [(-8, 1), (-6, 0)]]
    return [list(SS_PATH)] + stem


# ---- complex roman: the letters that are no letter with an accent -------------------------------
def complex_special(fam, ch):
    g = fam.g
    if ch == "Æ":
        a = g("A")
        left_leg, serif, barpart = a[0], a[4], [(-5, 6), (0, 6)]
        e = C.move(g("E"), 6, 0)
        out = [left_leg, serif, barpart]
        for s in e:
            if s[0] == (-3, 21):  # the top bar starts at the apex, not left of it
                s = [(0, 21)] + s[1:]
            out.append(s)
        return out
    if ch == "æ":
        a = g("a")
        a = [[p for p in s if not (p[0] > 6 and p[1] < 4)] for s in a]
        e = C.move(g("e"), 12, 0)
        return [s for s in a if len(s) >= 2] + e
    if ch == "ð":
        o = g("o")
        return o + [[(7, 7), (7, 11), (6, 14), (4, 17), (1, 20), (-2, 21)],
                    [(6, 8), (6, 11), (5, 14), (3, 17), (0, 20)],
                    [(-1, 15), (6, 20)]]
    if ch == "Þ":
        p = g("P")
        stems = [p[0], p[1]]
        bowl = [(-5, 21)] + p[2][1:]
        return stems + C.move([bowl[:], p[3]], 0, -5) + [[(-9, 21), (-2, 21)], p[4]]
    if ch == "þ":
        p = g("p")
        return [[(-6, 21), (-6, -7)], [(-5, 21), (-5, -7)], p[2], p[3], [(-9, 21), (-5, 21)], p[5]]
    if ch == "¤":
        ring = [(5, 0), (4, 3), (3, 4), (0, 5), (-3, 4), (-4, 3), (-5, 0), (-4, -3), (-3, -4), (0, -5),
                (3, -4), (4, -3), (5, 0)]
        ticks = [[(4, 4), (7, 7)], [(-4, 4), (-7, 7)], [(-4, -4), (-7, -7)], [(4, -4), (7, -7)]]
        return C.move([ring] + ticks, 0, 10)
    if ch == "©":
        big = [(round(11 * math.cos(math.radians(a))), round(11 * math.sin(math.radians(a))))
               for a in range(0, 361, 15)]
        small = [(round(6 * math.cos(math.radians(a))), round(6 * math.sin(math.radians(a))))
                 for a in range(50, 311, 26)]
        return C.move([clean(big), clean(small)], 0, 10)
    raise KeyError(ch)


def german_tail(fam, comp, left_mode=False):
    """Codes 127-133: the umlauts and the sharp s."""
    out = []
    for ch, base, how in GERMAN:
        cs = comp.above(base, how)
        out.append((ch, finish(cs, fam.bearing(base) if left_mode else None)))
    return out


def ascii_range(fam, lo, hi):
    out = []
    for code in range(lo, hi + 1):
        out.append((chr(code), finish(fam.g(code))))
    return out


# ---- the sets ----------------------------------------------------------------------------------
PUNCT_FIX = {c: ("greekc", c) for c in (44, 46, 58, 59)}  # the complex . , : ; at the base line


def complex_roman():
    fam = Family("timesr", PUNCT_FIX)
    comp = Composer(fam)
    glyphs = ascii_range(fam, 33, 126)
    glyphs += german_tail(fam, comp)
    glyphs.append(("ß", finish(eszett("complex"))))
    for ch, base, how in LATIN_EXTRA:
        if how == "special":
            cs = complex_special(fam, ch)
        else:
            cs = compose_latin(comp, base, how)
        glyphs.append((ch, finish(cs)))
    return glyphs


def standard_102(source, overrides, weight):
    """Codes 33-133 of the simplex, duplex and triplex sets."""
    fam = Family(source, overrides, weight=weight)
    comp = Composer(fam)
    glyphs = ascii_range(fam, 33, 126)
    glyphs += german_tail(fam, comp)
    glyphs.append(("ß", finish(eszett(weight))))
    return glyphs


def simplex():
    return standard_102("rowmans", {94: ("futural", 94), 96: ("timesr", 96)}, "simplex")


def duplex():
    return standard_102("rowmand", {94: ("futuram", 94), 96: ("futuram", 96)}, "duplex")


def triplex():
    return standard_102("rowmant", {94: ("timesrb", 94), 96: ("timesrb", 96)}, "triplex")


def greek_letter(fam, letter):
    if letter in GREEK:
        return fam.g(65 + GREEK.index(letter))
    return fam.g(97 + GREEK_SMALL.index(letter))


def greek_52(source, latin_source):
    """The 26 capital and 26 small letter positions of a Greek slot."""
    fam = Family(source)
    latin = Family(latin_source)
    out = []
    for cap in (True, False):
        for L in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
            if L in "JV":
                ch = L if cap else L.lower()
                out.append((ch, finish(latin.g(ch))))
                continue
            gr = GREEK_SLOT[L] if cap else GREEK_SLOT[L].lower()
            out.append((gr, finish(greek_letter(fam, gr))))
    return fam, latin, out


FINAL_SIGMA = [[(7, 12), (6, 13), (4, 14), (1, 14), (-2, 13), (-4, 11), (-5, 8), (-5, 5), (-4, 3), (-2, 1),
                (1, 0), (3, -1), (4, -2), (4, -4), (3, -5), (1, -6)],
               [(1, 14), (-1, 13), (-3, 11), (-4, 8), (-4, 5), (-3, 3), (-1, 1), (1, 0)]]


def complex_greek():
    fam, latin, out = greek_52("greekc", "timesr")
    comp = Composer(fam, dot=C.dots_above(latin.g("i"), 15))

    def accented(base, marks, tonos_left=False):
        body = greek_letter(fam, base)
        if tonos_left:
            x0 = C.bbox(body)[0]
            return C.move(body, 4, 0) + C.move(C.TONOS, x0 - 1, 16)
        top = C.bbox(body)[3]
        cx = C.band_centre(body, top - 4, top)
        y = comp.mark_y(top)
        res = list(body)
        if "dialytika" in marks:
            sep = comp.sep_cap if top > fam.xheight + 2 else comp.sep_small
            y0 = y if top > fam.xheight + 2 else comp.dot_y0
            res += comp.dots(cx, y0, sep)
        if "tonos" in marks:
            res += C.move(C.TONOS, cx - 1, y)
        return res

    extra = []
    for ch in "ΆΈΉΊΌΎΏ":
        extra.append((ch, accented({"Ά": "Α", "Έ": "Ε", "Ή": "Η", "Ί": "Ι", "Ό": "Ο", "Ύ": "Υ",
                                    "Ώ": "Ω"}[ch], ("tonos",), tonos_left=True)))
    extra.append(("ΐ", accented("ι", ("dialytika", "tonos"))))
    extra.append(("Ϊ", accented("Ι", ("dialytika",))))
    extra.append(("Ϋ", accented("Υ", ("dialytika",))))
    for ch, base in (("ά", "α"), ("έ", "ε"), ("ή", "η"), ("ί", "ι")):
        extra.append((ch, accented(base, ("tonos",))))
    extra.append(("ΰ", accented("υ", ("dialytika", "tonos"))))
    extra.append(("ϊ", accented("ι", ("dialytika",))))
    extra.append(("ϋ", accented("υ", ("dialytika",))))
    for ch, base in (("ό", "ο"), ("ύ", "υ"), ("ώ", "ω")):
        extra.append((ch, accented(base, ("tonos",))))
    extra.append(("ς", FINAL_SIGMA))
    return out + [(ch, finish(cs)) for ch, cs in extra]


def simplex_greek():
    return greek_52("greeks", "rowmans")[2]


def complex_italic():
    fam = Family("timesi")
    comp = Composer(fam)
    out = [(ch, finish(fam.g(ch))) for ch in "abcdefghijklmnopqrstuvwxyz"]
    for ch, base in (("ä", "a"), ("ö", "o"), ("ü", "u")):
        out.append((ch, finish(comp.above(base, "diaeresis"))))
    return out


def letters_52(fam, left_mode=False):
    out = []
    for ch in "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz":
        out.append((ch, finish(fam.g(ch), fam.bearing(ch) if left_mode else None)))
    return out


SCRIPT_SS = [[(-6, 5), (-4, 8), (-2, 13), (0, 17), (2, 20), (4, 21), (6, 21), (7, 20), (7, 18), (6, 16),
              (4, 14), (2, 13), (4, 12), (5, 10), (5, 7), (4, 4), (2, 1), (0, 0), (-2, 0), (-3, 1)],
             [(2, 20), (-1, 13), (-5, 3), (-8, -5), (-10, -10), (-11, -12), (-12, -12), (-12, -10),
              (-11, -8)],
             [(3, 20), (0, 13), (-4, 3), (-7, -5)],
             [(-1, 0), (2, 0), (4, 1), (6, 3), (8, 5)]]


def complex_script():
    fam = Family("scriptc", xheight=9)
    comp = Composer(fam, sep_small=6, sep_cap=8)
    out = letters_52(fam, left_mode=True)
    out += german_tail(fam, comp, left_mode=True)
    out.append(("ß", finish(SCRIPT_SS, -6)))
    return out


CYR_CAPS = "АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩ"  # cyrilc_1, codes 65-90 and 97-122
# The six letters cyrilc_1 lacks, from the keyboard-ordered file: letter -> code there.
CYR_MORE = {"Ъ": 93, "Ы": 36, "Ь": 95, "Э": 67, "Ю": 85, "Я": 94,
            "ъ": 124, "ы": 38, "ь": 126, "э": 99, "ю": 117, "я": 125}
# Record order of the Cyrillic slot ($ % & < = > A..Z [ \ ] ^ a..z { | } ~).
CYR_ORDER = ("ЪЫЬ" + "ъыь" + "АБЭДЙФГЖИЧКЛМНОПШРСТЮВЩХУЗ" + "ЕЁЦЯ"
             + "абэдйфгжичклмнопшрстювщхуз" + "еёця")


def cyrillic():
    main = Family("cyrilc_1")
    more = Family("cyrillic")
    latin = Family("timesr")
    comp = Composer(main, dot=C.dots_above(latin.g("i"), 15))

    def letter(ch):
        if ch in CYR_MORE:
            return more.g(CYR_MORE[ch])
        if ch in CYR_CAPS:
            return main.g(65 + CYR_CAPS.index(ch))
        return main.g(97 + CYR_CAPS.lower().index(ch))

    def small_e():
        # The keyboard file's small э is drawn at capital height: scale the capital down to the
        # x-height of е, keeping its left edge and base line.
        cap, small = letter("Э"), letter("е")
        x0, y0, _, top = C.bbox(cap)
        k = (C.bbox(small)[3] - y0) / (top - y0)
        return [[(round(x0 + (x - x0) * (0.5 + k / 2)), round(y0 + (y - y0) * k)) for x, y in c] for c in cap]

    out = []
    for ch in CYR_ORDER:
        if ch == "э":
            cs = small_e()
        elif ch in "Ёё":
            body = letter("Е" if ch == "Ё" else "е")
            top = C.bbox(body)[3]
            cx = C.band_centre(body, top - 4, top)
            if ch == "Ё":
                cs = body + comp.dots(cx, comp.mark_y(top), comp.sep_cap)
            else:
                cs = body + comp.dots(cx, comp.dot_y0, comp.sep_small)
        else:
            cs = letter(ch)
        out.append((ch, finish(cs)))
    return out


def gothic_roman():
    fam = Family("gothiceng")
    return ascii_range(fam, 33, 126)


def gothic_italic():
    return letters_52(Family("gothicita"))


def gothic_script():
    fam = Family("gothicger")
    comp = Composer(fam, sep_small=7, sep_cap=9)
    out = letters_52(fam)
    out += german_tail(fam, comp)
    # The sharp s of the broken script: the long s joined with the tailed z.
    ss = fam.g("s") + C.move(fam.g("z"), 7, 0)
    out.append(("ß", finish(ss)))
    return out
