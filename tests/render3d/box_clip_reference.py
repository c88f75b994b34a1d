#!/usr/bin/env python3
"""The faces of a cuboid as the clipping modes leave them, against the fills of an SVG page.

    box_clip_reference.py CASE_FILE SVG_FILE COLOUR

The case file (written by box_clipping_test.cpp) holds lines of words:
    matrix m0 .. m15       the view matrix, row by row: (X, Y, Z, W) = M (x, y, z, 1)
    plot xcen ycen xlmin   plot position of a point: xcen + xlmin X/W, ycen - xlmin Y/W
    device scale x0 y0     SVG position: scale (x0 + plot x), scale (y0 + plot y)
    box hx hy hz           the half box lengths
    mode WORL | EYE | NONE the clipping mode
    cuboid cx cy cz lx ly lz ax ay az   centre, side lengths, rot3d angles in degrees

The faces are made as the solid is specified: the corners about the centre, turned about X, Y
and Z in this order, moved to the centre; faces (0,1,2,3) (0,3,7,4) (1,5,6,2) (4,7,6,5) (7,3,2,6)
(0,4,5,1). Then, independently of the library:
    WORL, not turned: the solid cut to the box (the intersection of the two boxes), its faces;
          nothing when they do not meet;
    WORL, turned: each face cut by the six box planes (Sutherland-Hodgman);
    EYE:  a face with a corner outside the visible volume (-W <= X, Y <= W, 0 <= Z <= W) is left
          out, the others are whole;
    NONE: every face whole.
The polygons of the SVG file filled in COLOUR (#rrggbb) are read with xml.etree. Every expected
face must be covered by drawn triangles whose corners are its own corners, m - 2 of them for m
corners and together of its area, and every drawn triangle must belong to a face. Prints the
counts and exits 1 with the reason when the two differ."""
import math
import sys
import xml.etree.ElementTree as ET

FACES = [(0, 1, 2, 3), (0, 3, 7, 4), (1, 5, 6, 2), (4, 7, 6, 5), (7, 3, 2, 6), (0, 4, 5, 1)]
PI = 3.1415927  # the angle factor of rot3d


def read_case(path):
    case = {}
    with open(path) as f:
        for line in f:
            words = line.split()
            if words:
                case[words[0]] = words[1] if words[0] == "mode" else [float(w) for w in words[1:]]
    return case


def corners(cuboid):
    cx, cy, cz, lx, ly, lz, ax, ay, az = cuboid
    u, v, w = lx / 2, ly / 2, lz / 2
    local = [(-u, -v, -w), (u, -v, -w), (u, -v, w), (-u, -v, w),
             (-u, v, -w), (u, v, -w), (u, v, w), (-u, v, w)]
    out = []
    for x, y, z in local:
        if abs(ax) > 0.001:
            s, c = math.sin(ax * PI / 180), math.cos(ax * PI / 180)
            y, z = c * y - s * z, s * y + c * z
        if abs(ay) > 0.001:
            s, c = math.sin(ay * PI / 180), math.cos(ay * PI / 180)
            x, z = c * x + s * z, -s * x + c * z
        if abs(az) > 0.001:
            s, c = math.sin(az * PI / 180), math.cos(az * PI / 180)
            x, y = c * x - s * y, s * x + c * y
        out.append((x + cx, y + cy, z + cz))
    return out


def cut_polygon(poly, axis, value, keep_above):
    """Sutherland-Hodgman: the part of the polygon on one side of the plane p[axis] = value."""
    def inside(p):
        return p[axis] >= value if keep_above else p[axis] <= value

    def crossing(a, b):
        t = (value - a[axis]) / (b[axis] - a[axis])
        q = [a[i] + t * (b[i] - a[i]) for i in range(3)]
        q[axis] = value
        return tuple(q)

    out = []
    for i, cur in enumerate(poly):
        prev = poly[i - 1]
        if inside(cur):
            if not inside(prev):
                out.append(crossing(prev, cur))
            out.append(cur)
        elif inside(prev):
            out.append(crossing(prev, cur))
    return out


