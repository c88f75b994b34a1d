"""A Hershey family seen as glyphs in design units, with the national characters composed."""

import compose as C
import hershey


class Family:
    """Glyphs of one Hershey font, looked up by character, with substitutions."""

    def __init__(self, source, overrides=None, xheight=14, cap=21, weight="complex"):
        self.src = hershey.load(source)
        self.glyphs = {code: g.copy() for code, g in self.src.items()}
        for code, (other, other_code) in (overrides or {}).items():
            self.glyphs[code] = hershey.load(other)[other_code].copy()
        self.xheight = xheight
        self.cap = cap
        self.weight = weight

    def g(self, ch):
        code = ord(ch) if isinstance(ch, str) else ch
        return [list(s) for s in self.glyphs[code].strokes]

    def bearing(self, ch):
        code = ord(ch) if isinstance(ch, str) else ch
        return self.glyphs[code].left

    def dot(self):
        """The dot of the i, as drawn over the x-height."""
        return C.dots_above(self.g("i"), self.xheight + 1)

    def dotless(self, ch):
        return C.drop(self.g(ch), C.above(self.xheight + 1))


def stems(contours, minlen=8):
    """x positions of the vertical strokes of a glyph."""
    xs = set()
    for c in contours:
        for a, b in zip(c, c[1:]):
            if a[0] == b[0] and abs(a[1] - b[1]) >= minlen:
                xs.add(a[0])
    return sorted(xs)


def stem_centre(xs, side):
    """Centre of the leftmost (side < 0) or rightmost stem, taking a doubled stem as one."""
    if side < 0:
        x = xs[0]
        group = [v for v in xs if v - x <= 1]
    else:
        x = xs[-1]
        group = [v for v in xs if x - v <= 1]
    return (min(group) + max(group)) / 2


class Composer:
    """Puts accents on the letters of a family."""

    def __init__(self, fam, dot=None, sep_small=7, sep_cap=8):
        self.fam = fam
        self.dotshape = dot if dot is not None else fam.dot()
        self.sep_small = sep_small
        self.sep_cap = sep_cap
        dx0, dy0, dx1, dy1 = C.bbox(self.dotshape)
        self.dot_cx = C.half((dx0 + dx1) / 2)
        self.dot_y0 = dy0

    def _base(self, ch):
        """The base letter, its top and the centre over which marks go."""
        fam = self.fam
        if ch in ("i", "j", "dotless_i", "dotless_j"):
            letter = ch[-1]
            full = fam.g(letter)
            dot = C.dots_above(full, fam.xheight + 1)
            body = fam.dotless(letter)
            cx = C.centre_of(dot)[0] if dot else C.band_centre(body, fam.xheight - 4, fam.xheight)
            return body, fam.xheight, cx
        body = fam.g(ch)
        top = C.bbox(body)[3]
        cx = C.band_centre(body, top - 4, top)
        return body, top, cx

    def dots(self, cx, y0, sep):
        out = []
        for sx in (-sep / 2, sep / 2):
            out += C.move(self.dotshape, C.half(cx + sx - self.dot_cx), y0 - self.dot_y0)
        return out

    def mark_y(self, top):
        """Bottom of a mark above a letter of the given top."""
        if top > self.fam.xheight + 2:
            return max(top, self.fam.cap) + 2
        return self.fam.xheight + 2

    def above(self, ch, accent, shift=0):
        body, top, cx = self._base(ch)
        y = self.mark_y(top)
        cx += shift
        if accent == "diaeresis":
            sep = self.sep_cap if top > self.fam.xheight + 2 else self.sep_small
            if ch in ("i", "j", "dotless_i"):
                sep = self.sep_small - 1
            if top > self.fam.xheight + 2:
                return body + self.dots(cx, y, sep)
            # Small letters: the dots sit where the dot of the i is.
            return body + self.dots(cx, self.dot_y0, sep)
        if accent == "dot":
            yy = y if top > self.fam.xheight + 2 else self.dot_y0
            return body + C.move(self.dotshape, C.half(cx - self.dot_cx), yy - self.dot_y0)
        if accent == "dacute":
            return body + C.move(C.ACUTE, cx - 2.5, y) + C.move(C.ACUTE, cx + 2.5, y)
        shapes = {"acute": C.ACUTE, "grave": C.GRAVE, "circumflex": C.CIRCUMFLEX, "caron": C.CARON,
                  "tilde": C.TILDE, "breve": C.BREVE, "ring": C.RING, "tonos": C.TONOS}
        mark = shapes[accent]
        if accent == "ring" and top > self.fam.xheight + 2:
            y -= 1
        return body + C.move(mark, cx, y)

    def below(self, ch, accent):
        body = self.fam.g(ch)
        if accent == "cedilla":
            cx = C.band_centre(body, 0, 2)
            return body + C.move(C.CEDILLA, cx, 0)
        if accent == "ogonek":
            xs = [x for c in body for x, y in c if y <= 2]
            return body + C.move(C.OGONEK, max(xs) - 2, 0)
        raise KeyError(accent)

    def apostrophe(self, ch):
        """The caron of d, l, t and L, written as an apostrophe beside the stem."""
        body = self.fam.g(ch)
        top = C.bbox(body)[3]
        xs = stems(body)
        if ch == "L":
            x = stem_centre(xs, -1) + 4
        else:
            x = stem_centre(xs, +1) + 3
        return body + C.move(C.APOSTROPHE, C.half(x), top - 6)

    def slash(self, ch):
        """L and l with a stroke across the stem."""
        body = self.fam.g(ch)
        x = stem_centre(stems(body), -1 if ch == "L" else +1)
        y = 9 if ch == "L" else 11
        r = 4 if ch == "L" else 3
        return body + [[(x - r, y - 2), (x + r, y + 2)]]

    def bar(self, ch):
        """D, d, H and h with a bar (D with stroke, eth, h with stroke)."""
        body = self.fam.g(ch)
        xs = stems(body)
        if ch == "D":
            x = stem_centre(xs, -1)
            return body + [[(x - 3, 11), (x + 5, 11)]]
        if ch == "d":
            x = stem_centre(xs, +1)
            return body + [[(x - 3.5, 18), (x + 3.5, 18)]]
        if ch == "H":
            x0, x1 = stem_centre(xs, -1), stem_centre(xs, +1)
            return body + [[(x0 - 2.5, 16), (x1 + 2.5, 16)]]
        if ch == "h":
            x = stem_centre(xs, -1)
            return body + [[(x - 3.5, 18), (x + 3.5, 18)]]
        raise KeyError(ch)

    def slashed_o(self, ch):
        body = self.fam.g(ch)
        x0, y0, x1, y1 = C.bbox(body)
        return body + [[(x0, y0 - 1), (x1, y1 + 1)]]


