"""Outline sets of fonts 11-14, converted from the Liberation 2 fonts with fontTools.

Each glyph's contours are flattened to polygons, scaled so that the capital height is 200
units, simplified within a tolerance that grows until the character fits the fill work array
(at most 99 points per contour, at most 200 points for all contours of a character together
with the one repeated point per contour after the first), rounded to whole units and moved so
that the ink starts at x = 0. Descenders that would reach below -62 units are shortened by a
uniform factor below the base line. Every contour is closed: its first point is repeated at the end.
"""

import math
import os

from fontTools.pens.basePen import BasePen
from fontTools.ttLib import TTFont

LIB_DIR = os.environ.get("LIBERATION_DIR", "/usr/share/fonts/truetype/liberation2")

FONTS = {
    11: ("LiberationSans-Regular.ttf", "Liberation Sans Regular"),
    12: ("LiberationSans-Bold.ttf", "Liberation Sans Bold"),
    13: ("LiberationSans-Italic.ttf", "Liberation Sans Italic"),
    14: ("LiberationSerif-Regular.ttf", "Liberation Serif Regular"),
}

CAP = 200
Y_MIN = -61.5  # lowest descender the outline sets may reach (rounding stays above -62)
Y_MAX = 264    # highest point of the outline sets (the marks over the capitals)
MAX_CONTOUR = 99
MAX_CHAR = 200

# The A of font 11 as its record has always drawn it: outline and hole, no offsets.
A_OUTLINE = [(78, 200), (108, 200), (188, 0), (156, 0), (134, 58), (56, 58), (34, 0), (0, 0), (78, 200)]
A_HOLE = [(94, 164), (64, 84), (122, 84), (94, 164)]
A_POINTS = {1314: A_OUTLINE + A_HOLE}
A_WORDS = [5, 9, 1314, 4, 1323]

CHARS = [chr(c) for c in range(33, 127)] + list("ÄÖÜäöüß")
UMLAUTS = [("Ä", "A"), ("Ö", "O"), ("Ü", "U"), ("ä", "a"), ("ö", "o"), ("ü", "u")]


