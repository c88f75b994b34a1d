"""The gap between a mark and its letter, kept open at small text heights.

The page devices stroke every line and every outline with a pen of 0.25 mm (PEN plot units on
the default page) that ends in a projecting cap and turns corners with a bevel, so a gap narrower
than the pen closes: the dot of an i runs into its stem. The dots of i and j, the marks over and
under the accented letters and the parts of ! ? ; : and their inverted forms are therefore kept
apart so that BLANK plot units of paper stay between their inks at SMALLEST_HEIGHT, the smallest
height that is to read (some 2.7 pixels at 300 dpi).

The ink of a part reaches half the pen beyond its points, and beyond the end of a stroke the
corner of its square cap: up to 0.7 pens where the stroke runs at 45 degrees. A mark above (a dot,
an accent, the upper dot of ; and :) moves up as a whole, in whole units; where it would leave the
coordinate range of its set it is flattened towards its base, down to half its height, and only
then the gap gives way. The stems of ! and ? end higher above their dots instead.
"""

import math
import unicodedata

PEN = 2.7              # plot units: 0.25 mm on the default page of PostScript and PDF
BLANK = 2.5            # plot units of paper between the inks of two parts
SMALLEST_HEIGHT = 20   # plot units

# Signs whose parts stand one over the other; in ! and ? the dot is the lower part.
SIGNS = "ij!?;:¡¿"
DOT_BELOW = "!?"


class Metric:
    """Plot units per font unit at the smallest height, and how the set is drawn."""

    def __init__(self, npxalf, npyalf, outline):
        self.ux = (SMALLEST_HEIGHT - 1) / npxalf
        self.uy = (SMALLEST_HEIGHT - 1) / npyalf
        self.outline = outline

    def reach(self, contour, end):
        """How far below (end -1) or above (end 1) its lowest or highest point the ink of a
        contour reaches, in plot units."""
        ys = [p[1] for p in contour]
        far = min(ys) if end < 0 else max(ys)
        out = 0.0
        last = len(contour) - 1
        for k, (x, y) in enumerate(contour):
            ext = PEN / 2
            if not self.outline and k in (0, last):
                # The square cap: its outer corners stand half a pen out in both directions.
                q = contour[1] if k == 0 else contour[last - 1]
                dx, dy = (x - q[0]) * self.ux, (y - q[1]) * self.uy
                n = math.hypot(dx, dy)
                if n > 0:
                    ext = PEN / 2 * (abs(dx) + abs(dy)) / n
            out = max(out, ext - abs(y - far) * self.uy)
        return out

    def blank(self, lower, upper):
        """The paper between the inks of two groups of contours, in plot units."""
        top = max(max(p[1] for p in c) * self.uy + self.reach(c, 1) for c in lower)
        bottom = min(min(p[1] for p in c) * self.uy - self.reach(c, -1) for c in upper)
        return bottom - top


def is_marked(label):
    """A letter with a mark above or below it, or one of the signs of separate parts."""
    if len(label) != 1:
        return False
    if label in SIGNS:
        return True
    nfd = unicodedata.normalize("NFD", label)
    return len(nfd) > 1 and any(unicodedata.combining(c) for c in nfd[1:])


def bands(contours):
    """The vertical bands of a glyph: (low, high, contour indices), from the bottom up."""
    order = sorted(range(len(contours)), key=lambda k: min(p[1] for p in contours[k]))
    out = []
    for k in order:
        lo = min(p[1] for p in contours[k])
        hi = max(p[1] for p in contours[k])
        if out and lo <= out[-1][1]:
            out[-1][1] = max(out[-1][1], hi)
            out[-1][2].append(k)
        else:
            out.append([lo, hi, [k]])
    return out


def _on_grid(v, like):
    """v rounded to the grid of like: whole numbers, or halves where like is a half."""
    f = like - math.floor(like)
    return math.floor(v - f + 0.5) + f


def _clean(contour):
    out = []
    for p in contour:
        if not out or out[-1] != p:
            out.append(p)
    return out


def open_glyph(label, contours, metric, y_max, slant=0.0):
    """The contours with BLANK plot units between the inks of stacked parts; a note when the
    coordinate range left less."""
    cs = [list(c) for c in contours]
    note = None
    i = 0
    while True:
        b = bands(cs)
        if i + 1 >= len(b):
            break
        lower = [cs[k] for k in b[i][2]]
        near = b[i + 1][2]
        if metric.blank(lower, [cs[k] for k in near]) >= BLANK:
            i += 1
            continue
        if label in DOT_BELOW and i == 0:
            # The stem ends higher: its points below the new end are raised to it.
            stem = {k: cs[k] for k in near}
            floor = b[i + 1][0]
            while metric.blank(lower, [cs[k] for k in near]) < BLANK and floor < b[i + 1][1]:
                floor += 1
                for k in near:
                    cs[k] = _clean([(x, max(y, _on_grid(floor, y))) for x, y in stem[k]])
            cs = [c for c in cs if len(c) >= 2]
            i += 1
            continue
        # The marks move up together, slanted with the letters of an italic face.
        upper = [k for band in b[i + 1:] for k in band[2]]
        d = 0
        while metric.blank(lower, [[(x, y + d) for x, y in cs[k]] for k in near]) < BLANK:
            d += 1
        dx = d * math.tan(math.radians(slant))
        for k in upper:
            cs[k] = [(_on_grid(x + dx, x), y + d) for x, y in cs[k]]
        lo = b[i + 1][0] + d
        top = max(p[1] for k in upper for p in cs[k])
        if top > y_max:
            # Flattened towards their base, at most to half their height, then lower.
            k_flat = max(0.5, (y_max - lo) / (top - lo))
            base = min(lo, y_max - (top - lo) * k_flat)
            for k in upper:
                cs[k] = _clean([(x, _on_grid(base + (y - lo) * k_flat, y)) for x, y in cs[k]])
            left = metric.blank(lower, [cs[k] for k in near])
            if left < BLANK:
                note = "%s: %.1f plot units between the inks at height %d" % (label, left, SMALLEST_HEIGHT)
        i += 1
    return cs, note


def open_set(glyphs, npxalf, npyalf, y_max, outline=False, slant=0.0):
    """The glyph list of a set with the marks of its marked letters and signs moved apart."""
    metric = Metric(npxalf, npyalf, outline)
    out, notes = [], []
    for label, contours in glyphs:
        if is_marked(label):
            contours, note = open_glyph(label, contours, metric, y_max, slant)
            if note:
                notes.append(note)
        out.append((label, contours))
    return out, notes
