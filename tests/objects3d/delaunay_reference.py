#!/usr/bin/python3
"""Checks triangulations: beside scipy.spatial.Delaunay (Qhull), or exactly in rationals.

The input file holds sets, each a line "set N T MODE", N lines "x y", then T lines "a b c" (point
numbers from 1). MODE "qhull": the triangle set (corners as sorted triples) must equal Qhull's.
MODE "exact", for points where Qhull's floating-point answer is not to be trusted or not unique
(grids, circles, thin strips, points far from the origin), in exact rational arithmetic: every
triangle turns counter-clockwise, no point lies strictly inside a triangle's circle, and the
areas add up to the area of the convex hull. Prints one line per failed set and "N sets agree"
when none fails; exit status 1 otherwise."""
from fractions import Fraction
import sys

import numpy as np
from scipy.spatial import Delaunay


def sets(path):
    with open(path) as f:
        lines = iter(f.read().splitlines())
    for head in lines:
        _, n, t, mode = head.split()
        pts = [tuple(float(v) for v in next(lines).split()) for _ in range(int(n))]
        tris = [tuple(int(v) - 1 for v in next(lines).split()) for _ in range(int(t))]
        yield mode, pts, tris


def cross(o, a, b):
    return (a[0] - o[0]) * (b[1] - o[1]) - (a[1] - o[1]) * (b[0] - o[0])


def hull_area2(pts):
    pts = sorted(set(pts))
    lower, upper = [], []
    for p in pts:
        while len(lower) >= 2 and cross(lower[-2], lower[-1], p) <= 0:
            lower.pop()
        lower.append(p)
    for p in reversed(pts):
        while len(upper) >= 2 and cross(upper[-2], upper[-1], p) <= 0:
            upper.pop()
        upper.append(p)
    hull = lower[:-1] + upper[:-1]
    return sum(cross(hull[0], hull[i], hull[i + 1]) for i in range(1, len(hull) - 1))


def exact_problems(pts, tris):
    p = [(Fraction(x), Fraction(y)) for x, y in pts]
    area = 0
    for t in tris:
        a, b, c = (p[k] for k in t)
        o = cross(a, b, c)
        if o <= 0:
            return f"triangle {t} does not turn counter-clockwise"
        area += o
        for k, d in enumerate(p):
            if k in t:
                continue
            ax, ay, bx, by = a[0] - d[0], a[1] - d[1], b[0] - d[0], b[1] - d[1]
            cx, cy = c[0] - d[0], c[1] - d[1]
            det = ((ax * ax + ay * ay) * (bx * cy - cx * by) + (bx * bx + by * by) * (cx * ay - ax * cy)
                   + (cx * cx + cy * cy) * (ax * by - bx * ay))
            if det > 0:
                return f"point {k + 1} inside the circle of {t}"
    if area != hull_area2(p):
        return f"the triangles cover {float(area) / 2}, the hull {float(hull_area2(p)) / 2}"
    return None


def main():
    bad = 0
    count = 0
    for mode, pts, tris in sets(sys.argv[1]):
        count += 1
        if mode == "qhull":
            ours = {tuple(sorted(t)) for t in tris}
            theirs = {tuple(sorted(int(v) for v in s)) for s in Delaunay(np.array(pts)).simplices}
            problem = None
            if ours != theirs or len(ours) != len(tris):
                problem = (f"{len(tris)} triangles, Qhull {len(theirs)}; missing {sorted(theirs - ours)[:4]}, "
                           f"extra {sorted(ours - theirs)[:4]}")
        else:
            problem = exact_problems(pts, tris)
        if problem:
            bad += 1
            print(f"set {count} ({len(pts)} points, {mode}): {problem}")
    if bad:
        sys.exit(1)
    print(f"{count} sets agree")


main()