def homogeneous(m, p):
    x, y, z = p
    return [m[4 * r] * x + m[4 * r + 1] * y + m[4 * r + 2] * z + m[4 * r + 3] for r in range(4)]


def visible(m, p):
    X, Y, Z, W = homogeneous(m, p)
    return -W <= X <= W and -W <= Y <= W and 0 <= Z <= W


def expected_faces(case):
    c = corners(case["cuboid"])
    half = case["box"]
    mode = case["mode"]
    faces = [[c[k] for k in f] for f in FACES]
    if mode == "NONE":
        return faces
    if mode == "EYE":
        return [f for f in faces if all(visible(case["matrix"], p) for p in f)]
    if all(abs(a) <= 0.001 for a in case["cuboid"][6:]):
        lo = [max(min(p[k] for p in c), -half[k]) for k in range(3)]
        hi = [min(max(p[k] for p in c), half[k]) for k in range(3)]
        if any(lo[k] > hi[k] for k in range(3)):
            return []
        box = [tuple(hi[k] if (corner >> k) & 1 else lo[k] for k in range(3)) for corner in range(8)]
        # The corners of the cut solid in the order of the cuboid's own corners.
        order = [0, 1, 5, 4, 2, 3, 7, 6]
        cut = [box[order[i]] for i in range(8)]
        return [[cut[k] for k in f] for f in FACES]
    out = []
    for f in faces:
        for axis in range(3):
            f = cut_polygon(f, axis, -half[axis], True)
            if f:
                f = cut_polygon(f, axis, half[axis], False)
        if len(f) >= 3:
            out.append(f)
    return out


def svg_position(case, p):
    X, Y, _, W = homogeneous(case["matrix"], p)
    xcen, ycen, xlmin = case["plot"]
    scale, x0, y0 = case["device"]
    return (scale * (x0 + xcen + xlmin * X / W), scale * (y0 + ycen - xlmin * Y / W))


def drawn_triangles(svg, colour):
    out = []
    for el in ET.parse(svg).iter():
        if el.tag.rsplit("}", 1)[-1] != "polygon" or el.get("fill", "").lower() != colour:
            continue
        numbers = [float(v) for v in el.get("points").replace(",", " ").split()]
        out.append([(numbers[i], numbers[i + 1]) for i in range(0, len(numbers), 2)])
    return out


def area(poly):
    return abs(sum(poly[i - 1][0] * poly[i][1] - poly[i][0] * poly[i - 1][1] for i in range(len(poly)))) / 2


def main():
    case = read_case(sys.argv[1])
    faces = [[svg_position(case, p) for p in f] for f in expected_faces(case)]
    triangles = drawn_triangles(sys.argv[2], sys.argv[3].lower())
    print("expected faces %d, drawn triangles %d" % (len(faces), len(triangles)))
    tol = 0.02  # SVG numbers carry two decimals
    used = [False] * len(triangles)

    def corner_of(q, face):
        return any(abs(q[0] - p[0]) <= tol and abs(q[1] - p[1]) <= tol for p in face)

    bad = []
    for i, face in enumerate(faces):
        mine = [t for t, tri in enumerate(triangles)
                if not used[t] and len(tri) == 3 and all(corner_of(q, face) for q in tri)]
        for t in mine:
            used[t] = True
        covered = sum(area(triangles[t]) for t in mine)
        if len(mine) != len(face) - 2 or abs(covered - area(face)) > 0.05 * len(face) + 1e-3 * area(face):
            bad.append("face %d of %d corners: %d triangles covering %.3f of %.3f"
                       % (i, len(face), len(mine), covered, area(face)))
    left = [triangles[t] for t in range(len(triangles)) if not used[t]]
    if left:
        bad.append("%d drawn triangles belong to no face, the first %s" % (len(left), left[0]))
    for line in bad:
        print(line)
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
