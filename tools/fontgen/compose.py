"""Glyph geometry and the accents from which national characters are composed.

Glyphs are lists of polylines in design units: y up, base line at 0, coordinates whole or half
numbers (a half shift is expressed by the record's offset word). Accents are drawn here for
the Hershey proportions (capital height 21, x-height 14); an accent is anchored at its bottom
centre (marks above) or its top centre (marks below).
"""

import math


def bbox(contours):
    xs = [p[0] for c in contours for p in c]
    ys = [p[1] for c in contours for p in c]
    return min(xs), min(ys), max(xs), max(ys)


def move(contours, dx, dy):
    return [[(x + dx, y + dy) for x, y in c] for c in contours]


def mirror_x(contours):
    return [[(-x, y) for x, y in c] for c in contours]


def rotate180(contours, cy):
    """Turns a glyph upside down about the height cy / 2 (inverted ! and ?)."""
    return [[(-x, cy - y) for x, y in c] for c in contours]


def half(v):
    """Rounds to the nearest half unit (the finest offset a stroke record can hold)."""
    return math.floor(v * 2 + 0.5) / 2


def band_centre(contours, ylo, yhi):
    """Horizontal centre of the points of a glyph within a height band."""
    xs = [x for c in contours for x, y in c if ylo <= y <= yhi]
    if not xs:
        xs = [x for c in contours for x, y in c]
    return half((min(xs) + max(xs)) / 2)


def drop(contours, test):
    """The contours for which test(contour) is false."""
    return [c for c in contours if not test(c)]


def above(y):
    return lambda c: min(p[1] for p in c) > y


def dots_above(contours, y):
    """The contours of a glyph lying wholly above the height y (the dot of i or j)."""
    return [c for c in contours if min(p[1] for p in c) > y]


def centre_of(contours):
    x0, y0, x1, y1 = bbox(contours)
    return half((x0 + x1) / 2), half((y0 + y1) / 2)


# ---- accents (design units, complex weight) ------------------------------------------------
ACUTE = [[(-2, 0), (1, 4), (2, 4), (-2, 0)]]
GRAVE = [[(2, 0), (-1, 4), (-2, 4), (2, 0)]]
CIRCUMFLEX = [[(-4, 0), (0, 4), (4, 0)], [(-4, 0), (0, 3), (4, 0)]]
CARON = [[(-4, 4), (0, 0), (4, 4)], [(-4, 4), (0, 1), (4, 4)]]
TILDE = [[(-5, 0), (-5, 1), (-4, 3), (-3, 4), (-2, 4), (-1, 3), (1, 1), (2, 0), (3, 0), (4, 1), (5, 3), (5, 4)],
         [(-4, 3), (-2, 3), (1, 0), (3, 0)]]
BREVE = [[(-4, 4), (-4, 3), (-3, 1), (-1, 0), (1, 0), (3, 1), (4, 3), (4, 4)], [(-3, 2), (-1, 1), (1, 1), (3, 2)]]
RING = [[(-1, 0), (1, 0), (2, 1), (2, 3), (1, 4), (-1, 4), (-2, 3), (-2, 1), (-1, 0)]]
TONOS = [[(0, 0), (2, 5), (3, 5), (0, 0)]]
APOSTROPHE = [[(0, 0), (1, 1), (2, 3), (2, 5), (1, 5), (1, 4), (2, 4)]]
# Marks below, anchored at their top centre.
CEDILLA = [[(0, 0), (-1, -2), (1, -2), (2, -3), (2, -4), (1, -5), (-2, -5)]]
OGONEK = [[(0, 0), (-2, -2), (-2, -4), (-1, -5), (1, -5), (2, -4)]]


def place(accent, x, y):
    return move(accent, x, y)
