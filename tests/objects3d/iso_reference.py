#!/usr/bin/python3
"""Compares the iso-surfaces of isopts with scikit-image's marching cubes (Lorensen's table).

Usage: /usr/bin/python3 iso_reference.py LIST [TOLERANCE]
LIST names one field a line: "name nx ny nz level x0 dx y0 dy z0 dz"; name.field holds its
nx * ny * nz values (float64, the z index fastest), name.tri the triangles isopts returned
(float64, nine a triangle: three points of x, y, z in user coordinates). For each field: no
cell of an ambiguous class (where tables may differ in their topology), the same number of
triangles, every point on a grid edge, and the same points in both directions, within the
tolerance in user units (default 1e-6; scikit-image returns float32 points, and the
single-precision build float points). No value may equal the level: there the two count a
corner on different sides. Debian's python3-skimage and python3-scipy.
"""
import sys

import numpy as np
from scipy.spatial import cKDTree
from skimage.measure import marching_cubes

TOL = 1e-6
# Configurations of a cube whose surface no table can split otherwise: a face with diagonal
# corners alike on each side, or two corners only joined through the cube's inside.
def ambiguous_cells(v, level):
    below = v < level
    c = [below[i:i + below.shape[0] - 1, j:j + below.shape[1] - 1, k:k + below.shape[2] - 1]
         for (i, j, k) in [(0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1), (0, 1, 1)]]
    faces = [(0, 1, 2, 3), (4, 5, 6, 7), (0, 1, 5, 4), (3, 2, 6, 7), (0, 3, 7, 4), (1, 2, 6, 5)]
    bad = np.zeros(c[0].shape, bool)
    for a, b, d, e in faces:  # a, d and b, e diagonal
        bad |= (c[a] == c[d]) & (c[b] == c[e]) & (c[a] != c[b])
    for a, d in [(0, 6), (1, 7), (2, 4), (3, 5)]:  # a body diagonal whose corners are apart
        alone = np.ones(c[0].shape, bool)
        for k in range(8):
            if k in (a, d):
                continue
            alone &= c[k] != c[a]
        bad |= alone & (c[a] == c[d])
    return int(bad.sum())


def main():
    tol = float(sys.argv[2]) if len(sys.argv) > 2 else TOL
    failed = 0
    fields = 0
    for line in open(sys.argv[1]):
        parts = line.split()
        if not parts:
            continue
        name = parts[0]
        nx, ny, nz = (int(v) for v in parts[1:4])
        level, x0, dx, y0, dy, z0, dz = (float(v) for v in parts[4:11])
        v = np.fromfile(name + ".field", dtype=np.float64).reshape(nx, ny, nz)
        ours = np.fromfile(name + ".tri", dtype=np.float64).reshape(-1, 3)
        step = np.array([dx, dy, dz])
        origin = np.array([x0, y0, z0])
        amb = ambiguous_cells(v, level)
        verts, faces, _, _ = marching_cubes(v, level, method="lorensen")
        problems = []
        if amb:
            problems.append("%d ambiguous cells" % amb)
        if (v == level).any():
            problems.append("%d values at the level" % (v == level).sum())
        if len(ours) != 3 * len(faces):
            problems.append("%d triangles, scikit-image %d" % (len(ours) // 3, len(faces)))
        # On a grid edge: two of the three coordinates whole numbers.
        grid = (ours - origin) / step
        off = np.abs(grid - np.round(grid)) * step
        on_edge = (off < tol).sum(axis=1) >= 2
        if not on_edge.all():
            problems.append("%d points off the grid edges" % (~on_edge).sum())
        verts = verts.astype(np.float64) * step + origin
        d1, _ = cKDTree(verts).query(ours)
        d2, _ = cKDTree(ours).query(verts)
        if d1.max(initial=0) > tol or d2.max(initial=0) > tol:
            problems.append("points apart by %.3g and %.3g" % (d1.max(initial=0), d2.max(initial=0)))
        fields += 1
        print("%s: %d triangles, %d points%s" % (name, len(faces), len(verts),
                                                 "" if not problems else ": " + "; ".join(problems)))
        failed += bool(problems)
    print("%d fields compared\n%d passed, %d failed" % (fields, fields - failed, failed))
    sys.exit(1 if failed or not fields else 0)


if __name__ == "__main__":
    main()