class FlattenPen(BasePen):
    """Collects the contours of a glyph as polygons of points in font units."""

    def __init__(self, glyphset, step):
        super().__init__(glyphset)
        self.step = step
        self.contours = []
        self.cur = None

    def _moveTo(self, p):
        self.cur = [p]

    def _lineTo(self, p):
        self.cur.append(p)

    def _qCurveToOne(self, p1, p2):
        p0 = self.cur[-1]
        n = max(2, int(math.dist(p0, p1) + math.dist(p1, p2)) // self.step + 2)
        for i in range(1, n + 1):
            t = i / n
            a, b, c = (1 - t) ** 2, 2 * t * (1 - t), t * t
            self.cur.append((a * p0[0] + b * p1[0] + c * p2[0], a * p0[1] + b * p1[1] + c * p2[1]))

    def _curveToOne(self, p1, p2, p3):
        p0 = self.cur[-1]
        n = max(2, int(math.dist(p0, p1) + math.dist(p1, p2) + math.dist(p2, p3)) // self.step + 2)
        for i in range(1, n + 1):
            t = i / n
            a, b, c, d = (1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3
            self.cur.append((a * p0[0] + b * p1[0] + c * p2[0] + d * p3[0],
                             a * p0[1] + b * p1[1] + c * p2[1] + d * p3[1]))

    def _closePath(self):
        if self.cur and len(self.cur) > 2:
            if self.cur[0] != self.cur[-1]:
                self.cur.append(self.cur[0])
            self.contours.append(self.cur)
        self.cur = None

    _endPath = _closePath


def _dp(points, tol):
    """Douglas-Peucker simplification of an open polyline."""
    if len(points) < 3:
        return list(points)
    keep = [False] * len(points)
    keep[0] = keep[-1] = True
    stack = [(0, len(points) - 1)]
    while stack:
        i, j = stack.pop()
        ax, ay = points[i]
        bx, by = points[j]
        dx, dy = bx - ax, by - ay
        ll = math.hypot(dx, dy)
        best, bi = -1.0, -1
        for k in range(i + 1, j):
            px, py = points[k]
            if ll == 0:
                d = math.hypot(px - ax, py - ay)
            else:
                d = abs(dx * (ay - py) - dy * (ax - px)) / ll
            if d > best:
                best, bi = d, k
        if best > tol:
            keep[bi] = True
            stack.append((i, bi))
            stack.append((bi, j))
    return [p for p, k in zip(points, keep) if k]


def _simplify_closed(poly, tol):
    """Simplifies a closed polygon (first point repeated at the end) and rounds it."""
    pts = poly[:-1]
    # Split at the point farthest from the first, so that both halves are open polylines.
    far = max(range(len(pts)), key=lambda k: math.dist(pts[0], pts[k]))
    a = _dp(pts[:far + 1], tol)
    b = _dp(pts[far:] + [pts[0]], tol)
    ring = a[:-1] + b[:-1]
    out = []
    for x, y in ring:
        p = (int(round(x)), int(round(y)))
        if not out or out[-1] != p:
            out.append(p)
    while len(out) > 1 and out[0] == out[-1]:
        out.pop()
    # Drop points on a straight line between their neighbours.
    changed = True
    while changed and len(out) > 3:
        changed = False
        for k in range(len(out)):
            p0, p1, p2 = out[k - 1], out[k], out[(k + 1) % len(out)]
            if (p1[0] - p0[0]) * (p2[1] - p0[1]) == (p1[1] - p0[1]) * (p2[0] - p0[0]):
                del out[k]
                changed = True
                break
    if len(out) < 3:
        return None
    return out + [out[0]]


def _fits(contours):
    if any(len(c) > MAX_CONTOUR for c in contours):
        return False
    return sum(len(c) for c in contours) + len(contours) - 1 <= MAX_CHAR


class Source:
    def __init__(self, fid):
        fname, self.title = FONTS[fid]
        self.font = TTFont(os.path.join(LIB_DIR, fname))
        self.glyphset = self.font.getGlyphSet()
        self.cmap = self.font.getBestCmap()
        cap = getattr(self.font["OS/2"], "sCapHeight", 0) or self._ymax("H")
        self.scale = CAP / cap
        # Descenders deeper than the sets' range are shortened (below the base line only), so
        # that the capitals keep their 200 units.
        self.squeeze = 1.0
        low = min(p[1] for ch in CHARS for c in self.raw(ch) for p in c)
        if low < Y_MIN:
            self.squeeze = Y_MIN / low

    def _ymax(self, ch):
        pen = FlattenPen(self.glyphset, 20)
        self.glyphset[self.cmap[ord(ch)]].draw(pen)
        return max(p[1] for c in pen.contours for p in c)

    def raw(self, ch):
        """Flattened contours of a character, scaled to the 200-unit capital height."""
        pen = FlattenPen(self.glyphset, 4)
        self.glyphset[self.cmap[ord(ch)]].draw(pen)
        s = self.scale
        q = getattr(self, "squeeze", 1.0)
        return [[(x * s, y * s * (q if y < 0 else 1.0)) for x, y in c] for c in pen.contours]

    def contours(self, raw):
        tol = 0.45
        while True:
            out = [c for c in (_simplify_closed(r, tol) for r in raw) if c is not None]
            if _fits(out):
                return out
            tol *= 1.25


def _bbox(cs):
    xs = [p[0] for c in cs for p in c]
    ys = [p[1] for c in cs for p in c]
    return min(xs), min(ys), max(xs), max(ys)


def _shift(cs, dx, dy=0):
    return [[(x + dx, y + dy) for x, y in c] for c in cs]


def _to_origin(cs):
    x0 = min(p[0] for c in cs for p in c)
    return _shift(cs, -x0)


def slant(fid):
    """The slant of a typeface in degrees, forward positive (its post table's italic angle)."""
    return -TTFont(os.path.join(LIB_DIR, FONTS[fid][0]))["post"].italicAngle


def build(fid):
    src = Source(fid)
    glyphs = {}
    for code in range(33, 127):
        ch = chr(code)
        if fid == 11 and ch == "A":
            glyphs[ch] = [list(A_OUTLINE), list(A_HOLE)]
            continue
        glyphs[ch] = _to_origin(src.contours(src.raw(ch)))
    out = [(chr(c), glyphs[chr(c)]) for c in range(33, 127)]
    for ch, base in UMLAUTS:
        # The dots of the accented glyph, placed over our base as they sit over the font's base.
        raw = src.raw(ch)
        braw = src.raw(base)
        bx0, _, bx1, by1 = _bbox(braw)
        dots = [c for c in raw if min(p[1] for p in c) > by1 - 1]
        mine = glyphs[base]
        mx0, _, mx1, _ = _bbox(mine)
        dx = (mx0 + mx1) / 2 - (bx0 + bx1) / 2
        dots = src.contours(_shift(dots, dx))
        # Both dots from one shape, so that the second is the first moved by an offset.
        if len(dots) == 2 and len(dots[0]) == len(dots[1]):
            a, b = sorted(dots, key=lambda c: min(p[0] for p in c))
            tx = min(p[0] for p in b) - min(p[0] for p in a)
            ty = min(p[1] for p in b) - min(p[1] for p in a)
            tx += tx % 2
            ty += ty % 2
            dots = [a, [(x + tx, y + ty) for x, y in a]]
        out.append((ch, mine + dots))
    out.append(("ß", _to_origin(src.contours(src.raw("ß")))))
    return out
