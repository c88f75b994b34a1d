"""The mathematical-symbol set: 26 + 26 letter positions and the symbols from code 127 on.

Symbols come from the Hershey mathematical glyphs where Hershey has them; negations, the
slanted, curved and square relations, double arrows and circled operators are composed here
from those glyphs and a few drawn strokes.
"""

import math

import compose as C
from family import Family
from hershey_sets import finish

# The single wave of the tilde relations (about the line y = 9).
WAVE = [(-9, 7), (-8, 9), (-6, 10), (-4, 10), (-2, 9), (2, 7), (4, 6), (6, 6), (8, 7), (9, 9)]
NEG = [(-4, -2), (4, 20)]  # the negation stroke through a relation


def circle(r, cy=9, cx=0, n=None, a0=0.0, a1=360.0):
    """Polygon of a circle or arc; few enough corners that the rounded points stay regular."""
    if n is None:
        n = max(4, int(round((16 if r <= 8 else 24) * (a1 - a0) / 360.0)))
    pts = []
    for i in range(n + 1):
        a = math.radians(a0 + (a1 - a0) * i / n)
        p = (cx + round(r * math.cos(a)), cy + round(r * math.sin(a)))
        if not pts or pts[-1] != p:
            pts.append(p)
    return pts


def neg(cs):
    x0, y0, x1, y1 = C.bbox(cs)
    cx = C.half((x0 + x1) / 2)
    return cs + [[(cx - 4, y0 - 2), (cx + 4, y1 + 2)]]


def raised_with_bar(cs, bar):
    """A relation moved up, with a line under it (the or-equal forms)."""
    up = C.move(cs, 0, 4)
    x0, _, x1, _ = C.bbox(cs)
    return up + [bar if bar else [(x0, 0), (x1, 0)]]