# National characters above 126 that the standard sets hold: (base, how), composed by Composer.
GERMAN = [("Ä", "A", "diaeresis"), ("Ö", "O", "diaeresis"), ("Ü", "U", "diaeresis"),
          ("ä", "a", "diaeresis"), ("ö", "o", "diaeresis"), ("ü", "u", "diaeresis")]

LATIN_EXTRA = [
    # 134-139
    ("Å", "A", "ring"), ("Ø", "O", "slashed"), ("Æ", None, "special"),
    ("å", "a", "ring"), ("ø", "o", "slashed"), ("æ", None, "special"),
    # 140-147
    ("Ñ", "N", "tilde"), ("ñ", "n", "tilde"),
    ("Ç", "C", "cedilla"), ("ç", "c", "cedilla"), ("Ë", "E", "diaeresis"), ("Ï", "I", "diaeresis"),
    ("ë", "e", "diaeresis"), ("ï", "dotless_i", "diaeresis"),
    # 148-177
    ("Á", "A", "acute"), ("É", "E", "acute"), ("Í", "I", "acute"), ("Ó", "O", "acute"), ("Ú", "U", "acute"),
    ("á", "a", "acute"), ("é", "e", "acute"), ("í", "dotless_i", "acute"), ("ó", "o", "acute"),
    ("ú", "u", "acute"),
    ("À", "A", "grave"), ("È", "E", "grave"), ("Ì", "I", "grave"), ("Ò", "O", "grave"), ("Ù", "U", "grave"),
    ("à", "a", "grave"), ("è", "e", "grave"), ("ì", "dotless_i", "grave"), ("ò", "o", "grave"),
    ("ù", "u", "grave"),
    ("Â", "A", "circumflex"), ("Ê", "E", "circumflex"), ("Î", "I", "circumflex"), ("Ô", "O", "circumflex"),
    ("Û", "U", "circumflex"), ("â", "a", "circumflex"), ("ê", "e", "circumflex"),
    ("î", "dotless_i", "circumflex"), ("ô", "o", "circumflex"), ("û", "u", "circumflex"),
    # 178-186
    ("Ã", "A", "tilde"), ("ã", "a", "tilde"), ("Õ", "O", "tilde"), ("õ", "o", "tilde"),
    ("Ý", "Y", "acute"), ("ý", "y", "acute"), ("ÿ", "y", "diaeresis"),
    ("¡", "!", "inverted"), ("¿", "?", "inverted"),
    # 187-190
    ("Ð", "D", "bar"), ("ð", None, "special"), ("Þ", None, "special"), ("þ", None, "special"),
    # 191-200
    ("Ą", "A", "ogonek"), ("Ł", "L", "slash"), ("Ľ", "L", "apostrophe"), ("Ś", "S", "acute"),
    ("Š", "S", "caron"), ("Ş", "S", "cedilla"), ("Ť", "T", "caron"), ("Ź", "Z", "acute"),
    ("Ž", "Z", "caron"), ("Ż", "Z", "dot"),
    # 201-210
    ("ą", "a", "ogonek"), ("ł", "l", "slash"), ("ľ", "l", "apostrophe"), ("ś", "s", "acute"),
    ("š", "s", "caron"), ("ş", "s", "cedilla"), ("ť", "t", "apostrophe"), ("ź", "z", "acute"),
    ("ž", "z", "caron"), ("ż", "z", "dot"),
    # 211-225
    ("Ŕ", "R", "acute"), ("Ă", "A", "breve"), ("Ĺ", "L", "acute"), ("Ć", "C", "acute"),
    ("Č", "C", "caron"), ("Ę", "E", "ogonek"), ("Ě", "E", "caron"), ("Ď", "D", "caron"),
    ("Ń", "N", "acute"), ("Ň", "N", "caron"), ("Ő", "O", "dacute"), ("Ř", "R", "caron"),
    ("Ů", "U", "ring"), ("Ű", "U", "dacute"), ("Ţ", "T", "cedilla"),
    # 226-240
    ("ŕ", "r", "acute"), ("ă", "a", "breve"), ("ĺ", "l", "acute"), ("ć", "c", "acute"),
    ("č", "c", "caron"), ("ę", "e", "ogonek"), ("ě", "e", "caron"), ("ď", "d", "apostrophe"),
    ("ń", "n", "acute"), ("ň", "n", "caron"), ("ő", "o", "dacute"), ("ř", "r", "caron"),
    ("ů", "u", "ring"), ("ű", "u", "dacute"), ("ţ", "t", "cedilla"),
    # 241-244
    ("Ğ", "G", "breve"), ("İ", "I", "dot"), ("ğ", "g", "breve"), ("ı", "dotless_i", "none"),
    # 245-262
    ("Ġ", "G", "dot"), ("ġ", "g", "dot"), ("Ĥ", "H", "circumflex"), ("ĥ", "h", "circumflex"),
    ("Ħ", "H", "bar"), ("ħ", "h", "bar"), ("Ĵ", "J", "circumflex"), ("ĵ", "dotless_j", "circumflex"),
    ("Ŭ", "U", "breve"), ("ŭ", "u", "breve"), ("Ĉ", "C", "circumflex"), ("ĉ", "c", "circumflex"),
    ("Ċ", "C", "dot"), ("ċ", "c", "dot"), ("Ĝ", "G", "circumflex"), ("ĝ", "g", "circumflex"),
    ("Ŝ", "S", "circumflex"), ("ŝ", "s", "circumflex"),
    # 263-264
    ("¤", None, "special"), ("©", None, "special"),
]


def compose_latin(comp, base, how):
    fam = comp.fam
    if how in ("diaeresis", "acute", "grave", "circumflex", "caron", "tilde", "breve", "ring",
               "dacute", "dot", "tonos"):
        return comp.above(base, how)
    if how in ("cedilla", "ogonek"):
        return comp.below(base, how)
    if how == "apostrophe":
        return comp.apostrophe(base)
    if how == "slash":
        return comp.slash(base)
    if how == "bar":
        return comp.bar(base)
    if how == "slashed":
        return comp.slashed_o(base)
    if how == "inverted":
        return C.rotate180(fam.g(base), fam.xheight)
    if how == "none":
        return comp._base(base)[0]
    raise KeyError(how)