def build():
    m = Family("mathlow")
    roman = Family("rowmans")
    g = m.g
    lt, gt, eq = g("<"), g(">"), g("=")
    le, ge = g("&"), g("'")
    ring = circle(8)
    prec = [[(8, 18), (7, 15), (5, 12), (1, 10), (-8, 9), (1, 8), (5, 6), (7, 3), (8, 0)]]
    succ = C.mirror_x(prec)
    sqsub = [[(8, 17), (-8, 17), (-8, 1), (8, 1)]]
    sqsup = C.mirror_x(sqsub)
    leqslant = [le[0], [(-8, 9), (8, 2)]]
    geqslant = [ge[0], [(8, 9), (-8, 2)]]
    subset, supset = g("d"), g("f")
    element = g("h")
    darrow_r = [[(-9, 12), (6, 12)], [(-9, 6), (6, 6)], [(3, 16), (9, 9), (3, 2)]]
    dagger = [[(0, 21), (0, -5)], [(-5, 14), (5, 14)]]
    ddagger = [[(0, 21), (0, -5)], [(-5, 16), (5, 16)], [(-5, 3), (5, 3)]]
    angle = [[(9, 18), (-8, 0), (9, 0)]]
    small_dot = [[(-1, 9), (0, 10), (1, 9), (0, 8), (-1, 9)]]
    centre_dot = [[(0, 11), (-2, 9), (0, 7), (2, 9), (0, 11)], [(0, 10), (-1, 9), (0, 8), (1, 9), (0, 10)]]
    therefore = g("~")
    because = [[(x, 18 - y) for x, y in s] for s in therefore]

    upper = {
        "A": g("w"),                                   # aleph
        "B": g("@"),                                   # identical to
        "C": [ring, [(-6, 3), (6, 15)], [(-6, 15), (6, 3)]],  # circled times
        "D": g("#"),                                   # times
        "E": g("x"),                                   # divided by
        "F": g("!"),                                   # plus-minus
        "G": g('"'),                                   # minus-plus
        "H": le, "I": g("?"), "J": ge,                 # less-equal, not equal, greater-equal
        "K": g("z"),                                   # perpendicular
        "L": g("g"), "M": g("e"),                      # intersection, union
        "N": subset, "O": supset,
        "P": [g("i")[1], g("i")[2], [(-3, 14), (-8, 9), (-3, 4)]],  # left-right arrow
        "Q": therefore,
        "R": raised_with_bar(subset, None), "S": raised_with_bar(supset, None),
        "T": g("y"),                                   # parallel
        "U": g("v"),                                   # there exists
        "V": g("`"),                                   # degree
        "W": element, "X": neg(element), "Y": C.mirror_x(element),
        "Z": because,
    }
    lower = {
        "a": g("i"), "b": g("j"), "c": g("k"), "d": g("l"),     # arrows
        "e": darrow_r, "f": C.mirror_x(darrow_r),
        "g": [[(-5, 12), (5, 12)], [(-5, 6), (5, 6)], [(3, 16), (9, 9), (3, 2)], [(-3, 16), (-9, 9), (-3, 2)]],
        "h": [ring, [(-8, 9), (8, 9)], [(0, 1), (0, 17)]],      # circled plus
        "i": [ring, [(-8, 9), (8, 9)]],                          # circled minus
        "j": [ring] + small_dot,                                 # circled dot
        "k": C.rotate180(roman.g("A"), 21),                     # for all
        "l": g("_"),                                             # infinity
        "m": g("m"), "n": g("n"),                                # partial, nabla
        "o": [ring, [(-6, 3), (6, 15)]],                         # circled slash
        "p": [[(-7, 17), (0, 1), (7, 17)]],                      # or
        "q": [[(-7, 1), (0, 17), (7, 1)]],                       # and
        "r": g(";"), "s": g(":"),                                # sum, product signs
        "t": dagger, "u": ddagger,
        "v": g("p"),                                             # integral
        "w": g("p") + [circle(4, 9, 0, 8)],                  # contour integral
        "x": g("b"),                                             # root sign
        "y": [ring, [(-8, -3), (8, 21)]],                        # empty set
        "z": [C.move([WAVE], 0, 5)[0], [(-9, 8), (9, 8)], [(-9, 3), (9, 3)]],  # congruent
    }

    ll = [[(2, 16), (-8, 9), (2, 2)], [(8, 16), (-2, 9), (8, 2)]]
    lll = [[(0, 16), (-10, 9), (0, 2)], [(5, 16), (-5, 9), (5, 2)], [(10, 16), (0, 9), (10, 2)]]
    high = [
        centre_dot,                                              # 127 centred dot
        [C.move([WAVE], 0, 3)[0], C.move([WAVE], 0, -3)[0]],     # 128 approximately
        leqslant, geqslant,                                      # 129, 130
        neg(lt), neg(gt), neg(le), neg(ge),                      # 131-134
        neg(leqslant), neg(geqslant),                            # 135, 136
        prec, succ, neg(prec), neg(succ),                        # 137-140
        raised_with_bar(prec, None), raised_with_bar(succ, None),  # 141, 142
        neg(raised_with_bar(prec, None)), neg(raised_with_bar(succ, None)),  # 143, 144
        ll, C.mirror_x(ll), lll, C.mirror_x(lll),               # 145-148
        [[(4, -2), (14, 20)]],                                   # 149 negation stroke
        neg(raised_with_bar(subset, None)), neg(raised_with_bar(supset, None)),  # 150, 151
        sqsub, sqsup,                                            # 152, 153
        raised_with_bar(sqsub, None), raised_with_bar(sqsup, None),  # 154, 155
        eq + [[(-1, 17), (0, 18), (1, 17), (0, 16), (-1, 17)]],  # 156 dot over equals
        [C.move([WAVE], 0, 3)[0], [(-9, 6), (9, 6)]],            # 157 similar or equal
        g("^"),                                                  # 158 proportional
        angle,                                                   # 159
        angle + [circle(10, 0, -8, 4, 0, 46)],                   # 160 measured angle
        [[(9, 18), (-8, 9), (9, 0)], circle(10, 9, -8, 4, -28, 28)],  # 161 spherical angle
        [circle(3, 9, 0, 8)],                                    # 162 ring operator
    ]
    out = []
    for L in "ABCDEFGHIJKLMNOPQRSTUVWXYZ":
        out.append(("math " + L, finish(upper[L])))
    for L in "abcdefghijklmnopqrstuvwxyz":
        out.append(("math " + L, finish(lower[L])))
    for i, cs in enumerate(high):
        code = 127 + i
        out.append(("math %d" % code, finish(cs, 0 if code == 149 else None)))
    return out
